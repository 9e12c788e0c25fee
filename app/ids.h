#pragma once
// Control IDs of the main window's children.

#define IDC_ANSWER_LIST 1
#define IDC_QUESTION_TEXT 2
#define IDC_MARK_LIST 3
#define IDC_OK 4
#define IDC_NEXT 5
#define IDC_END 6

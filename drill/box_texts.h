#pragma once
// The texts the drill shows: its captions, its marks and its message boxes,
// which the bank tools quote so that the user recognises the box, and which
// the browser drill shows as the program does. They are the program's own
// texts: Shift-JIS in the Windows build, UTF-8 in the others.
#include "bank/shown_question.h"

extern const char MAIN_CAPTION[];
// The caption from the first "NEXT" on: the position of the question shown,
// the number of questions and the misses so far.
extern const char PROGRESS_CAPTION_FORMAT[];

// The marks "OK" puts beside a correct row and beside every other row.
extern const char CORRECT_MARK[];
extern const char WRONG_MARK[];

extern const char ERROR_BOX_CAPTION[];
extern const char OPEN_ERROR_TEXT[];

// The box after the last question: the number of questions, the misses and
// the questions left without "OK".
extern const char SUMMARY_CAPTION[];
extern const char SUMMARY_FORMAT[];

// The box that refuses a question for the fault; empty for QUESTION_LOADED.
const char* RefusalText(bank::QuestionFault fault);

#pragma once
// The texts of the drill's message boxes, which the bank tools quote so that
// the user recognises the box. They are the program's own texts: Shift-JIS
// in the Windows build, UTF-8 in the native one.
#include "bank/shown_question.h"

extern const char ERROR_BOX_CAPTION[];
extern const char OPEN_ERROR_TEXT[];

// The box that refuses a question for the fault; empty for QUESTION_LOADED.
const char* RefusalText(bank::QuestionFault fault);

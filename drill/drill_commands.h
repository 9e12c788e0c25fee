#pragma once
// The drill on screen: its start, the display of a question and the three
// button commands. Each command gives 0, the result of its WM_COMMAND.
#include <windows.h>

#include <cstdint>

#include "bank/bank_file.h"

// Opens "data.txt", counts and deals; after a failed open it has shown the
// error box and asked for the end of the program.
void StartDrill(HWND mainWindow);

// 1 when the question is on screen; 0 after a refusal, which has shown its
// box and closed the main window.
int ShowQuestion(HWND mainWindow, HWND answerList, HWND markList, int32_t questionNumber,
                 bank::BankFile* bankFile);

// 1 when exactly the rows that answerKey marks are selected.
int CheckAnswer(HWND answerList, int32_t rowCount);

LRESULT OnOk(HWND mainWindow);
LRESULT OnNext(HWND mainWindow);
LRESULT OnEnd(HWND mainWindow);

#pragma once
// Everything the running drill keeps between two window messages.
#include <cstdint>

#include "bank/bank_file.h"

#ifdef _WIN32
#include <windows.h>
typedef HWND ListHandle;
#else
typedef void* ListHandle;
#endif

enum {
    QUESTION_ORDER_SIZE = bank::MAX_QUESTIONS + 1,  // entry 0 is never used
};

struct DrillState {
    bank::BankFile bankFile;
    int32_t questionCount = 0;
    int32_t questionOrder[QUESTION_ORDER_SIZE] = {};
    int32_t orderCursor = 1;  // 1-based position of the next question to show
    int32_t answerKey[bank::MAX_QUESTION_ITEMS] = {};
    int32_t missCount = 0;
    int32_t unansweredCount = 0;  // -1 from the start until the first "NEXT"
    char pictureName[bank::PICTURE_NAME_SIZE] = {};
    ListHandle answerList = nullptr;
    ListHandle markList = nullptr;
};

extern DrillState drill;

// Puts 1 to questionCount into questionOrder[1..questionCount] and shuffles
// them with 100000 swaps of two draws each. With no question there is no
// position to draw, so nothing is dealt and nothing is drawn.
void DealQuestionOrder(int32_t questionCount, int32_t questionOrder[QUESTION_ORDER_SIZE]);

// The drill start short of its failure report: opens the bank, counts and
// deals. A bank of more than 999 questions is drilled on its numbers 1 to 999,
// the most that the order holds. Gives 0 when the bank cannot be opened.
int OpenAndDealBank(const char* bankPath);

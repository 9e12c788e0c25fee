/*
 * Holds the one drill state and fills it at the start: the bank is opened, its questions are
 * counted, and the numbers 1 to the capped count are shuffled into the order that orderCursor
 * later walks.
 */
#include "drill/drill_state.h"

#include "drill/random.h"

using namespace bank;

DrillState drill;

void DealQuestionOrder(int32_t questionCount, int32_t questionOrder[QUESTION_ORDER_SIZE]) {
    if (questionCount < 1) return;
    for (int32_t k = 1; k <= questionCount; ++k) questionOrder[k] = k;
    for (int swap = 0; swap < 100000; ++swap) {
        // The remainder plus one stays within 1 to questionCount: with 5 questions a draw of 12
        // gives position 3.
        int32_t a = NextRandom() % questionCount + 1;
        int32_t b = NextRandom() % questionCount + 1;
        int32_t held = questionOrder[a];
        questionOrder[a] = questionOrder[b];
        questionOrder[b] = held;
    }
}

int OpenAndDealBank(const char* bankPath) {
    if (!OpenBank(&drill.bankFile, bankPath)) return 0;
    drill.unansweredCount = -1;
    drill.questionCount = CountQuestions(&drill.bankFile);
    // The cap must come before the deal, which writes questionOrder up to index questionCount.
    if (drill.questionCount > MAX_QUESTIONS) drill.questionCount = MAX_QUESTIONS;
    DealQuestionOrder(drill.questionCount, drill.questionOrder);
    return 1;
}

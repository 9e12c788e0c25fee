#pragma once
// One question read from the bank, checked, and its items dealt into the
// order of the answer list's rows. Nothing here needs a window.
#include <cstdint>

#include "bank/bank_file.h"
#include "bank/shown_question.h"
#include "drill/drill_state.h"

struct LoadedQuestion {
    int kind = 0;  // QuestionKind once the header is found
    int32_t itemCount = 0;
    int32_t correctCount = 0;
    char text[bank::BANK_LINE_SIZE] = {};  // the question text line, line feed kept
    // Bank order: correct items first. 20 slots, since a line may hold ten
    // items from slot correctCount on before its count is checked.
    char itemTexts[bank::ITEM_SLOT_COUNT][bank::ITEM_SLOT_SIZE] = {};
    char itemIsCorrect[bank::MAX_QUESTION_ITEMS] = {};
    int32_t displayOrder[bank::MAX_QUESTION_ITEMS] = {};  // row -> bank-order slot
};

// Reads the question of that number: header, counts, text, item lines. Only a
// question that passes every check takes its 2000 draws for the shuffle, so a
// refused one leaves the random source as it was.
bank::QuestionFault LoadQuestion(int32_t number, bank::BankFile* bank,
                                 char pictureName[bank::PICTURE_NAME_SIZE], LoadedQuestion* question);

// Shuffles displayOrder[0..itemCount-1] with 1000 swaps of two draws each.
void ShuffleItems(int32_t itemCount, int32_t displayOrder[bank::MAX_QUESTION_ITEMS]);

inline bool RowIsCorrect(const LoadedQuestion& question, int row) {
    return question.itemIsCorrect[question.displayOrder[row]] != 0;
}

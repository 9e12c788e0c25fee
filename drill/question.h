#pragma once
// One question read from the bank, checked, and its items dealt into the
// order of the answer list's rows. Nothing here needs a window.
#include <cstdint>

#include "bank/bank_file.h"
#include "drill/drill_state.h"

// What stopped a question; each one ends the drill with its own box.
enum QuestionFault {
    QUESTION_LOADED = 0,
    QUESTION_NOT_FOUND,          // no usable header line for the number
    QUESTION_BAD_COUNTS,         // item counts out of range
    QUESTION_CORRECT_MISMATCH,   // the correct-items line has another count
    QUESTION_INCORRECT_MISMATCH, // the incorrect-items line has another count
};

struct LoadedQuestion {
    int kind = 0;  // QuestionKind once the header is found
    int32_t itemCount = 0;
    int32_t correctCount = 0;
    char text[BANK_LINE_SIZE] = {};  // the question text line, line feed kept
    // Bank order: correct items first. 20 slots, since a line may hold ten
    // items from slot correctCount on before its count is checked.
    char itemTexts[ITEM_SLOT_COUNT][ITEM_SLOT_SIZE] = {};
    char itemIsCorrect[MAX_QUESTION_ITEMS] = {};
    int32_t displayOrder[MAX_QUESTION_ITEMS] = {};  // row -> bank-order slot
};

// Reads the question of that number: header, counts, text, item lines. Only a
// question that passes every check takes its 2000 draws for the shuffle, so a
// refused one leaves the random source as it was.
QuestionFault LoadQuestion(int32_t number, BankFile* bank,
                           char pictureName[PICTURE_NAME_SIZE], LoadedQuestion* question);

enum { QUESTION_TEXT_SIZE = 1024 };  // the text of QuestionText and its zero byte

// Appends as much of text to the zero-ended text in composed as fits before
// its last byte, which keeps the zero byte. The cut comes after the last
// whole character: a double-byte character that does not fit is left out
// whole, since half of one would show as a stray sign.
void AppendWholeCharacters(char composed[QUESTION_TEXT_SIZE], const char* text);

// Shuffles displayOrder[0..itemCount-1] with 1000 swaps of two draws each.
void ShuffleItems(int32_t itemCount, int32_t displayOrder[MAX_QUESTION_ITEMS]);

inline bool RowIsCorrect(const LoadedQuestion& question, int row) {
    return question.itemIsCorrect[question.displayOrder[row]] != 0;
}

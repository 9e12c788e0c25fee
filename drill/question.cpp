#include "drill/question.h"

#include "drill/random.h"

namespace {

// A body line that the end of the bank cuts off reads as an empty line.
void ReadBodyLine(BankFile* bank, char line[BANK_LINE_SIZE]) {
    if (!ReadBankLine(bank, line)) line[0] = '\0';
}

}  // namespace

void ShuffleItems(int32_t itemCount, int32_t displayOrder[MAX_QUESTION_ITEMS]) {
    for (int32_t k = 0; k < MAX_QUESTION_ITEMS; ++k) displayOrder[k] = k;
    for (int swap = 0; swap < 1000; ++swap) {
        int32_t a = NextRandom() % itemCount;
        int32_t b = NextRandom() % itemCount;
        int32_t held = displayOrder[a];
        displayOrder[a] = displayOrder[b];
        displayOrder[b] = held;
    }
}

QuestionFault LoadQuestion(int32_t number, BankFile* bank,
                           char pictureName[PICTURE_NAME_SIZE], LoadedQuestion* question) {
    question->kind = FindQuestionHeader(number, bank, &question->itemCount,
                                        &question->correctCount, pictureName);
    if (question->kind == 0) return QUESTION_NOT_FOUND;

    const int32_t itemCount = question->itemCount, correctCount = question->correctCount;
    // Fewer than one item leaves nothing to shuffle, and a negative count
    // would address slots before the store.
    if (itemCount > MAX_QUESTION_ITEMS || itemCount < correctCount || itemCount < 1 ||
        correctCount < 0)
        return QUESTION_BAD_COUNTS;

    ReadBodyLine(bank, question->text);

    char line[BANK_LINE_SIZE];
    if (correctCount > 0) {
        ReadBodyLine(bank, line);
        if (ScanItemLine(line, question->itemTexts, 0) != correctCount)
            return QUESTION_CORRECT_MISMATCH;
        for (int32_t i = 0; i < correctCount; ++i) question->itemIsCorrect[i] = 1;
    }
    if (itemCount - correctCount > 0) {
        ReadBodyLine(bank, line);
        if (ScanItemLine(line, question->itemTexts, correctCount) != itemCount - correctCount)
            return QUESTION_INCORRECT_MISMATCH;
        for (int32_t i = correctCount; i < itemCount; ++i) question->itemIsCorrect[i] = 0;
    }

    ShuffleItems(itemCount, question->displayOrder);
    return QUESTION_LOADED;
}

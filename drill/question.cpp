/*
 * Loads one question in stages, each of which can refuse it: find the header, judge the counts,
 * then read the body lines in the order that RecordBodyRoles gives. Items stay in bank order with
 * their correct flags, and only displayOrder is shuffled, so RowIsCorrect reaches a row's flag
 * through it.
 */
#include "drill/question.h"

#include <cstring>

#include "drill/random.h"

using namespace bank;

namespace {

// A body line that the end of the bank cuts off reads as an empty line.
void ReadBodyLine(BankFile* bank, char line[BANK_LINE_SIZE]) {
    if (!ReadBankLine(bank, line)) line[0] = '\0';
}

}  // namespace

void ShuffleItems(int32_t itemCount, int32_t displayOrder[MAX_QUESTION_ITEMS]) {
    for (int32_t k = 0; k < MAX_QUESTION_ITEMS; ++k) displayOrder[k] = k;
    for (int swap = 0; swap < 1000; ++swap) {
        // itemCount must be at least 1, since it is the divisor here. Slots from itemCount on are
        // never drawn and keep their own number.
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
    if (JudgeQuestionCounts(itemCount, correctCount) != COUNTS_FIT) return QUESTION_BAD_COUNTS;

    BodyRole roles[3];
    const int roleCount = RecordBodyRoles(itemCount, correctCount, roles);
    char line[BANK_LINE_SIZE];
    for (int r = 0; r < roleCount; ++r) {
        if (roles[r] == BODY_QUESTION_TEXT) {
            ReadBodyLine(bank, question->text);
            continue;
        }
        ReadBodyLine(bank, line);
        // The correct items fill the slots from 0, the incorrect ones follow.
        const bool correct = roles[r] == BODY_CORRECT_ITEMS;
        // With 5 items, 2 of them correct, the incorrect line fills from slot 2.
        const int32_t first = correct ? 0 : correctCount;
        const int32_t wanted = ItemsWanted(roles[r], itemCount, correctCount);
        if (ScanItemLine(line, question->itemTexts, first) != wanted) return ItemLineFault(roles[r]);
        // Flags are set only once the line's count has matched, so a refused line marks none.
        for (int32_t i = first; i < first + wanted; ++i) question->itemIsCorrect[i] = correct;
    }

    ShuffleItems(itemCount, question->displayOrder);
    return QUESTION_LOADED;
}

#include "drill/question.h"

#include <cstring>

#include "drill/random.h"
#include "text/cp932.h"

namespace {

// A body line that the end of the bank cuts off reads as an empty line.
void ReadBodyLine(BankFile* bank, char line[BANK_LINE_SIZE]) {
    if (!ReadBankLine(bank, line)) line[0] = '\0';
}

}  // namespace

void AppendWholeCharacters(char composed[QUESTION_TEXT_SIZE], const char* text) {
    const std::size_t length = std::strlen(composed);
    const std::size_t room = QUESTION_TEXT_SIZE - 1 - length;
    const void* end = std::memchr(text, '\0', room + 1);
    std::size_t taken = end ? static_cast<std::size_t>(static_cast<const char*>(end) - text) : room + 1;
    if (taken > room) {
        // A lead byte and the byte after it are one character.
        taken = 0;
        for (std::size_t width; text[taken] != '\0'; taken += width) {
            width = IsCp932LeadByte(static_cast<unsigned char>(text[taken])) && text[taken + 1] != '\0' ? 2 : 1;
            if (taken + width > room) break;
        }
    }
    std::memcpy(composed + length, text, taken);
    composed[length + taken] = '\0';
}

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
        const int32_t first = correct ? 0 : correctCount;
        const int32_t wanted = ItemsWanted(roles[r], itemCount, correctCount);
        if (ScanItemLine(line, question->itemTexts, first) != wanted)
            return correct ? QUESTION_CORRECT_MISMATCH : QUESTION_INCORRECT_MISMATCH;
        for (int32_t i = first; i < first + wanted; ++i) question->itemIsCorrect[i] = correct;
    }

    ShuffleItems(itemCount, question->displayOrder);
    return QUESTION_LOADED;
}

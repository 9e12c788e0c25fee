/*
 * Builds the question area's text in a fixed buffer: ComposeQuestionText writes label and number,
 * then AppendWholeCharacters fills what room is left. ShownQuestionTextBytes measures that prefix
 * by composing one with an empty text.
 */
#include "bank/shown_question.h"

#include <cstdio>
#include <cstring>

#include "text/cp932.h"

namespace bank {

using namespace text;

const char QUESTION_LABEL[] = "\x96\xE2\x91\xE8\x94\xD4\x8D\x86";

QuestionFault ItemLineFault(BodyRole role) {
    return role == BODY_CORRECT_ITEMS ? QUESTION_CORRECT_MISMATCH : QUESTION_INCORRECT_MISMATCH;
}

void ComposeQuestionText(int32_t number, const char* textLine, char composed[QUESTION_TEXT_SIZE]) {
    std::snprintf(composed, QUESTION_TEXT_SIZE, "%s%03d\n", QUESTION_LABEL, static_cast<int>(number));
    AppendWholeCharacters(composed, textLine);
}

void AppendWholeCharacters(char composed[QUESTION_TEXT_SIZE], const char* text) {
    const std::size_t length = std::strlen(composed);
    const std::size_t room = QUESTION_TEXT_SIZE - 1 - length;
    // The search stops after room + 1 bytes; finding no zero byte there makes taken exceed room,
    // which starts the cut below.
    const void* end = std::memchr(text, '\0', room + 1);
    std::size_t taken = end ? static_cast<std::size_t>(static_cast<const char*>(end) - text) : room + 1;
    if (taken > room) {
        // A lead byte and the byte after it are one character.
        taken = 0;
        // Walks from the start because a byte alone doesn't tell whether it begins a character.
        // With room 5 and three double-byte characters it stops at 4.
        for (std::size_t width; text[taken] != '\0'; taken += width) {
            width = IsCp932LeadByte(static_cast<unsigned char>(text[taken])) && text[taken + 1] != '\0' ? 2 : 1;
            if (taken + width > room) break;
        }
    }
    std::memcpy(composed + length, text, taken);
    composed[length + taken] = '\0';
}

std::size_t ShownQuestionTextBytes() {
    char prefix[QUESTION_TEXT_SIZE];
    ComposeQuestionText(MAX_QUESTIONS, "", prefix);
    return MAX_LINE_BYTES - std::strlen(prefix);
}

}  // namespace bank

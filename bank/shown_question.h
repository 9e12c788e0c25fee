#pragma once
// What the drill shows of one question: the four ways it refuses one, and
// the text of the question area, which puts the label and the number on a
// line of their own above the question text, in one store of a line's size.
#include <cstddef>
#include <cstdint>

#include "bank/bank_file.h"

namespace bank {

// What stopped a question; each one ends the drill with its own box.
enum QuestionFault {
    QUESTION_LOADED = 0,
    QUESTION_NOT_FOUND,          // no usable header line for the number
    QUESTION_BAD_COUNTS,         // item counts out of range
    QUESTION_CORRECT_MISMATCH,   // the correct-items line has another count
    QUESTION_INCORRECT_MISMATCH, // the incorrect-items line has another count
};

// The refusal of an item line whose count does not match.
QuestionFault ItemLineFault(BodyRole role);

enum { QUESTION_TEXT_SIZE = 1024 };  // the text of the question area and its zero byte

// "問題番号" in code page 932, as the question area shows it in every build:
// the room it leaves for the text is a fact of the bank, not of the build.
extern const char QUESTION_LABEL[];

// Composes the question area's text: the label, the number in at least
// three digits, a line feed, then as much of the question text line as
// fits, its line feed included.
void ComposeQuestionText(int32_t number, const char* textLine, char composed[QUESTION_TEXT_SIZE]);

// Appends as much of text to the zero-ended text in composed as fits before
// its last byte, which keeps the zero byte. The cut comes after the last
// whole character: a double-byte character that does not fit is left out
// whole, since half of one would show as a stray sign.
void AppendWholeCharacters(char composed[QUESTION_TEXT_SIZE], const char* text);

// The bytes of a question text that the area shows whole: the numbers the
// drill asks for have three digits, so the room is the same for each.
std::size_t ShownQuestionTextBytes();

}  // namespace bank

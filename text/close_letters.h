#pragma once
// The close forms of the characters that code page 932 lacks: é as e, – as
// －, ¿ as ?, 頰 as its variant 頬, a zero-width space as nothing; and the
// canonical compositions, which compose e and a combining acute accent as
// é first. tools/make-close-letters.py writes the tables at build time
// from Unicode's decompositions, CLDR's Latin-ASCII transform and Unihan.
#include <cstddef>
#include <string>

namespace text {

enum CloseKind {
    CLOSE_LETTER,     // a letter or a mark written in another form
    CLOSE_INVISIBLE,  // a character that shows nothing, left out
    CLOSE_VARIANT,    // a kanji written as a variant that code page 932 holds
    CLOSE_NONE,       // no close form: only named, as an error names it
};

struct CloseLetter {
    char32_t character;
    const char* form;  // UTF-8; null for CLOSE_NONE
    CloseKind kind;
};

// Sorted by character.
extern const CloseLetter CLOSE_LETTERS[];
extern const std::size_t CLOSE_LETTER_COUNT;
// Unicode's name of each, so that a report in code page 932 can name it;
// empty for a kanji, which Unicode names by its code point only.
extern const char* const CLOSE_LETTER_NAMES[];

inline const char* CloseLetterName(const CloseLetter* letter) { return CLOSE_LETTER_NAMES[letter - CLOSE_LETTERS]; }

// The character's entry, or null when the table has none; an entry of
// CLOSE_NONE has a name but no close form.
const CloseLetter* FindCloseLetter(char32_t character);

struct Composition {
    char32_t first;
    char32_t second;
    char32_t composed;
};

// Sorted by first, then second.
extern const Composition COMPOSITIONS[];
extern const std::size_t COMPOSITION_COUNT;

// The UTF-8 text with each character and the combining mark right after it
// composed where Unicode composes them, one mark after another (e, a dot
// below and a circumflex as ệ).
std::string ComposeMarks(const std::string& utf8);

// What EncodeCp932Closely wrote in place of the characters that code page
// 932 lacks: how many in their close forms, how many as the mark.
struct CloseEncoding {
    std::size_t closeForms = 0;
    std::size_t marked = 0;
};

// The code page 932 bytes of UTF-8 text, composed first, each character
// that code page 932 lacks in its close form, as the importer writes them,
// and one that has none (or a byte that is not UTF-8) as the UTF-8 mark
// given.
CloseEncoding EncodeCp932Closely(const std::string& utf8, const char* mark, std::string* bytes);

}  // namespace text

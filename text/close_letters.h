#pragma once
// The close forms of the characters that code page 932 lacks: é as e, – as
// －. tools/make-close-letters.py writes the table at build time from
// Unicode's decompositions.
#include <cstddef>
#include <string>

namespace text {

struct CloseLetter {
    char32_t character;
    const char* form;  // UTF-8
};

// Sorted by character.
extern const CloseLetter CLOSE_LETTERS[];
extern const std::size_t CLOSE_LETTER_COUNT;
// Unicode's name of each, so that a report in code page 932 can name it.
extern const char* const CLOSE_LETTER_NAMES[];

inline const char* CloseLetterName(const CloseLetter* letter) { return CLOSE_LETTER_NAMES[letter - CLOSE_LETTERS]; }

// The character's close form, or null when it has none.
const CloseLetter* FindCloseLetter(char32_t character);

// What EncodeCp932Closely wrote in place of the characters that code page
// 932 lacks: how many in their close forms, how many as the mark.
struct CloseEncoding {
    std::size_t closeForms = 0;
    std::size_t marked = 0;
};

// The code page 932 bytes of UTF-8 text, each character that code page 932
// lacks in its close form, as the importer writes them, and one that has
// none (or a byte that is not UTF-8) as the UTF-8 mark given.
CloseEncoding EncodeCp932Closely(const std::string& utf8, const char* mark, std::string* bytes);

}  // namespace text

#pragma once
// The close forms of the characters that code page 932 lacks: é as e, – as
// －. tools/make-close-letters.py writes the table at build time from
// Unicode's decompositions.
#include <cstddef>

namespace exchange {

struct CloseLetter {
    char32_t character;
    const char* form;  // UTF-8
    const char* name;  // Unicode's, so that a report in code page 932 can name it
};

// Sorted by character.
extern const CloseLetter CLOSE_LETTERS[];
extern const std::size_t CLOSE_LETTER_COUNT;

// The character's close form, or null when it has none.
const CloseLetter* FindCloseLetter(char32_t character);

}  // namespace exchange

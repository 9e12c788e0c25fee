#pragma once
// Blanks in the UTF-8 texts that the tools read and show: the bank's white
// space, and the full-width blank U+3000 of Japanese text, which no reading
// of the bank skips but which shows as empty as the others.
#include <cstddef>
#include <string>

namespace cli {

// The length of the blank that begins at a position of the text, or 0 where
// none does (or the text has ended).
std::size_t BlankLengthAt(const std::string& text, std::size_t at);

// The length of the blank that ends just before a position, or 0.
std::size_t BlankLengthBefore(const std::string& text, std::size_t end);

}  // namespace cli

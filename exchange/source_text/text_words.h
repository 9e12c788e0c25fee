#pragma once
// Words and lines of the UTF-8 texts that the exchange formats hold.
// A blank is one of cli/text_blanks.h.
#include <string>
#include <vector>

namespace exchange {

// The blank-separated words, as tags are written.
std::vector<std::string> SplitWords(const std::string& text);

// The lines of a text; none for an empty text.
std::vector<std::string> SplitLines(const std::string& text);

std::string JoinLines(const std::vector<std::string>& lines, const char* lineEnd);

// The text without blanks at its edges.
std::string TrimBlanks(const std::string& text);

}  // namespace exchange

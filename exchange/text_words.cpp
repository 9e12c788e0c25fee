/*
 * Cuts texts into words and lines, joins lines and trims edges, with its own rule for a blank: a
 * byte that IsBankSpace accepts, or the three bytes of U+3000. SplitWords and the front of
 * TrimBlanks take the rule from BlankLengthAt, while the end of TrimBlanks spells it out again
 * backwards, so a change to one needs the other.
 */
#include "exchange/text_words.h"

#include "bank/bank_file.h"

// Gives the length of the blank in bytes, or 0 where none begins. The end of the text gives 0 too,
// which ends the loop in TrimBlanks on a text of blanks alone.
std::size_t BlankLengthAt(const std::string& text, std::size_t at) {
    if (at >= text.size()) return 0;
    if (IsBankSpace(static_cast<unsigned char>(text[at]))) return 1;
    // U+3000, the full-width blank; most bytes cannot begin it.
    return static_cast<unsigned char>(text[at]) == 0xE3 && text.compare(at, 3, "\xE3\x80\x80") == 0 ? 3 : 0;
}

std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t blank = BlankLengthAt(text, i);
        if (blank) {
            if (!word.empty()) words.push_back(word);
            word.clear();
            i += blank;
        } else {
            word.push_back(text[i++]);
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    std::size_t start = 0;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', start)) {
        lines.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines, const char* lineEnd) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The line end goes between lines only, so the last line gets none.
        if (i) text += lineEnd;
        text += lines[i];
    }
    return text;
}

std::string TrimBlanks(const std::string& text) {
    std::size_t begin = 0;
    while (std::size_t blank = BlankLengthAt(text, begin)) begin += blank;
    std::size_t end = text.size();
    for (;;) {
        if (end > begin && IsBankSpace(static_cast<unsigned char>(text[end - 1]))) {
            --end;
        } else if (end >= begin + 3 && text.compare(end - 3, 3, "\xE3\x80\x80") == 0) {
            // All three bytes lie at or after begin here, so end cannot fall below it.
            end -= 3;
        } else {
            break;
        }
    }
    return text.substr(begin, end - begin);
}

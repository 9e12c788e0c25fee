/*
 * Cuts UTF-8 texts into words and lines, joins lines and trims edges, working on byte positions;
 * the blank helpers of cli/text_blanks.h tell how many bytes a blank takes.
 */
#include "exchange/source_text/text_words.h"

#include "cli/text_blanks.h"

namespace exchange {

using namespace cli;

std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t blank = BlankLengthAt(text, i);
        if (blank) {
            // A run of blanks, or one at the start, leaves word empty here and so makes no empty
            // word.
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
    // What follows the last LF is a line even when empty: "a\n" gives "a" and "", so JoinLines
    // with "\n" restores the text.
    lines.push_back(text.substr(start));
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines, const char* lineEnd) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) text += lineEnd;
        text += lines[i];
    }
    return text;
}

std::string TrimBlanks(const std::string& text) {
    std::size_t begin = 0;
    while (std::size_t blank = BlankLengthAt(text, begin)) begin += blank;
    std::size_t end = text.size();
    while (end > begin) {
        const std::size_t blank = BlankLengthBefore(text, end);
        // The second test keeps end from passing below begin, which would make the unsigned length
        // below wrap round.
        if (blank == 0 || blank > end - begin) break;
        end -= blank;
    }
    return text.substr(begin, end - begin);
}

}  // namespace exchange

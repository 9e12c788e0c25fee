/*
 * Turns the bytes of an import file into UTF-8 with LF line ends, and byte offsets in that text
 * back into lines and columns. DecodeInput settles the encoding first and then puts every result
 * through the same line-end step, so LineIndex has to look for LF alone. A LineIndex holds a
 * reference to the text rather than a copy: the string must outlive it and stay unchanged.
 */
#include "exchange/input_text.h"

#include <algorithm>

#include "text/cp932.h"
#include "text/unicode.h"

namespace {

// A CR before an LF is dropped and the LF copied; any other CR, one at the very end too, becomes
// an LF: "a\r\nb\rc" gives "a\nb\nc".
std::string WithLineFeeds(const std::string& text) {
    std::string lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            lines.push_back(text[i]);
        } else if (i + 1 >= text.size() || text[i + 1] != '\n') {
            lines.push_back('\n');
        }
    }
    return lines;
}

bool StartsWith(const std::string& bytes, const char* mark, std::size_t length) {
    return bytes.size() >= length && bytes.compare(0, length, mark, length) == 0;
}

}  // namespace

InputText DecodeInput(const std::string& bytes) {
    InputText input;
    std::string utf8;
    if (StartsWith(bytes, "\xEF\xBB\xBF", 3)) {
        input.encoding = INPUT_UTF8_WITH_BOM;
        utf8 = CleanUtf8(bytes.data() + 3, bytes.size() - 3, nullptr);
    } else if (StartsWith(bytes, "\xFF\xFE", 2)) {
        input.encoding = INPUT_UTF16_LE;
        utf8 = DecodeUtf16(bytes.data() + 2, bytes.size() - 2, false, nullptr);
    } else if (StartsWith(bytes, "\xFE\xFF", 2)) {
        input.encoding = INPUT_UTF16_BE;
        utf8 = DecodeUtf16(bytes.data() + 2, bytes.size() - 2, true, nullptr);
    } else {
        std::vector<std::size_t> bad;
        utf8 = CleanUtf8(bytes.data(), bytes.size(), &bad);
        if (bad.empty()) {
            input.encoding = INPUT_UTF8;
        } else {
            input.encoding = INPUT_CP932;
            // Decodes the original bytes again, since utf8 holds the failed try.
            utf8 = DecodeCp932(bytes.data(), bytes.size(), nullptr);
        }
    }
    input.utf8 = WithLineFeeds(utf8);
    return input;
}

LineIndex::LineIndex(const std::string& utf8) : text_(utf8) {
    lineStarts_.push_back(0);
    for (std::size_t at = utf8.find('\n'); at != std::string::npos; at = utf8.find('\n', at + 1)) {
        lineStarts_.push_back(at + 1);
    }
}

TextPlace LineIndex::PlaceOf(std::size_t offset) const {
    offset = std::min(offset, text_.size());
    std::size_t line = static_cast<std::size_t>(
        std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset) - lineStarts_.begin());
    std::size_t column = 1;
    for (std::size_t at = lineStarts_[line - 1]; at < offset; ++at) {
        // Count the first byte of every character only.
        if ((static_cast<unsigned char>(text_[at]) & 0xC0) != 0x80) ++column;
    }
    return {line, column};
}

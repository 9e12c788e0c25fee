/*
 * Measures the blank that starts or ends at a byte position; a caller can step over a run of
 * blanks either way by the length given, until it is 0.
 */
#include "cli/text_blanks.h"

#include "bank/bank_file.h"

namespace cli {

using namespace bank;

namespace {

const char FULL_WIDTH_BLANK[] = "\xE3\x80\x80";  // U+3000
const std::size_t FULL_WIDTH_BLANK_BYTES = sizeof FULL_WIDTH_BLANK - 1;

}  // namespace

std::size_t BlankLengthAt(const std::string& text, std::size_t at) {
    if (at >= text.size()) return 0;
    if (IsBankSpace(static_cast<unsigned char>(text[at]))) return 1;
    return text.compare(at, FULL_WIDTH_BLANK_BYTES, FULL_WIDTH_BLANK) == 0 ? FULL_WIDTH_BLANK_BYTES : 0;
}

std::size_t BlankLengthBefore(const std::string& text, std::size_t end) {
    if (end == 0 || end > text.size()) return 0;
    if (IsBankSpace(static_cast<unsigned char>(text[end - 1]))) return 1;
    // The size test comes first: with end at 2, end - 3 would wrap round to a huge position.
    const bool fullWidth =
        end >= FULL_WIDTH_BLANK_BYTES &&
        text.compare(end - FULL_WIDTH_BLANK_BYTES, FULL_WIDTH_BLANK_BYTES, FULL_WIDTH_BLANK) == 0;
    return fullWidth ? FULL_WIDTH_BLANK_BYTES : 0;
}

}  // namespace cli

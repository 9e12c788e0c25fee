/*
 * Keeps a window of lines in one string, each closed by an LF, with a rising list of their starts,
 * so that a byte offset in the whole text can be turned into a line and column. Lines enter at the
 * end through Add and leave at the front through DropBefore; firstOffset_ and firstNumber_ tie the
 * window to the whole text.
 */
#include "exchange/source_text/input_text.h"

#include <algorithm>

namespace exchange {

void TextWindow::Add(const InputLine& line) {
    if (text_.empty()) {
        firstOffset_ = line.offset;
        firstNumber_ = line.number;
        lineStarts_.clear();
    }
    lineStarts_.push_back(static_cast<uint32_t>(text_.size()));
    text_ += line.text;
    text_ += '\n';
}

void TextWindow::DropBefore(std::size_t offset) {
    if (offset <= firstOffset_) return;
    if (offset - firstOffset_ >= text_.size()) {
        text_.clear();
        lineStarts_.clear();
        return;
    }
    std::size_t first = static_cast<std::size_t>(
        std::lower_bound(lineStarts_.begin(), lineStarts_.end(), offset - firstOffset_) - lineStarts_.begin());
    uint32_t shift = lineStarts_[first];
    text_.erase(0, shift);
    lineStarts_.erase(lineStarts_.begin(), lineStarts_.begin() + static_cast<std::ptrdiff_t>(first));
    // The starts count from the beginning of text_, so they move down with it.
    for (uint32_t& start : lineStarts_) start -= shift;
    firstOffset_ += shift;
    firstNumber_ += first;
}

TextPlace TextWindow::PlaceOf(std::size_t offset) const {
    std::size_t at = offset < firstOffset_ ? 0 : std::min(offset - firstOffset_, text_.size());
    // Just past the last line kept is the start of the next one.
    if (at == text_.size()) return {firstNumber_ + lineStarts_.size(), 1};
    // Finds the first start past at, so line counts from 1: with starts 0 and 4, at 4 gives 2, the
    // line that begins at lineStarts_[1].
    std::size_t line = static_cast<std::size_t>(
        std::upper_bound(lineStarts_.begin(), lineStarts_.end(), at) - lineStarts_.begin());
    std::size_t column = 1;
    for (std::size_t i = lineStarts_[line - 1]; i < at; ++i) {
        // Count the first byte of every character only.
        if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) ++column;
    }
    return {firstNumber_ + line - 1, column};
}

}  // namespace exchange

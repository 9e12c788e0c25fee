#pragma once
// The text of an import file, whatever its encoding (text/input_decoder.h),
// as UTF-8 lines, read block by block in one pass; and the places in it as
// an editor shows them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/draft.h"
#include "text/input_decoder.h"

namespace exchange {

// One line of the text, its line end taken off (LF, CR LF or a lone CR).
struct InputLine {
    std::string text;
    std::size_t offset;  // of its first byte in the text, where every line end is one LF
    std::size_t number;  // from 1
};

// Cuts the decoded text into lines as it comes. A line longer than the
// longest that the reader takes is given as soon as it is, cut there, and
// the rest of it is passed over.
class InputLines {
public:
    explicit InputLines(std::size_t longestLine) : longest_(longestLine) {}

    // Gives every whole line of the text so far to take(line). A line
    // longer than the longest is given once with one byte more, and the
    // rest of it is passed over.
    template <typename Take>
    void Add(const std::string& utf8, Take take) {
        for (std::size_t at = 0; at < utf8.size();) {
            const char c = utf8[at];
            if (c == '\r' || c == '\n') {
                const bool endsPair = afterCr_ && c == '\n';
                afterCr_ = c == '\r';
                ++at;
                if (endsPair) continue;
                if (!passingOver_) take(static_cast<const InputLine&>(line_));
                NextLine();
                continue;
            }
            afterCr_ = false;
            // The bytes up to the line end go in as one piece.
            std::size_t end = at;
            while (end < utf8.size() && utf8[end] != '\r' && utf8[end] != '\n') ++end;
            const std::size_t run = end - at, room = longest_ - line_.text.size();
            if (passingOver_) {
                passedOver_ += run;
            } else if (run > room) {
                line_.text.append(utf8, at, room + 1);
                take(static_cast<const InputLine&>(line_));
                passingOver_ = true;
                passedOver_ += run - room - 1;
            } else {
                line_.text.append(utf8, at, run);
            }
            at = end;
        }
    }

    // The last line, when the text does not end with a line end.
    template <typename Take>
    void Finish(Take take) {
        if (!line_.text.empty() && !passingOver_) take(static_cast<const InputLine&>(line_));
    }

private:
    void NextLine() {
        line_.offset += line_.text.size() + passedOver_ + 1;
        ++line_.number;
        line_.text.clear();
        passingOver_ = false;
        passedOver_ = 0;
    }

    std::size_t longest_;
    InputLine line_{"", 0, 1};
    bool afterCr_ = false;
    bool passingOver_ = false;
    std::size_t passedOver_ = 0;
};

// The lines of the record being read, from which its findings get their
// places: only these lines are kept, never the whole text.
class TextWindow {
public:
    void Add(const InputLine& line);
    // Drops the lines before the one that begins at offset (all of them for
    // an offset past the last).
    void DropBefore(std::size_t offset);
    TextPlace PlaceOf(std::size_t offset) const;
    std::size_t Bytes() const { return text_.size(); }
    // The offset of the first line kept, or of the next line to come.
    std::size_t FirstOffset() const { return firstOffset_; }

private:
    std::string text_;  // the lines kept, each with its LF
    std::size_t firstOffset_ = 0;
    std::size_t firstNumber_ = 1;
    std::vector<uint32_t> lineStarts_;  // in text_
};

}  // namespace exchange

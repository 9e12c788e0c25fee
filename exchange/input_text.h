#pragma once
// The text of an import file, whatever its encoding, as UTF-8 with LF line
// ends, and the places in it as an editor shows them.
#include <cstddef>
#include <string>
#include <vector>

enum InputEncoding {
    INPUT_UTF8,
    INPUT_UTF8_WITH_BOM,
    INPUT_UTF16_LE,
    INPUT_UTF16_BE,
    INPUT_CP932,
};

struct InputText {
    InputEncoding encoding;
    std::string utf8;  // without the byte-order mark; CR LF and a lone CR as LF
};

// A byte-order mark decides; without one the text is UTF-8 if it is valid
// UTF-8, else code page 932, as Excel on Japanese Windows saves it. Bytes
// that the encoding cannot read become U+FFFD.
InputText DecodeInput(const std::string& bytes);

struct TextPlace {
    std::size_t line;    // from 1
    std::size_t column;  // from 1, in characters
};

class LineIndex {
public:
    explicit LineIndex(const std::string& utf8);
    TextPlace PlaceOf(std::size_t offset) const;

private:
    const std::string& text_;
    std::vector<std::size_t> lineStarts_;
};

#pragma once
// The bytes of a text file, whatever its encoding, as UTF-8: how the
// importer reads a teacher's file, and the drill page a bank that is not in
// code page 932.
#include <cstddef>
#include <string>

namespace text {

enum InputEncoding {
    INPUT_UTF8,
    INPUT_UTF8_WITH_BOM,
    INPUT_UTF16_LE,
    INPUT_UTF16_BE,
    INPUT_CP932,
};

// Turns the bytes of a file into UTF-8 as they come, without the byte-order
// mark. A byte-order mark decides the encoding. Without one the text is
// UTF-8 if it is valid UTF-8, else code page 932, as Excel on Japanese
// Windows saves it: ASCII reads the same in both, so the decision waits for
// the first other byte and is taken on the block of ENCODING_SAMPLE_BYTES
// that begins there. A later byte that the chosen encoding cannot read, as
// any such byte, becomes U+FFFD.
class InputDecoder {
public:
    static constexpr std::size_t ENCODING_SAMPLE_BYTES = 64 << 10;

    void Decode(const char* bytes, std::size_t length, std::string* utf8);
    // The end of the file: what is held back for the bytes that would have
    // completed it is decoded as it stands.
    void Finish(std::string* utf8);
    // The encoding decided; certain once Finish has been called.
    InputEncoding Encoding() const { return encoding_; }

private:
    void Decide(bool atEnd);
    void DecodeDecided(const char* bytes, std::size_t length, bool atEnd, std::string* utf8);

    bool decided_ = false;
    bool atStart_ = true;  // nothing has been decoded yet: a byte-order mark may come
    InputEncoding encoding_ = INPUT_UTF8;
    std::string held_;     // undecided bytes, or the start of a character cut by a block's end
};

}  // namespace text

#pragma once
// Code page 932 (Shift-JIS as Windows maps it) to and from UTF-8. The bank
// holds code page 932 bytes; the tools that read or write it talk UTF-8 to
// the rest of the world. The conversion itself is the platform's (iconv on
// the host, the Windows code page functions on Windows), so both builds give
// what Windows gives.
#include <cstddef>
#include <string>
#include <vector>

namespace text {

// The first byte of a two-byte character: 0x81-0x9F and 0xE0-0xFC. Inline,
// so that the program can cut its texts on a character boundary without the
// conversion code.
inline bool IsCp932LeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// The second byte of a two-byte character: 0x40-0x7E and 0x80-0xFC.
inline bool IsCp932TrailByte(unsigned char c) {
    return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}

// Gives the text as UTF-8. A byte or byte pair that is not a character of
// code page 932 becomes U+FFFD, and its offset is added to badOffsets when
// that is not null. A lead byte without a valid second byte is one bad byte,
// so the byte after it (a line feed, say) is read on its own.
std::string DecodeCp932(const char* bytes, std::size_t length,
                        std::vector<std::size_t>* badOffsets);

// Adds to badOffsets the offset of every byte or byte pair that DecodeCp932
// would replace, without making the text.
void FindBadCp932(const char* bytes, std::size_t length, std::vector<std::size_t>* badOffsets);

// A character of the UTF-8 input that code page 932 lacks. Bytes that are not
// UTF-8 count as U+FFFD, which code page 932 lacks too.
struct Cp932Unmappable {
    std::size_t offset;  // of the character's first byte in the input
    char32_t codePoint;
};

// Gives the code page 932 bytes of UTF-8 text, true when every character has
// them. The characters that other input methods write with another code
// point (〜 U+301C, − U+2212, ‖ U+2016, ¢ U+00A2, £ U+00A3, ¬ U+00AC) get the
// bytes of the form that Windows writes. A character that code page 932
// lacks is left out of the bytes and added to unmappable (when not null).
bool EncodeCp932(const char* utf8, std::size_t length, std::string* bytes,
                 std::vector<Cp932Unmappable>* unmappable);

}  // namespace text

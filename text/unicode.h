#pragma once
// UTF-8 and UTF-16, the forms in which the tools meet the world's texts.
#include <cstddef>
#include <string>
#include <vector>

namespace text {

const char32_t REPLACEMENT_CHARACTER = 0xFFFD;

void AppendUtf8(char32_t codePoint, std::string* utf8);

// Reads the character at the start of bytes (left > 0) and gives its length.
// A byte that does not begin a well-formed UTF-8 sequence (overlong forms,
// surrogates and code points above U+10FFFF included) is read as one byte of
// U+FFFD, with valid false.
std::size_t ReadUtf8(const char* bytes, std::size_t left, char32_t* codePoint,
                     bool* valid);

// The text with every byte that is not well-formed UTF-8 replaced by U+FFFD;
// the offsets of those bytes go to badOffsets when that is not null.
std::string CleanUtf8(const char* bytes, std::size_t length,
                      std::vector<std::size_t>* badOffsets);

// UTF-16 bytes of the given order to UTF-8. An unpaired surrogate and an odd
// last byte become U+FFFD, their byte offsets recorded as above.
std::string DecodeUtf16(const char* bytes, std::size_t length, bool bigEndian,
                        std::vector<std::size_t>* badOffsets);

}  // namespace text

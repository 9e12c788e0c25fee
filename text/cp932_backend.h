#pragma once
// The platform's code page 932 conversion, all or nothing. cp932.cpp asks it
// once for each row of codes and once for each character, and keeps what it
// answers.
#include <cstddef>
#include <string>

namespace text {

// False when any byte or byte pair is not a character of code page 932.
bool Cp932ToUtf16(const char* bytes, std::size_t length, std::u16string* text);

// False when any character has no code page 932 bytes of its own: a "best
// fit" to a look-alike character counts as none.
bool Utf16ToCp932(const char16_t* text, std::size_t length, std::string* bytes);

}  // namespace text

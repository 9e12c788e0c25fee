#pragma once
// The shell commands that the checker's advice gives to mend the encoding
// of a bank, named as the user gave it: each writes the data.txt that the
// drill reads, beside the bank.
#include <string>

namespace check {

// From UTF-8, with its byte-order mark or not, to code page 932.
std::string Utf8Advice(const std::string& fileName, bool byteOrderMark);
// From UTF-16, either byte order, to code page 932.
std::string Utf16Advice(const std::string& fileName);
// The byte-order mark of a bank in code page 932 taken off.
std::string ByteOrderMarkAdvice(const std::string& fileName);

}  // namespace check

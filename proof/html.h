#pragma once
// The few pieces of HTML that the proof page is made of.
#include <cstddef>
#include <string>

namespace proof {

// UTF-8 text as the content of an element or of a quoted attribute: the
// five characters that HTML gives a meaning are written as references.
void AppendHtmlEscaped(const std::string& utf8, std::string* html);

// The bytes in base64 (RFC 4648, with padding), as a data: URI carries them.
void AppendBase64(const unsigned char* bytes, std::size_t size, std::string* out);

}  // namespace proof

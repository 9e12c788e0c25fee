#pragma once
// Bytes as base64 (RFC 4648, with padding): how the pages that the tools
// write carry pictures, sounds and the drill's core inside themselves.
#include <cstddef>
#include <string>

namespace text {

void AppendBase64(const unsigned char* bytes, std::size_t size, std::string* out);

}  // namespace text

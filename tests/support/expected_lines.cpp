/*
 * Works in passes whose order matters: CR LF becomes one byte before lengths are counted, so a
 * pair never straddles the 1023-byte limit.
 */
#include "tests/support/expected_lines.h"

#include <cstring>

namespace {

const std::size_t LINE_BYTES = 1023;  // a line of the reader, its line feed included

}  // namespace

std::vector<std::string> ExpectedLines(const uint8_t* data, std::size_t size) {
    const void* mark = std::memchr(data, 0x1A, size);
    if (mark) size = static_cast<std::size_t>(static_cast<const uint8_t*>(mark) - data);
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        // A CR goes only when an LF follows; a lone one stays.
        if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n') continue;
        text += static_cast<char>(data[i]);
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t length = 0;
        while (start + length < text.size() && length < LINE_BYTES) {
            // The LF is counted before the break and stays in its line. After 1023 other bytes, an
            // LF becomes a line of its own.
            if (text[start + length++] == '\n') break;
        }
        lines.push_back(text.substr(start, length));
        start += length;
    }
    return lines;
}

// The split takes at least one byte per line, so line[0] exists.
std::size_t ExpectedHeaderLines(const std::string& bytes) {
    std::size_t headers = 0;
    for (const std::string& line : ExpectedLines(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
        if (line[0] == '#' || line[0] == '$') ++headers;
    return headers;
}

/*
 * Appends bytes to a string as base64: three bytes become four digits of six bits, and a last
 * group of one or two is filled with zero bits and padded with =.
 */
#include "text/base64.h"

namespace text {

void AppendBase64(const unsigned char* bytes, std::size_t size, std::string* out) {
    static const char DIGITS[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // Five bytes take (5 + 2) / 3 * 4 = 8 characters.
    out->reserve(out->size() + (size + 2) / 3 * 4);
    std::size_t at = 0;
    for (; at + 3 <= size; at += 3) {
        unsigned long group = (bytes[at] << 16) | (bytes[at + 1] << 8) | bytes[at + 2];
        *out += DIGITS[(group >> 18) & 63];
        *out += DIGITS[(group >> 12) & 63];
        *out += DIGITS[(group >> 6) & 63];
        *out += DIGITS[group & 63];
    }
    if (at < size) {
        // A lone 0x4D becomes TQ==.
        unsigned long group = bytes[at] << 16;
        if (at + 1 < size) group |= bytes[at + 1] << 8;
        *out += DIGITS[(group >> 18) & 63];
        *out += DIGITS[(group >> 12) & 63];
        *out += at + 1 < size ? DIGITS[(group >> 6) & 63] : '=';
        *out += '=';
    }
}

}  // namespace text

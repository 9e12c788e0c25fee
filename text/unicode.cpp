/*
 * Converts between code points, UTF-8 and UTF-16 bytes without ever failing: malformed input turns
 * into U+FFFD and the decoding goes on. The two whole-text functions walk their input once, write
 * through the single-character encoder and note the byte offset of each replacement if the caller
 * wants it. No state is kept between calls.
 */
#include "text/unicode.h"

namespace text {

// Does not check its argument: a surrogate or a value above U+10FFFF would be written as
// ill-formed UTF-8, so callers must rule these out. U+3042, for example, takes the third branch
// and gives E3 81 82.
void AppendUtf8(char32_t c, std::string* utf8) {
    if (c < 0x80) {
        utf8->push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        utf8->push_back(static_cast<char>(0xC0 | (c >> 6)));
        utf8->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        utf8->push_back(static_cast<char>(0xE0 | (c >> 12)));
        utf8->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        utf8->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        utf8->push_back(static_cast<char>(0xF0 | (c >> 18)));
        utf8->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        utf8->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        utf8->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::size_t ReadUtf8(const char* bytes, std::size_t left, char32_t* codePoint,
                     bool* valid) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
    unsigned char first = p[0];
    *valid = true;
    if (first < 0x80) {
        *codePoint = first;
        return 1;
    }
    std::size_t length;
    char32_t c, smallest;
    // 0xC0 and 0xC1 could only begin overlong forms and 0xF5 upwards only code points past
    // U+10FFFF, so they are refused along with stray continuation bytes.
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2, c = first & 0x1F, smallest = 0x80;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3, c = first & 0x0F, smallest = 0x800;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4, c = first & 0x07, smallest = 0x10000;
    } else {
        length = 0, c = 0, smallest = 0;
    }
    // The length is compared with left before the loop, so a sequence cut off by the end of the
    // input is never read past it.
    bool wellFormed = length != 0 && left >= length;
    for (std::size_t i = 1; wellFormed && i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) {
            wellFormed = false;
        } else {
            c = (c << 6) | (p[i] & 0x3F);
        }
    }
    // The bit pattern alone is not enough: E0 80 80 gives 0, below the smallest value of 0x800,
    // and ED A0 80 gives the surrogate 0xD800.
    if (wellFormed && c >= smallest && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF)) {
        *codePoint = c;
        return length;
    }
    *valid = false;
    *codePoint = REPLACEMENT_CHARACTER;
    // Only the first byte is given up, so in E3 41 the letter A is still read on the next call.
    return 1;
}

std::string CleanUtf8(const char* bytes, std::size_t length,
                      std::vector<std::size_t>* badOffsets) {
    std::string utf8;
    utf8.reserve(length);
    // Well-formed runs are copied whole; ASCII needs no closer look.
    std::size_t runStart = 0, at = 0;
    while (at < length) {
        if (static_cast<unsigned char>(bytes[at]) < 0x80) {
            ++at;
            continue;
        }
        char32_t c;
        bool valid;
        const std::size_t taken = ReadUtf8(bytes + at, length - at, &c, &valid);
        if (!valid) {
            // The run ends before the bad byte, and the next one starts after it.
            utf8.append(bytes + runStart, at - runStart);
            AppendUtf8(REPLACEMENT_CHARACTER, &utf8);
            if (badOffsets) badOffsets->push_back(at);
            runStart = at + taken;
        }
        at += taken;
    }
    utf8.append(bytes + runStart, length - runStart);
    return utf8;
}

std::string DecodeUtf16(const char* bytes, std::size_t length, bool bigEndian,
                        std::vector<std::size_t>* badOffsets) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
    auto unitAt = [&](std::size_t at) -> char32_t {
        return bigEndian ? (p[at] << 8 | p[at + 1]) : (p[at + 1] << 8 | p[at]);
    };
    std::string utf8;
    utf8.reserve(length);
    std::size_t at = 0;
    while (at + 1 < length) {
        char32_t unit = unitAt(at);
        // Only a high surrogate with a whole unit after it can form a pair. If that unit is no low
        // surrogate, just the first is replaced and the second is read again on its own.
        if (unit >= 0xD800 && unit <= 0xDBFF && at + 3 < length) {
            char32_t low = unitAt(at + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // D83D DE00, for example, gives 0x10000 + 0xF400 + 0x200, which is U+1F600.
                AppendUtf8(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), &utf8);
                at += 4;
                continue;
            }
        }
        if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendUtf8(REPLACEMENT_CHARACTER, &utf8);
            if (badOffsets) badOffsets->push_back(at);
        } else {
            AppendUtf8(unit, &utf8);
        }
        at += 2;
    }
    // The loop takes two or four bytes at a time, so a byte is left over only when the length is
    // odd.
    if (at < length) {
        AppendUtf8(REPLACEMENT_CHARACTER, &utf8);
        if (badOffsets) badOffsets->push_back(at);
    }
    return utf8;
}

}  // namespace text

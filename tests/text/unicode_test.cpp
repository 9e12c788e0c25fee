// UTF-8 and UTF-16 input as the importer meets it: broken sequences become
// U+FFFD and are named by their offsets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/unicode.h"

using namespace text;

namespace {

// One U+FFFD in UTF-8, three bytes long. The expected texts hold one for each bad byte of UTF-8,
// or for each bad unit of UTF-16.
const std::string FFFD = "\xEF\xBF\xBD";

// The offsets in bad count bytes of the input, not of the longer cleaned text.
struct Case {
    const char* what;
    std::string bytes;
    std::string expected;
    std::vector<std::size_t> bad;
};

// A broken sequence is replaced byte by byte, not as a whole: "ab\xE3\x81" ends two bytes into a
// three-byte character and gives two marks, at offsets 2 and 3.
TEST(CleanUtf8, KeepsWellFormedTextAndReplacesEachBadByte) {
    const Case cases[] = {
        {"ASCII, kana and a four-byte character", "a\xE3\x81\x82\xF0\xA0\xAE\xB7",
         "a\xE3\x81\x82\xF0\xA0\xAE\xB7", {}},
        {"a Shift-JIS pair", "\x82\xA0", FFFD + FFFD, {0, 1}},
        {"overlong slash", "\xC0\xAF", FFFD + FFFD, {0, 1}},
        {"a surrogate", "\xED\xA0\x80", FFFD + FFFD + FFFD, {0, 1, 2}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", FFFD + FFFD + FFFD + FFFD, {0, 1, 2, 3}},
        {"cut short at the end", "ab\xE3\x81", "ab" + FFFD + FFFD, {2, 3}},
    };
    for (const Case& c : cases) {
        std::vector<std::size_t> bad;
        EXPECT_EQ(CleanUtf8(c.bytes.data(), c.bytes.size(), &bad), c.expected) << c.what;
        EXPECT_EQ(bad, c.bad) << c.what;
    }
}

TEST(DecodeUtf16, BothByteOrdersPairsAndBrokenUnits) {
    struct Utf16Case {
        const char* what;
        std::string bytes;
        bool bigEndian;
        std::string expected;
        std::vector<std::size_t> bad;
    };
    // Inputs with a zero byte carry their length, since a plain literal would end there. The pair
    // D842 DFB7 is 0x10000 + (0x42 << 10) + 0x3B7 = U+20BB7. A lone high surrogate takes only its
    // own two bytes, so the "a" after it survives.
    const Utf16Case cases[] = {
        {"little endian", std::string("a\0\x42\x30", 4), false, "a\xE3\x81\x82", {}},
        {"big endian", std::string("\0a\x30\x42", 4), true, "a\xE3\x81\x82", {}},
        {"surrogate pair", "\x42\xD8\xB7\xDF", false, "\xF0\xA0\xAE\xB7", {}},
        {"lone high surrogate", std::string("\x42\xD8" "a\0", 4), false, FFFD + "a", {0}},
        {"lone low surrogate", "\xB7\xDF", false, FFFD, {0}},
        {"odd last byte", std::string("a\0b", 3), false, "a" + FFFD, {2}},
    };
    for (const Utf16Case& c : cases) {
        std::vector<std::size_t> bad;
        EXPECT_EQ(DecodeUtf16(c.bytes.data(), c.bytes.size(), c.bigEndian, &bad), c.expected)
            << c.what;
        EXPECT_EQ(bad, c.bad) << c.what;
    }
}

}  // namespace

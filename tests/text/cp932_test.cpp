// The code page 932 codec of both builds against one expected table that an
// independent generator wrote (tools/make-cp932-table.py), and against
// hand-written cases for what the table cannot show.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/test_files.h"
#include "tests/support/test_paths.h"
#include "text/cp932.h"
#include "text/unicode.h"

using namespace text;

namespace {

// Several codes can share one code point, so the way back needs a field of its own.
struct TableEntry {
    std::string code;       // one or two bytes
    char32_t codePoint;
    std::string preferred;  // the code the code point encodes back to
};

// Takes two digits at a time: "8140" gives the bytes 81 and 40. An odd last digit is dropped.
std::string BytesFromHex(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

std::string Hex(const std::string& bytes) {
    std::string hex;
    char digits[3];
    // The unsigned type keeps a byte such as 0x81 from being sign-extended, which would print more
    // than the two digits that fit.
    for (unsigned char b : bytes) {
        std::snprintf(digits, sizeof digits, "%02X", b);
        hex += digits;
    }
    return hex;
}

std::string Utf8(char32_t c) {
    std::string utf8;
    AppendUtf8(c, &utf8);
    return utf8;
}

// Parsed on first use and then shared by the tests. A file that cannot be read gives an empty
// table, not an error.
const std::vector<TableEntry>& ExpectedTable() {
    static const std::vector<TableEntry> table = [] {
        std::vector<TableEntry> entries;
        std::istringstream lines(ReadFileBytes(PathFromEnvironment("MORIVANE_CP932_TABLE")));
        std::string code, codePoint, preferred;
        // Fields are separated by white space, and reading ends at the first incomplete group of
        // three.
        while (lines >> code >> codePoint >> preferred) {
            entries.push_back({BytesFromHex(code),
                               static_cast<char32_t>(std::stoul(codePoint, nullptr, 16)),
                               BytesFromHex(preferred)});
        }
        return entries;
    }();
    return table;
}

std::string Decoded(const std::string& bytes, std::vector<std::size_t>* bad) {
    return DecodeCp932(bytes.data(), bytes.size(), bad);
}

TEST(Cp932Table, EveryCodeOfTheTableDecodesAndEncodesAsExpected) {
    const std::vector<TableEntry>& table = ExpectedTable();
    // Without a lower bound, an empty or cut-off table would let the loop pass after checking
    // little or nothing.
    ASSERT_GT(table.size(), 7000u) << "cannot read the table named in MORIVANE_CP932_TABLE";
    for (const TableEntry& entry : table) {
        std::vector<std::size_t> bad;
        EXPECT_EQ(Decoded(entry.code, &bad), Utf8(entry.codePoint)) << Hex(entry.code);
        EXPECT_TRUE(bad.empty()) << Hex(entry.code);
        std::string bytes;
        std::string text = Utf8(entry.codePoint);
        EXPECT_TRUE(EncodeCp932(text.data(), text.size(), &bytes, nullptr)) << Hex(entry.code);
        // Compared with preferred, not with code: EE EF and FA 40 both decode to U+2170, which
        // encodes to FA 40.
        EXPECT_EQ(Hex(bytes), Hex(entry.preferred)) << Hex(entry.code);
    }
}

// Tries each single byte, and each pair that starts with a lead byte, and skips the codes that the
// table holds. What remains must be reported as bad from its first byte on.
TEST(Cp932Table, EveryOtherCodeIsABadByteOrPair) {
    std::map<std::string, bool> inTable;
    for (const TableEntry& entry : ExpectedTable()) inTable[entry.code] = true;
    ASSERT_FALSE(inTable.empty());
    for (int first = 0; first < 256; ++first) {
        // A second of 256 means no second byte. A lead byte runs through 0 to 255 and then 256,
        // its lone form; another byte starts at 256 and is tried once, by itself.
        for (int second = IsCp932LeadByte(first) ? 0 : 256; second < 257; ++second) {
            std::string code(1, static_cast<char>(first));
            if (second < 256) code.push_back(static_cast<char>(second));
            if (inTable.count(code)) continue;
            std::vector<std::size_t> bad;
            std::string text = Decoded(code, &bad);
            ASSERT_FALSE(bad.empty()) << Hex(code);
            EXPECT_EQ(bad[0], 0u) << Hex(code);
            // U+FFFD takes 3 bytes in UTF-8. Only these are compared, because a second byte
            // outside the fault is decoded after it: 88 30 gives U+FFFD and then "0".
            EXPECT_EQ(text.compare(0, 3, Utf8(REPLACEMENT_CHARACTER)), 0) << Hex(code);
        }
    }
}

// One conversion of the whole text, as a bank is converted, must give what
// the characters give one by one.
TEST(Cp932Table, TheWholeTableAtOnceGivesTheSameAsEachCode) {
    std::string codes, characters, preferred;
    for (const TableEntry& entry : ExpectedTable()) {
        // Codes of one and two bytes follow each other with no separator, so a decoder that loses
        // its place in one would misread those after it.
        codes += entry.code;
        characters += Utf8(entry.codePoint);
        preferred += entry.preferred;
    }
    std::vector<std::size_t> bad;
    // Compared as a whole: the strings are too long to print.
    EXPECT_TRUE(Decoded(codes, &bad) == characters);
    EXPECT_TRUE(bad.empty());
    std::string bytes;
    EXPECT_TRUE(EncodeCp932(characters.data(), characters.size(), &bytes, nullptr));
    EXPECT_TRUE(bytes == preferred);
}

// The expected bytes are read up to their terminator, so a case with a zero byte does not fit
// here; EmptyTextAndZeroByte has that one.
struct EncodeCase {
    const char* what;
    char32_t codePoint;
    const char* expected;  // code page 932 bytes
};

// Two kinds of choice are checked: two code points that share one code, such as U+FF5E and U+301C
// at 81 60, and one code point that has several codes, such as U+2252, where one of them must win.
TEST(Cp932Encode, BothFormsOfAPairGiveTheBytesWindowsWrites) {
    const EncodeCase cases[] = {
        {"wave dash, Windows form", 0xFF5E, "\x81\x60"},
        {"wave dash, other form", 0x301C, "\x81\x60"},
        {"double vertical line, Windows form", 0x2225, "\x81\x61"},
        {"double vertical line, other form", 0x2016, "\x81\x61"},
        {"minus, Windows form", 0xFF0D, "\x81\x7C"},
        {"minus, other form", 0x2212, "\x81\x7C"},
        {"cent, Windows form", 0xFFE0, "\x81\x91"},
        {"cent, other form", 0x00A2, "\x81\x91"},
        {"pound, Windows form", 0xFFE1, "\x81\x92"},
        {"pound, other form", 0x00A3, "\x81\x92"},
        {"not sign, Windows form", 0xFFE2, "\x81\xCA"},
        {"not sign, other form", 0x00AC, "\x81\xCA"},
        {"Roman numeral one: NEC row 13 before IBM", 0x2160, "\x87\x54"},
        {"small Roman numeral one: IBM before NEC-selected", 0x2170, "\xFA\x40"},
        {"kanji of both IBM rows: IBM", 0x7E8A, "\xFA\x5C"},
        {"because: JIS before NEC row 13 and IBM", 0x2235, "\x81\xE6"},
        {"nearly equal: JIS before NEC row 13", 0x2252, "\x81\xE0"},
        {"full-width apostrophe: IBM before NEC-selected", 0xFF07, "\xFA\x56"},
        {"half-width katakana", 0xFF71, "\xB1"},
        {"backslash stays 0x5C", 0x005C, "\x5C"},
    };
    for (const EncodeCase& c : cases) {
        std::string text = Utf8(c.codePoint), bytes;
        std::vector<Cp932Unmappable> lacking;
        EXPECT_TRUE(EncodeCp932(text.data(), text.size(), &bytes, &lacking)) << c.what;
        EXPECT_EQ(Hex(bytes), Hex(c.expected)) << c.what;
        EXPECT_TRUE(lacking.empty()) << c.what;
    }
}

TEST(Cp932Encode, NamesEveryCharacterThatCodePage932LacksWithItsOffset) {
    // a, 𠮷 (4 bytes), b, ¥ (glibc would write 0x5C), é, U+0080 (Wine
    // would write 0x80), a byte that is not UTF-8, an emoji at the end.
    const std::string text = "a\xF0\xA0\xAE\xB7" "b\xC2\xA5\xC3\xA9\xC2\x80\xFF\xF0\x9F\x98\x80";
    std::string bytes;
    std::vector<Cp932Unmappable> lacking;
    EXPECT_FALSE(EncodeCp932(text.data(), text.size(), &bytes, &lacking));
    // A character without a code leaves nothing in the output, not even a substitute, and the
    // conversion goes on to the end, so that one call names all six.
    EXPECT_EQ(bytes, "ab");
    ASSERT_EQ(lacking.size(), 6u);
    // Offsets count UTF-8 bytes, not characters: the kanji takes bytes 1 to 4 and b is byte 5, so
    // the yen sign is at 6. The stray FF at 12 is reported as U+FFFD.
    const Cp932Unmappable expected[] = {
        {1, 0x20BB7}, {6, 0xA5}, {8, 0xE9}, {10, 0x80}, {12, 0xFFFD}, {13, 0x1F600}};
    for (std::size_t i = 0; i < lacking.size(); ++i) {
        EXPECT_EQ(lacking[i].offset, expected[i].offset) << i;
        EXPECT_EQ(lacking[i].codePoint, expected[i].codePoint) << i;
    }
}

TEST(Cp932Encode, EmptyTextAndZeroByte) {
    // The old content shows that the encoder replaces its output instead of appending to it.
    std::string bytes = "old";
    EXPECT_TRUE(EncodeCp932("", 0, &bytes, nullptr));
    EXPECT_EQ(bytes, "");
    // The length is given as 3, so the zero byte is encoded like any other and does not end the
    // text.
    EXPECT_TRUE(EncodeCp932("a\0b", 3, &bytes, nullptr));
    EXPECT_EQ(bytes, std::string("a\0b", 3));
}

struct DecodeCase {
    const char* what;
    std::string bytes;
    std::string expected;  // UTF-8
    // Offsets into the input bytes, not into the UTF-8 text: after 500 x, 80 is at 500, and after
    // 500 y, EB is at 1001.
    std::vector<std::size_t> bad;
};

// A lead byte that its follower cannot complete is a fault of one byte, and the follower is
// decoded by itself: 81 0A gives U+FFFD and a line feed. A well-formed pair with no character,
// such as 85 40, is one fault for both bytes.
TEST(Cp932Decode, BadBytesBecomeReplacementsAtTheirOffsets) {
    const std::string fffd = Utf8(REPLACEMENT_CHARACTER);
    // Some literals are split after a hex escape because the escape would take a following B as
    // one more digit.
    const DecodeCase cases[] = {
        {"both codes of a duplicate pair", "\xEE\xEF\xFA\x40", "\xE2\x85\xB0\xE2\x85\xB0", {}},
        {"zero byte", std::string("a\0b", 3), std::string("a\0b", 3), {}},
        {"single byte that is no character", "A\x80" "B", "A" + fffd + "B", {1}},
        {"0xA0 and 0xFD-0xFF", "\xA0\xFD\xFE\xFF", fffd + fffd + fffd + fffd, {0, 1, 2, 3}},
        {"lone lead byte at the end", "ab\x82", "ab" + fffd, {2}},
        {"lead byte alone", "\x81", fffd, {0}},
        {"lead byte before a line feed keeps the line feed", "\x81\n", fffd + "\n", {0}},
        {"lead byte before a byte that cannot follow it", "\x88\x30", fffd + "0", {0}},
        {"unassigned pair is one fault", "\x85\x40\x82\xA0", fffd + "\xE3\x81\x82", {0}},
        {"faults far apart in a long text",
         std::string(500, 'x') + "\x80" + std::string(500, 'y') + "\xEB\x40",
         std::string(500, 'x') + fffd + std::string(500, 'y') + fffd, {500, 1001}},
        {"empty", "", "", {}},
    };
    for (const DecodeCase& c : cases) {
        std::vector<std::size_t> bad;
        EXPECT_EQ(Decoded(c.bytes, &bad), c.expected) << c.what;
        EXPECT_EQ(bad, c.bad) << c.what;
        // Passing no list must not change the text, and FindBadCp932 must find the same offsets as
        // the decoder.
        EXPECT_EQ(Decoded(c.bytes, nullptr), c.expected) << c.what;
        std::vector<std::size_t> found;
        FindBadCp932(c.bytes.data(), c.bytes.size(), &found);
        EXPECT_EQ(found, c.bad) << c.what;
    }
}

TEST(Cp932LeadByte, ExactlyTheTwoRanges) {
    for (int c = 0; c < 256; ++c) {
        // The gap between the ranges, A0 to DF, starts no pair: B1, for one, is a half-width
        // katakana by itself.
        bool expected = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
        EXPECT_EQ(IsCp932LeadByte(static_cast<unsigned char>(c)), expected) << c;
    }
}

}  // namespace

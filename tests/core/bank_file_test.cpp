// The bank reader: the same bytes must give the same lines, headers and items
// on every platform, so this suite runs natively and under Wine.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "bank/bank_file.h"
#include "tests/core/test_bank.h"

using namespace bank;

namespace {

std::vector<std::string> ReadAllLines(BankFile* bank) {
    std::vector<std::string> lines;
    char line[BANK_LINE_SIZE];
    for (;;) {
        // Lines may hold zero bytes, so the length is where the reader put
        // its terminating zero in a buffer filled with 'Z' beforehand.
        std::memset(line, 'Z', sizeof line);
        if (!ReadBankLine(bank, line)) break;
        std::size_t length = BANK_LINE_SIZE - 1;
        while (line[length] == 'Z') --length;
        lines.emplace_back(line, length);
    }
    return lines;
}

struct LineCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

class ReadBankLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(ReadBankLineTest, GivesTheLinesOfTheTextRules) {
    const LineCase& c = GetParam();
    TestBank t(c.bytes);
    EXPECT_EQ(c.lines, ReadAllLines(&t.bank)) << c.name;
}

const std::string kFull1023(1023, 'x');

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadBankLineTest,
    testing::Values(
        LineCase{"crlf", "a\r\nb\r\n", {"a\n", "b\n"}},
        LineCase{"lf", "a\nb\n", {"a\n", "b\n"}},
        LineCase{"lone cr is a byte", "a\rb\r\n", {"a\rb\n"}},
        LineCase{"double cr keeps one", "a\r\r\nb", {"a\r\n", "b"}},
        LineCase{"cr at the end of the file", "a\r", {"a\r"}},
        LineCase{"last line without lf", "a\nlast", {"a\n", "last"}},
        LineCase{"empty lines", "\n\n", {"\n", "\n"}},
        LineCase{"empty file", "", {}},
        LineCase{"1a ends the file", "a\nb\x1A" "c\n#1,1,1\n", {"a\n", "b"}},
        LineCase{"1a first", "\x1A#1,1,1\n", {}},
        LineCase{"cr before 1a", "a\r\x1A\n", {"a\r"}},
        LineCase{"1023 bytes then lf", kFull1023 + "\n", {kFull1023, "\n"}},
        LineCase{"1022 bytes then crlf", kFull1023.substr(1) + "\r\nb",
                 {kFull1023.substr(1) + "\n", "b"}},
        LineCase{"2046 bytes", kFull1023 + kFull1023 + "\n", {kFull1023, kFull1023, "\n"}},
        LineCase{"zero byte inside", std::string("a\0b\n", 4) + "c", {std::string("a\0b\n", 4), "c"}}),
    [](const testing::TestParamInfo<LineCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(ReadBankLine, LeavesTheBufferUntouchedAtTheEndAndReadsAgainAfterARewind) {
    TestBank t("one\r\ntwo\x1Athree\n");
    char line[BANK_LINE_SIZE];
    ASSERT_EQ(1, ReadBankLine(&t.bank, line));
    ASSERT_EQ(1, ReadBankLine(&t.bank, line));
    EXPECT_STREQ("two", line);
    std::memset(line, 'Z', sizeof line);
    EXPECT_EQ(0, ReadBankLine(&t.bank, line));
    EXPECT_EQ(0, ReadBankLine(&t.bank, line)) << "the end must stay the end";
    EXPECT_EQ(std::string(BANK_LINE_SIZE, 'Z'), std::string(line, BANK_LINE_SIZE));

    RewindBank(&t.bank);
    ASSERT_EQ(1, ReadBankLine(&t.bank, line));
    EXPECT_STREQ("one\n", line);
}

TEST(ReadBankLine, SplitsALongLineAtEveryBlockBoundaryAlike) {
    // Lines that straddle the reader's look-ahead block must read exactly as
    // the others do.
    std::string bytes;
    std::vector<std::string> expected;
    for (int length = 1; length < 700; length += 37) {
        std::string text(length, static_cast<char>('a' + length % 26));
        bytes += text + "\r\n";
        expected.push_back(text + "\n");
    }
    TestBank t(bytes + bytes + bytes + bytes);
    std::vector<std::string> all;
    for (int i = 0; i < 4; ++i) all.insert(all.end(), expected.begin(), expected.end());
    EXPECT_EQ(all, ReadAllLines(&t.bank));
}

struct HeaderCase {
    const char* line;
    int fields;
    int32_t number, itemCount, correctCount;
    const char* pictureName;  // what pictureName holds afterwards
};

TEST(ParseHeaderLine, ReadsFieldsLeftToRightUntilOneDoesNotFit) {
    const std::string longName(60, 'N');
    const HeaderCase cases[] = {
        {"#1,4,2", 3, 1, 4, 2, "-"},
        {"# 1,4,2", 3, 1, 4, 2, "-"},
        {"#1, 4, 2\n", 3, 1, 4, 2, "-"},
        {"#\t1,\t4,\t2 note", 3, 1, 4, 2, "-"},
        {"#1 ,4,2", 1, 1, 0, 0, "-"},
        {"#1,4 ,2", 2, 1, 4, 0, "-"},
        {"#+1,4,2", 3, 1, 4, 2, "-"},
        {"#001,4,2", 3, 1, 4, 2, "-"},
        {"#-1,4,2", 3, -1, 4, 2, "-"},
        {"#- 1,4,2", 0, 0, 0, 0, "-"},
        {"#1,+,2", 1, 1, 0, 0, "-"},
        {"#x,4,2", 0, 0, 0, 0, "-"},
        {"#3,4", 2, 3, 4, 0, "-"},
        {"#3,4,", 2, 3, 4, 0, "-"},
        {"#1,4,2,PIPELINE", 3, 1, 4, 2, "-"},
        {"#\x82\x50,4,2", 0, 0, 0, 0, "-"},  // a full-width digit is no digit
        {"#4294967297,1,0", 3, 1, 1, 0, "-"},
        {"#2147483648,1,0", 3, INT32_MIN, 1, 0, "-"},
        {"#-2147483648,1,0", 3, INT32_MIN, 1, 0, "-"},
        {"#99999999999999999999,1,0", 3, static_cast<int32_t>(1661992959u), 1, 0, "-"},
        {"$2,3,1,PIPELINE\n", 4, 2, 3, 1, "PIPELINE"},
        {"$2,3,1,  CARNOT more text\n", 4, 2, 3, 1, "CARNOT"},
        {"$2,3,1,A,B\n", 4, 2, 3, 1, "A,B"},
        {"$2,3,1", 3, 2, 3, 1, "-"},
        {"$2,3,1,  \r\n", 3, 2, 3, 1, "-"},
        {"$2,3,1 ,MM1", 3, 2, 3, 1, "-"},
        {"$2,3,1,\x81\x40MM1", 4, 2, 3, 1, "\x81\x40MM1"},  // full-width space is text
    };
    for (const HeaderCase& c : cases) {
        QuestionHeader header = {0, 0, 0, 0};
        char pictureName[PICTURE_NAME_SIZE] = "-";
        int fields = ParseHeaderLine(c.line, &header, pictureName);
        EXPECT_EQ(c.fields, fields) << c.line;
        EXPECT_EQ(c.line[0] == '$' ? PICTURE_QUESTION : PLAIN_QUESTION, header.kind) << c.line;
        if (fields >= HEADER_NUMBER) {
            EXPECT_EQ(c.number, header.number) << c.line;
        }
        if (fields >= HEADER_ITEM_COUNT) {
            EXPECT_EQ(c.itemCount, header.itemCount) << c.line;
        }
        if (fields >= HEADER_CORRECT_COUNT) {
            EXPECT_EQ(c.correctCount, header.correctCount) << c.line;
        }
        EXPECT_STREQ(c.pictureName, pictureName) << c.line;
    }
}

TEST(ParseHeaderLine, CutsAPictureNameThatDoesNotFitItsStore) {
    std::string line = "$1,2,1," + std::string(39, 'A') + std::string(61, 'B') + "\n";
    QuestionHeader header;
    char store[PICTURE_NAME_SIZE + 8];
    std::memset(store, '#', sizeof store);
    EXPECT_EQ(HEADER_PICTURE_NAME, ParseHeaderLine(line.c_str(), &header, store));
    EXPECT_EQ(std::string(39, 'A'), std::string(store));
    EXPECT_EQ(std::string(8, '#'), std::string(store + PICTURE_NAME_SIZE, 8))
        << "written past the 40-byte name store";
}

struct Lookup {
    int32_t wanted;
    int result;
    int32_t itemCount, correctCount;
    const char* nextLine;     // the line read right after a found header
    const char* pictureName;  // pictureName after the lookup
};

void ExpectLookups(const std::string& bytes, const std::vector<Lookup>& lookups) {
    TestBank t(bytes);
    char pictureName[PICTURE_NAME_SIZE] = "";
    for (const Lookup& l : lookups) {
        int32_t itemCount = -99, correctCount = -99;
        int result = FindQuestionHeader(l.wanted, &t.bank, &itemCount, &correctCount, pictureName);
        EXPECT_EQ(l.result, result) << "question " << l.wanted;
        if (result != 0) {
            EXPECT_EQ(l.itemCount, itemCount) << "question " << l.wanted;
            EXPECT_EQ(l.correctCount, correctCount) << "question " << l.wanted;
            char line[BANK_LINE_SIZE] = "";
            ReadBankLine(&t.bank, line);
            EXPECT_STREQ(l.nextLine, line) << "question " << l.wanted;
        }
        EXPECT_STREQ(l.pictureName, pictureName) << "question " << l.wanted;
    }
}

TEST(FindQuestionHeader, FindsEachNumberWhereverItStandsInAnyOrder) {
    ExpectLookups(
        "#x,4,2\r\n"
        "note\r\n"
        "#7,3,1\r\nseven\r\nA\r\nB,C\r\n"
        " #5,9,9\r\n"
        "#5,2,2\r\nfive\r\nA,B\r\n",
        {{5, 1, 2, 2, "five\n", ""},
         {7, 1, 3, 1, "seven\n", ""},
         {5, 1, 2, 2, "five\n", ""},
         {6, 0, 0, 0, "", ""}});
}

TEST(FindQuestionHeader, TheFirstLineBearingTheNumberDecides) {
    ExpectLookups("#3,4\n#3,4,2\nq\n#1 ,4,2\n#1,4,2\nq\n$2,3,1\n$2,3,1,MM1\nq\n",
                  {{3, 0, 0, 0, "", ""},
                   {1, 0, 0, 0, "", ""},
                   {2, 0, 0, 0, "", ""},
                   {9, 0, 0, 0, "", "MM1"}});
}

TEST(FindQuestionHeader, WritesPictureNameFromEveryNamedPictureHeaderOnItsWay) {
    ExpectLookups(
        "$1,2,1,ALPHA\nq\nA\nB\n"
        "#2,2,1,ORDER\nq\nA\nB\n"
        "$3,2,1,GAMMA\nq\nA\nB\n"
        "$4,2,1\nq\nA\nB\n",
        {{2, 1, 2, 1, "q\n", "ALPHA"},
         {3, 2, 2, 1, "q\n", "GAMMA"},
         {4, 0, 0, 0, "", "GAMMA"},
         {1, 2, 2, 1, "q\n", "ALPHA"},
         {9, 0, 0, 0, "", "GAMMA"}});
}

TEST(FindQuestionHeader, SeesNothingAfterA1AByteAndFindsAHeaderOnTheLastLine) {
    ExpectLookups("#1,1,1\nq\nA\n#2,1,1\x1A\n#3,1,1\nq\nA\n",
                  {{1, 1, 1, 1, "q\n", ""}, {2, 1, 1, 1, "", ""}, {3, 0, 0, 0, "", ""},
                   {1, 1, 1, 1, "q\n", ""}});
}

struct ItemCase {
    std::string line;
    std::vector<std::string> items;
};

TEST(ScanItemLine, SplitsAtSingleCommasAndReadsTheTenthItemToWhiteSpace) {
    const std::string i99(99, 'i'), j100(100, 'j'), j99(99, 'j'), k150(150, 'k'), k99(99, 'k');
    const ItemCase cases[] = {
        {"A,B,C", {"A", "B", "C"}},
        {"A,B,C\n", {"A", "B", "C"}},
        {"A,B,C,\n", {"A", "B", "C"}},
        {"A,,C\n", {"A"}},
        {",A\n", {}},
        {"\n", {}},
        {"", {}},
        {" A , B\n", {" A ", " B"}},
        {"A\r,B\r\n", {"A\r", "B\r"}},
        {"\x8B\x4C\x8F\x71\x81\x43\x83\x41,\x81\x40\x83\x43\n",  // full-width comma and space are text
         {"\x8B\x4C\x8F\x71\x81\x43\x83\x41", "\x81\x40\x83\x43"}},
        {"1,2,3,4,5,6,7,8,9,10,11\n", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10,11"}},
        {"1,2,3,4,5,6,7,8,9,x y\n", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "x"}},
        {"1,2,3,4,5,6,7,8,9, \t x\xA0y\n", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "x\xA0y"}},
        {"1,2,3,4,5,6,7,8,9,\n", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {"1,2,3,4,5,6,7,8,9,", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {i99 + ",B\n", {i99, "B"}},
        {"A," + j100 + ",C\n", {"A", j99, "C"}},
        {"A," + k150 + ",C\n", {"A", k99}},
        {"1,2,3,4,5,6,7,8,9," + k150 + "\n", {"1", "2", "3", "4", "5", "6", "7", "8", "9", k99}},
    };
    for (const ItemCase& c : cases) {
        char itemTexts[ITEM_SLOT_COUNT][ITEM_SLOT_SIZE];
        std::memset(itemTexts, '#', sizeof itemTexts);
        int taken = ScanItemLine(c.line.c_str(), itemTexts, 0);
        std::vector<std::string> items;
        for (int i = 0; i < taken; ++i) items.emplace_back(itemTexts[i]);
        EXPECT_EQ(c.items, items) << c.line;
        EXPECT_EQ('#', itemTexts[taken][0]) << "wrote a slot beyond its items: " << c.line;
    }
}

TEST(ScanItemLine, TenItemsFromTheLastFirstSlotStayInsideTheStore) {
    struct {
        char itemTexts[ITEM_SLOT_COUNT][ITEM_SLOT_SIZE];
        char guard[16];
    } store;
    std::memset(&store, '#', sizeof store);
    std::string line;
    for (int i = 0; i < 10; ++i) line += std::string(150, static_cast<char>('a' + i)) + ",";
    EXPECT_EQ(1, ScanItemLine(line.c_str(), store.itemTexts, 10));
    EXPECT_EQ(10, ScanItemLine("1,2,3,4,5,6,7,8,9,10,11,12", store.itemTexts, 10));
    EXPECT_STREQ("10,11,12", store.itemTexts[19]);
    EXPECT_EQ(std::string(16, '#'), std::string(store.guard, 16));
}

}  // namespace

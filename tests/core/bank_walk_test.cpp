// What the bank code tells about what it reads: a header line field by
// field, an item line item by item, and a whole bank line by line. The
// expected spans and stops are counted by hand on the literal lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank/bank_walk.h"
#include "tests/core/test_bank.h"

using namespace bank;

namespace {

// One header line with everything its description must say. The values and spans run in step, one
// pair of byte offsets per number read, the end not included: in "#1,4,2" the 4 is byte 3, so its
// span is {3, 4}. Two zeros for the picture name mean that none was read.
struct HeaderCase {
    const char* line;
    int fieldsRead;
    HeaderStop stop;
    // Byte offset in the line, the header byte being 0. In "#1 ,4,2" it is 2, the blank before the
    // comma; in "#1,-,2" it is 3, the sign that no digit follows.
    std::size_t stopAt;
    std::vector<int32_t> values;
    std::vector<std::pair<std::size_t, std::size_t>> spans;  // of the numbers read
    std::pair<std::size_t, std::size_t> pictureName;
    std::vector<std::string> tags;
};

TEST(DescribeHeaderLine, TellsEachFieldAndWhyTheReadingStopped) {
    // The third case shows what a span holds: in "# +7, -3,004" the blanks before a number are
    // left out, while its sign and leading zeros belong to it, so the spans are {2, 4}, {6, 8} and
    // {9, 12}. When a picture name is read, the stop is the name's first byte, 8 in the PIPELINE
    // case, and not its end at 16.
    const HeaderCase cases[] = {
        {"#1,4,2\n", HEADER_CORRECT_COUNT, HEADER_READ_WHOLE, 6, {1, 4, 2}, {{1, 2}, {3, 4}, {5, 6}}, {0, 0}, {}},
        {"#12,4,1 ネットワーク 基礎\n", HEADER_CORRECT_COUNT, HEADER_READ_WHOLE, 7, {12, 4, 1},
         {{1, 3}, {4, 5}, {6, 7}}, {0, 0}, {"ネットワーク", "基礎"}},
        {"# +7, -3,004\n", HEADER_CORRECT_COUNT, HEADER_READ_WHOLE, 12, {7, -3, 4},
         {{2, 4}, {6, 8}, {9, 12}}, {0, 0}, {}},
        {"$2,3,1, PIPELINE note\n", HEADER_PICTURE_NAME, HEADER_READ_WHOLE, 8, {2, 3, 1},
         {{1, 2}, {3, 4}, {5, 6}}, {8, 16}, {"note"}},
        {"#1 ,4,2\n", HEADER_NUMBER, HEADER_STOP_SPACE_BEFORE_COMMA, 2, {1}, {{1, 2}}, {0, 0}, {}},
        {"#1;4,2\n", HEADER_NUMBER, HEADER_STOP_COMMA_MISSING, 2, {1}, {{1, 2}}, {0, 0}, {}},
        {"#3,4\n", HEADER_ITEM_COUNT, HEADER_STOP_FIELD_MISSING, 4, {3, 4}, {{1, 2}, {3, 4}}, {0, 0}, {}},
        {"#1,-,2\n", HEADER_NUMBER, HEADER_STOP_SIGN_WITHOUT_DIGITS, 3, {1}, {{1, 2}}, {0, 0}, {}},
        {"#x,4,2\n", HEADER_NOTHING, HEADER_STOP_NO_DIGITS, 1, {}, {}, {0, 0}, {}},
        {"$2,3,1\n", HEADER_CORRECT_COUNT, HEADER_STOP_NO_PICTURE_NAME, 6, {2, 3, 1},
         {{1, 2}, {3, 4}, {5, 6}}, {0, 0}, {}},
        {"$2,3,1,  \n", HEADER_CORRECT_COUNT, HEADER_STOP_NO_PICTURE_NAME, 7, {2, 3, 1},
         {{1, 2}, {3, 4}, {5, 6}}, {0, 0}, {}},
    };
    for (const HeaderCase& c : cases) {
        HeaderLineDescription d;
        DescribeHeaderLine(c.line, &d);
        SCOPED_TRACE(c.line);
        EXPECT_EQ(c.fieldsRead, d.fieldsRead);
        EXPECT_EQ(c.stop, d.stop);
        EXPECT_EQ(c.stopAt, d.stopAt);
        // Runs only over the numbers the case expects to be read; what the description holds for
        // the later fields is not checked.
        for (std::size_t f = 0; f < c.values.size(); ++f) {
            EXPECT_EQ(c.values[f], d.numbers[f].value);
            EXPECT_EQ(c.spans[f].first, d.numbers[f].span.begin);
            EXPECT_EQ(c.spans[f].second, d.numbers[f].span.end);
            EXPECT_FALSE(d.numbers[f].overflows);
        }
        EXPECT_EQ(c.pictureName.first, d.pictureName.begin);
        EXPECT_EQ(c.pictureName.second, d.pictureName.end);
        std::vector<std::string> tags;
        // The tags come back as spans into the same line, so their text has to be cut out of that
        // line before it can be compared.
        for (const ByteSpan& tag : HeaderTags(c.line, d)) tags.emplace_back(c.line + tag.begin, tag.Length());
        EXPECT_EQ(c.tags, tags);
    }
}

// A number too long for 32 bits keeps its low 32 bits: 4294967297 is 2^32 + 1 and reads as 1. Both
// 2147483648 and -2147483648 give INT32_MIN, so the value alone cannot tell them apart and the
// overflow flag must.
TEST(DescribeHeaderLine, SaysWhenANumberIsLongerThan32Bits) {
    struct Case {
        const char* line;
        int32_t value;
        bool overflows;
    };
    const Case cases[] = {
        {"#2147483647,1,1\n", 2147483647, false},
        {"#-2147483648,1,1\n", INT32_MIN, false},
        {"#2147483648,1,1\n", INT32_MIN, true},
        {"#4294967297,1,1\n", 1, true},
    };
    for (const Case& c : cases) {
        HeaderLineDescription d;
        DescribeHeaderLine(c.line, &d);
        EXPECT_EQ(c.value, d.numbers[0].value) << c.line;
        EXPECT_EQ(c.overflows, d.numbers[0].overflows) << c.line;
    }
}

struct ItemCase {
    std::string line;
    std::vector<std::pair<std::size_t, std::size_t>> taken;
    ItemScanEnd end;
    // The first byte that went into no item. A scan that reaches the line's end gives the length
    // of the line with its line feed: 6 for "A,B,C" and a line feed, and also 6 for "A,B,C,"
    // without one.
    std::size_t droppedAt;
};

TEST(DescribeItemLine, TellsEachItemAndWhyTheScanEnded) {
    const std::string long150(150, 'y');
    // The first nine items are taken with their blanks, so " A " is {0, 3}, but the tenth follows
    // other rules. It skips the blanks before it and ends at the next blank, not at a comma:
    // "10,11" is one item, {18, 23}, and of "  x y" only the x at 20 is taken, which leaves the y
    // at 22 as dropped.
    const ItemCase cases[] = {
        {"A,B,C\n", {{0, 1}, {2, 3}, {4, 5}}, ITEMS_END_AT_LINE_END, 6},
        {"A,B,C,", {{0, 1}, {2, 3}, {4, 5}}, ITEMS_END_AT_LINE_END, 6},
        {" A , B\n", {{0, 3}, {4, 6}}, ITEMS_END_AT_LINE_END, 7},
        {"A,,C\n", {{0, 1}}, ITEMS_END_AT_EMPTY_ITEM, 2},
        {",A\n", {}, ITEMS_END_AT_EMPTY_ITEM, 0},
        {long150 + ",B\n", {{0, 100}}, ITEMS_END_AT_CUT_FIELD, 100},
        {"1,2,3,4,5,6,7,8,9,10,11\n",
         {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}, {10, 11}, {12, 13}, {14, 15}, {16, 17}, {18, 23}},
         ITEMS_END_AT_TENTH_ITEM, 24},
        {"1,2,3,4,5,6,7,8,9,  x y\n",
         {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}, {10, 11}, {12, 13}, {14, 15}, {16, 17}, {20, 21}},
         ITEMS_END_AT_TENTH_ITEM, 22},
    };
    for (const ItemCase& c : cases) {
        ItemLineDescription d;
        DescribeItemLine(c.line.c_str(), &d);
        SCOPED_TRACE(c.line);
        // Must hold before the loop below, which reads as many described items as the case lists.
        ASSERT_EQ(static_cast<int>(c.taken.size()), d.itemCount);
        for (std::size_t i = 0; i < c.taken.size(); ++i) {
            EXPECT_EQ(c.taken[i].first, d.items[i].taken.begin);
            EXPECT_EQ(c.taken[i].second, d.items[i].taken.end);
        }
        EXPECT_EQ(c.end, d.end);
        EXPECT_EQ(c.droppedAt, d.droppedAt);
    }
    // The taken span of the overlong field ends at byte 100, yet its field length is still the
    // full 150, so the two together tell how much was cut.
    ItemLineDescription d;
    DescribeItemLine((long150 + ",B\n").c_str(), &d);
    EXPECT_EQ(150u, d.items[0].fieldLength);
}

// The order of the checks shows where two faults meet: 11 items with 12 correct is judged as too
// many items, not as too many correct. No correct item at all is allowed, as in (1, 0).
TEST(JudgeQuestionCounts, GivesTheDisplaysVerdict) {
    EXPECT_EQ(COUNTS_FIT, JudgeQuestionCounts(10, 10));
    EXPECT_EQ(COUNTS_FIT, JudgeQuestionCounts(1, 0));
    EXPECT_EQ(COUNTS_TOO_MANY_ITEMS, JudgeQuestionCounts(11, 1));
    EXPECT_EQ(COUNTS_TOO_MANY_ITEMS, JudgeQuestionCounts(11, 12));
    EXPECT_EQ(COUNTS_MORE_CORRECT_THAN_ITEMS, JudgeQuestionCounts(1, 2));
    EXPECT_EQ(COUNTS_NO_ITEM, JudgeQuestionCounts(0, 0));
    EXPECT_EQ(COUNTS_NEGATIVE_CORRECT, JudgeQuestionCounts(1, -1));
}

// What the walk says of each line, as one short text per line.
class LineRecorder : public BankWalkObserver {
public:
    // Adds words only for what holds of the line, so a plain line is just its number. A line can
    // be a header and a use at once, which gives texts such as "11 header text of 10".
    void OnLine(const WalkedLine& line) override {
        std::string said = std::to_string(line.number) + (line.isHeader ? " header" : "");
        for (int u = 0; u < line.useCount; ++u) {
            const BodyUse& use = line.uses[u];
            const char* role = use.role == BODY_QUESTION_TEXT ? "text" : use.role == BODY_CORRECT_ITEMS ? "correct" : "incorrect";
            said += std::string(" ") + role + " of " + std::to_string(use.headerLine) +
                    (use.decides ? "" : " (not shown)") + (use.reached ? "" : " (not reached)");
        }
        if (line.notesOf) said += " notes of " + std::to_string(line.notesOf);
        if (line.piece) said += " piece " + std::to_string(line.piece);
        if (line.cut) said += " cut";
        lines.push_back(said);
    }
    // Goes into the same list as the lines, so the test also fixes when a missing line is
    // reported. The role is written as its enum number.
    void OnMissingBodyLine(const MissingBodyLine& missing) override {
        lines.push_back("missing " + std::to_string(static_cast<int>(missing.role)) + " of " +
                        std::to_string(missing.headerLine) + (missing.reached ? "" : " (not reached)"));
    }
    void OnEnd(const WalkEnd& end) override { this->end = end; }
    std::vector<std::string> lines;
    WalkEnd end{};
};

TEST(WalkBank, TellsWhatEachLineIsToTheDrill) {
    TestBank bank(
        "note\n"
        "#1,3,1 tag\n"
        "text\n"
        "A\n"
        "B,C\n"
        "why\n"
        "#1,1,1\n"          // the same number again: never shown
        "q\n"
        "A,B\n"              // does not match: the record is refused here
        "#2,2,0\n"
        "#text that begins with a sign\n"
        "A,B\n"
        "$3,2,1,PIPELINE\n"
        "q\n");
    LineRecorder recorder;
    WalkBank(&bank.bank, {&recorder});
    const std::vector<std::string> expected = {
        "1",
        "2 header",
        "3 text of 2",
        "4 correct of 2",
        "5 incorrect of 2",
        "6 notes of 2",
        "7 header",
        "8 text of 7 (not shown)",
        "9 correct of 7 (not shown)",
        "10 header",
        "11 header text of 10",
        "12 incorrect of 10",
        "13 header",
        "14 text of 13",
        "missing 1 of 13",
        "missing 2 of 13 (not reached)",
    };
    EXPECT_EQ(expected, recorder.lines);
    EXPECT_EQ(14u, recorder.end.lineCount);
    EXPECT_EQ(5, recorder.end.headerCount);
    EXPECT_FALSE(recorder.end.metEndMark);
}

TEST(WalkBank, TellsThePiecesOfALongLineAndWhatA0x1AByteHides) {
    TestBank bank("#1,1,1\n" + std::string(1030, 'x') + "\nA\x1A" "rest\n#2,1,1\n");
    LineRecorder recorder;
    WalkBank(&bank.bank, {&recorder});
    const std::vector<std::string> expected = {
        "1 header", "2 text of 1 cut", "3 correct of 1 piece 1", "4 notes of 1",
    };
    EXPECT_EQ(expected, recorder.lines);
    EXPECT_TRUE(recorder.end.metEndMark);
    EXPECT_EQ(4u, recorder.end.markLine);
    EXPECT_EQ(2u, recorder.end.markColumn);
    EXPECT_EQ(12u, recorder.end.bytesBehindMark);
    EXPECT_EQ(1u, recorder.end.headersBehindMark);
}

}  // namespace

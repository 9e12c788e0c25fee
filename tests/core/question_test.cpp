// Reading one question: checks, item store, shuffle and key.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drill/question.h"
#include "drill/random.h"
#include "tests/core/test_bank.h"

using namespace bank;

namespace {

// Seeds with 1 on each call, so the results do not depend on the order of the tests. Only the
// first itemCount entries are returned; the array is not initialised, and the rest may hold
// anything.
std::vector<int32_t> Shuffled(int32_t itemCount) {
    SeedRandom(1);
    int32_t order[MAX_QUESTION_ITEMS];
    ShuffleItems(itemCount, order);
    return std::vector<int32_t>(order, order + itemCount);
}

// The position is the row on display and the value is the item's slot, both from 0: {3, 1, 0, 2}
// shows the fourth item of the bank in the first row.
TEST(ShuffleItems, GivesTheOrdersOfSeedOne) {
    EXPECT_EQ((std::vector<int32_t>{3, 1, 0, 2}), Shuffled(4));
    EXPECT_EQ((std::vector<int32_t>{2, 0, 1}), Shuffled(3));
    EXPECT_EQ((std::vector<int32_t>{1, 0}), Shuffled(2));
    EXPECT_EQ((std::vector<int32_t>{0}), Shuffled(1));
}

// The shuffle starts from seed 1 like the reference run, so the next draws agree only if it took
// exactly 2000. Shortening the work for a single item would shift all later draws.
TEST(ShuffleItems, TakesTwoThousandDrawsEvenForOneItem) {
    SeedRandom(1);
    for (int i = 0; i < 2000; ++i) NextRandom();
    int expected = NextRandom();
    Shuffled(1);
    EXPECT_EQ(expected, NextRandom());
}

struct LoadCase {
    const char* name;
    std::string bank;
    QuestionFault fault;
    // Empty when the record is refused for its counts, which are judged before the text is read. A
    // record refused for its item lines has its text already.
    const char* text;  // the question text read, when it was read
};

// "問題番号007\n" in code page 932: four double-byte characters, three digits
// and the line feed, 12 bytes.
const std::string NUMBER_PREFIX = "\x96\xe2\x91\xe8\x94\xd4\x8d\x86" "007\n";
const std::string HIRAGANA_A = "\x82\xa0";
const std::string FULL_WIDTH_EQUALS = "\x81\x81";  // its second byte could begin a character too

std::string Repeated(const std::string& piece, int times) {
    std::string text;
    for (int n = 0; n < times; ++n) text += piece;
    return text;
}

// The prefix takes 12 of the 1023 bytes and leaves 1011. After 1010 letters a double-byte
// character would end at byte 1024 and is dropped whole; after 1009 it ends at 1023 and stays, and
// only the line feed is lost. With double-byte characters alone, 505 of them fill 1010 bytes and
// the last byte stays unused.
TEST(AppendWholeCharacters, CutsTheComposedTextAfterTheLastWholeCharacterWithin1023Bytes) {
    const struct {
        const char* name;
        std::string text, shown;
    } cases[] = {
        {"a short text", "q\n", "q\n"},
        {"single bytes cut at byte 1023", std::string(1022, 'x') + "\n", std::string(1011, 'x')},
        {"a double-byte character across byte 1023 is left out",
         std::string(1010, 'x') + HIRAGANA_A + "\n", std::string(1010, 'x')},
        {"a double-byte character that ends at byte 1023 stays",
         std::string(1009, 'x') + HIRAGANA_A + "\n", std::string(1009, 'x') + HIRAGANA_A},
        {"characters are counted from the start, not guessed from the end",
         "y" + Repeated(FULL_WIDTH_EQUALS, 506) + "\n", "y" + Repeated(FULL_WIDTH_EQUALS, 505)},
        {"only double-byte characters", Repeated(FULL_WIDTH_EQUALS, 506) + "\n",
         Repeated(FULL_WIDTH_EQUALS, 505)},
        {"half-width katakana are single bytes", std::string(1022, '\xb1') + "\n",
         std::string(1011, '\xb1')},
        {"a lead byte that ends the text", "ab\x82", "ab\x82"},
    };
    for (const auto& c : cases) {
        char composed[QUESTION_TEXT_SIZE];
        NUMBER_PREFIX.copy(composed, NUMBER_PREFIX.size());
        // The copy above adds no terminator, and the append needs one to find where the prefix
        // ends.
        composed[NUMBER_PREFIX.size()] = '\0';
        AppendWholeCharacters(composed, c.text.c_str());
        EXPECT_EQ(NUMBER_PREFIX + c.shown, std::string(composed)) << c.name;
    }
}

TEST(LoadQuestion, RefusesBadRecordsWithoutDrawing) {
    // The wrapped count is 2^32 + 10, which reads as 10 and passes the check of the counts; the
    // record fails only because its line holds one item instead of ten. In the case from slot
    // nine, one incorrect item is due but ten are given, and with nine slots filled just one of
    // the ten is left.
    const LoadCase cases[] = {
        {"no header", "#2,1,1\nq\nA\n", QUESTION_NOT_FOUND, ""},
        {"eleven items", "#1,11,1\nq\nA\nB,C,D,E,F,G,H,I,J,K\n", QUESTION_BAD_COUNTS, ""},
        {"more correct than items", "#1,2,3\nq\nA,B,C\n", QUESTION_BAD_COUNTS, ""},
        {"no items", "#1,0,0\nq\n", QUESTION_BAD_COUNTS, ""},
        {"negative items", "#1,-3,-5\nq\nA\n", QUESTION_BAD_COUNTS, ""},
        {"negative correct count", "#1,2,-1\nq\nA,B\n", QUESTION_BAD_COUNTS, ""},
        {"count wrapped to ten", "#1,4294967306,0\nq\nA\n", QUESTION_INCORRECT_MISMATCH, "q\n"},
        {"correct line short", "#1,3,2\nq\nA\nB\n", QUESTION_CORRECT_MISMATCH, "q\n"},
        {"correct line long", "#1,3,1\nq\nA,B\nC,D\n", QUESTION_CORRECT_MISMATCH, "q\n"},
        {"empty item cuts the line", "#1,3,3\nq\nA,,C\n", QUESTION_CORRECT_MISMATCH, "q\n"},
        {"incorrect line short", "#1,3,1\nq\nA\nB\n", QUESTION_INCORRECT_MISMATCH, "q\n"},
        {"ten incorrect items from slot nine",
         "#1,10,9\nq\n1,2,3,4,5,6,7,8,9\na,b,c,d,e,f,g,h,i,j\n", QUESTION_INCORRECT_MISMATCH, "q\n"},
        {"header on the last line", "#1,2,1", QUESTION_CORRECT_MISMATCH, ""},
        {"text but no item line", "#1,2,0\nq", QUESTION_INCORRECT_MISMATCH, "q"},
    };
    SeedRandom(4);
    // The draw that must still come first after each refused record. The generator is seeded alike
    // before each load, so even a single draw taken by a refusal would show.
    const int firstDraw = NextRandom();
    for (const LoadCase& c : cases) {
        TestBank t(c.bank);
        LoadedQuestion question;
        char pictureName[PICTURE_NAME_SIZE] = "";
        SeedRandom(4);
        EXPECT_EQ(c.fault, LoadQuestion(1, &t.bank, pictureName, &question)) << c.name;
        EXPECT_STREQ(c.text, question.text) << c.name;
        EXPECT_EQ(firstDraw, NextRandom()) << c.name << ": a refused question must not draw";
    }
}

// Correct items are stored first, so a slot below the correct count marks a right answer. With
// "A,B" correct and "C,D" incorrect the slots are 0 to 3 and the count is 2: a row that shows slot
// 1 is correct, one that shows slot 2 is not. This holds for whatever order the shuffle gives, so
// the test needs no known permutation.
TEST(LoadQuestion, StoresItemsInBankOrderAndKeysTheRowsByTheirSlots) {
    struct {
        const char* bank;
        int kind;
        std::vector<std::string> items;  // bank order
        int32_t correctCount;
        const char* pictureName;
    } const cases[] = {
        {"#1,4,2\r\nq\r\nA,B\r\nC,D\r\n#2,1,1\r\n", PLAIN_QUESTION, {"A", "B", "C", "D"}, 2, ""},
        {"$1,3,3,MM1\nq\nA,B,C\n#2,1,1\n", PICTURE_QUESTION, {"A", "B", "C"}, 3, "MM1"},
        {"#1,2,0\nq\nC,D\n#2,1,1\n", PLAIN_QUESTION, {"C", "D"}, 0, ""},
        {"#1,10,10\nq\n1,2,3,4,5,6,7,8,9,10\n", PLAIN_QUESTION,
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, 10, ""},
        {"#1,10,1\nq\nR\na,b,c,d,e,f,g,h,i\n", PLAIN_QUESTION,
         {"R", "a", "b", "c", "d", "e", "f", "g", "h", "i"}, 1, ""},
    };
    for (const auto& c : cases) {
        TestBank t(c.bank);
        LoadedQuestion question;
        char pictureName[PICTURE_NAME_SIZE] = "";
        SeedRandom(11);
        ASSERT_EQ(QUESTION_LOADED, LoadQuestion(1, &t.bank, pictureName, &question)) << c.bank;
        EXPECT_EQ(c.kind, question.kind) << c.bank;
        EXPECT_STREQ(c.pictureName, pictureName) << c.bank;
        EXPECT_STREQ("q\n", question.text) << c.bank;
        const int32_t itemCount = static_cast<int32_t>(c.items.size());
        // Stops the test before the loops below read rows and texts by the expected count.
        ASSERT_EQ(itemCount, question.itemCount) << c.bank;
        std::vector<int32_t> rows(question.displayOrder, question.displayOrder + itemCount);
        std::vector<int32_t> sorted = rows;
        std::sort(sorted.begin(), sorted.end());
        for (int32_t k = 0; k < itemCount; ++k) {
            EXPECT_EQ(k, sorted[k]) << c.bank << ": the rows are no permutation";
            EXPECT_EQ(c.items[k], question.itemTexts[k]) << c.bank;
            EXPECT_EQ(rows[k] < c.correctCount, RowIsCorrect(question, k)) << c.bank << " row " << k;
        }
        // Only the lines the counts call for were read.
        char line[BANK_LINE_SIZE] = "";
        // The next line must be the header of record 2. A record whose items are all correct has
        // no incorrect line, and one with no correct item has no correct line; reading either
        // anyway would swallow that header. Banks that end with their first record skip the check.
        if (ReadBankLine(&t.bank, line)) {
            EXPECT_STREQ("#2,1,1\n", line) << c.bank;
        }
    }
}

}  // namespace

// The random source, the question count and the deal of the question order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "drill/drill_state.h"
#include "drill/random.h"
#include "tests/core/test_bank.h"

using namespace bank;

namespace {

TEST(NextRandom, FollowsTheGeneratorFromItsSeed) {
    SeedRandom(1);
    EXPECT_EQ(41, NextRandom());
    EXPECT_EQ(18467, NextRandom());
    EXPECT_EQ(6334, NextRandom());
    SeedRandom(0);
    EXPECT_EQ(38, NextRandom());
    // The state wraps modulo 2^32 without overflow.
    SeedRandom(0xFFFFFFFFu);
    EXPECT_EQ(35, NextRandom());
    EXPECT_EQ(29739, NextRandom());
    EXPECT_EQ(3374, NextRandom());
    EXPECT_EQ(11141, NextRandom());
}

// Seeds first, so each result depends on its arguments alone. The dealt numbers begin at slot 1 of
// the order, which is why slot 0 is skipped here.
std::vector<int32_t> Deal(uint32_t seed, int32_t count) {
    SeedRandom(seed);
    int32_t order[QUESTION_ORDER_SIZE] = {};
    DealQuestionOrder(count, order);
    return std::vector<int32_t>(order + 1, order + 1 + count);
}

TEST(DealQuestionOrder, GivesTheOrdersOfKnownSeeds) {
    struct {
        uint32_t seed;
        std::vector<int32_t> order;
    } const cases[] = {
        {1, {2, 4, 1, 5, 3}},
        {1, {3, 1, 2}},
        {1, {6, 8, 9, 2, 4, 10, 5, 1, 3, 7}},
        {0, {4, 3, 2, 1, 5}},
        {0, {1, 2, 3}},
        {1, {1}},
        {12345, {1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.order, Deal(c.seed, static_cast<int32_t>(c.order.size())))
            << "seed " << c.seed << ", " << c.order.size() << " questions";
}

// The reference value is the draw that follows 200000 others, two for each of 100000 swaps. A deal
// that drew once more or less would leave the generator elsewhere and change every order dealt
// from a known seed.
TEST(DealQuestionOrder, TakesTwoDrawsPerSwapAndNoneWithoutQuestions) {
    SeedRandom(7);
    for (int i = 0; i < 200000; ++i) NextRandom();
    int afterDeal = NextRandom();

    Deal(7, 4);
    EXPECT_EQ(afterDeal, NextRandom());

    SeedRandom(7);
    int first = NextRandom();
    int32_t order[QUESTION_ORDER_SIZE] = {};
    SeedRandom(7);
    DealQuestionOrder(0, order);
    EXPECT_EQ(first, NextRandom()) << "a bank without questions must draw nothing";
    // With no questions the order is not written either: all its slots, slot 0 included, keep
    // their zeros.
    EXPECT_EQ(std::vector<int32_t>(QUESTION_ORDER_SIZE, 0),
              std::vector<int32_t>(order, order + QUESTION_ORDER_SIZE));
}

TEST(DealQuestionOrder, DealsEveryNumberOnceForTheLargestBank) {
    std::vector<int32_t> order = Deal(20261218, MAX_QUESTIONS);
    std::vector<int32_t> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    // Sorted, the numbers must be exactly 1 to MAX_QUESTIONS, which rules out gaps and duplicates
    // together.
    for (int32_t k = 0; k < MAX_QUESTIONS; ++k) ASSERT_EQ(k + 1, sorted[k]);
    EXPECT_NE(sorted, order);
}

struct CountCase {
    const char* name;
    std::string bytes;
    int32_t count;
};

// A header is counted by the first byte of each read, not of each line in the file. After 1023
// letters the next read starts afresh: if it starts with "#q" it counts as a header, if it is a
// lone line feed it does not.
TEST(CountQuestions, CountsLinesThatBeginWithAHeaderByteAndRewinds) {
    const std::string long1023(1023, 'x');
    const CountCase cases[] = {
        {"three records, lf",
         "#1,4,2\nq\nA,B\nC,D\n\n$2,3,1,PIPELINE\nq\nA\nB,C\n#3,2,0\nq\nA,B\n", 3},
        {"three records, crlf",
         "#1,4,2\r\nq\r\nA,B\r\nC,D\r\n\r\n$2,3,1,PIPELINE\r\nq\r\nA\r\nB,C\r\n#3,2,0\r\nq\r\nA,B\r\n",
         3},
        {"blank before the header byte", " #1,1,1\n\t$2,1,1,MM1\nq\nA\n", 0},
        {"header on the last line without lf", "#1,1,1\nq\nA\n#2,1,1", 2},
        {"question text beginning with a header byte", "#1,1,1\n#q\nA\n", 2},
        {"1023 bytes and a lone line feed", "#1,1,1\n" + long1023 + "\nA\n", 1},
        {"the second piece of a long line", "#1,1,1\n" + long1023 + "#q\nA\n", 2},
        {"nothing after a 1a byte", "#1,1,1\nq\nA\n\x1A#2,1,1\nq\nA\n", 1},
        {"empty file", "", 0},
    };
    for (const CountCase& c : cases) {
        TestBank t(c.bytes);
        EXPECT_EQ(c.count, CountQuestions(&t.bank)) << c.name;
        char afterCount[BANK_LINE_SIZE] = "", first[BANK_LINE_SIZE] = "";
        TestBank fresh(c.bytes);
        // A second bank on the same bytes gives the line that a rewound bank must read next. For
        // the empty file both reads must fail alike and leave both buffers empty.
        EXPECT_EQ(ReadBankLine(&fresh.bank, first), ReadBankLine(&t.bank, afterCount)) << c.name;
        EXPECT_STREQ(first, afterCount) << c.name << ": the count did not rewind";
    }
}

// 2^31 header lines are too many to write, so the count starts near its top.
TEST(CountQuestions, StopsAtTheLargestCountInsteadOfWrapping) {
    // Three headers on top of 2147483645 would make 2^31, one more than an int32_t holds, so the
    // count stays at 2147483647. The bank must be rewound after such a stop too.
    const std::string threeHeaders = "#1,1,1\nq\nA\n#2,1,1\nq\nA\n$3,1,1,MM1\nq\nA\n";
    const struct {
        int32_t countSoFar, count;
    } cases[] = {
        {0, 3},
        {2147483640, 2147483643},
        {2147483645, 2147483647},
        {2147483646, 2147483647},
        {2147483647, 2147483647},
    };
    for (const auto& c : cases) {
        TestBank t(threeHeaders);
        EXPECT_EQ(c.count, CountQuestionsFrom(&t.bank, c.countSoFar)) << c.countSoFar;
        char first[BANK_LINE_SIZE] = "";
        ASSERT_TRUE(ReadBankLine(&t.bank, first));
        EXPECT_STREQ("#1,1,1\n", first) << c.countSoFar << ": the count did not rewind";
    }
}

// OpenAndDealBank works on the shared drill state, so each test starts from an empty one. The bank
// is closed before its file is removed, because Windows does not delete a file that is open in the
// usual way; the path stays empty in a test that wrote no file.
class OpenAndDealBankTest : public testing::Test {
protected:
    void SetUp() override { drill = DrillState{}; }
    void TearDown() override {
        CloseBank(&drill.bankFile);
        if (!path.empty()) std::remove(path.c_str());
    }
    std::string path;
};

TEST_F(OpenAndDealBankTest, CountsAndDealsFromTheSeed) {
    path = WriteTestFile("#1,1,1\nq\nA\n#2,1,1\nq\nA\n#3,1,1\nq\nA\n");
    SeedRandom(1);
    ASSERT_EQ(1, OpenAndDealBank(path.c_str()));
    EXPECT_EQ(3, drill.questionCount);
    EXPECT_EQ(-1, drill.unansweredCount);
    EXPECT_EQ(1, drill.orderCursor);
    // The same order, 3, 1, 2, as the direct deal of three questions from seed 1, now between the
    // untouched slots 0 and 4. The cursor at 1 points to the first dealt question.
    EXPECT_EQ((std::vector<int32_t>{0, 3, 1, 2, 0}),
              std::vector<int32_t>(drill.questionOrder, drill.questionOrder + 5));
}

// Each value is still the one SetUp left; after a successful opening the unanswered count would be
// -1 instead of 0.
TEST_F(OpenAndDealBankTest, LeavesTheStateAloneWhenTheBankCannotBeOpened) {
    ASSERT_EQ(0, OpenAndDealBank("no-such-folder/data.txt"));
    EXPECT_EQ(nullptr, drill.bankFile.stream);
    EXPECT_EQ(0, drill.questionCount);
    EXPECT_EQ(0, drill.unansweredCount);
}

// A bank with no header still opens and returns 1, so a caller must look at the question count to
// learn that there is nothing to ask.
TEST_F(OpenAndDealBankTest, DrillsABankWithoutHeadersOnNothing) {
    path = WriteTestFile("just a note\n");
    ASSERT_EQ(1, OpenAndDealBank(path.c_str()));
    EXPECT_EQ(0, drill.questionCount);
}

TEST_F(OpenAndDealBankTest, TakesTheFirst999OfALargerBank) {
    std::string bytes;
    for (int n = 1; n <= 1200; ++n) bytes += "#" + std::to_string(n) + ",1,1\nq\nA\n";
    path = WriteTestFile(bytes);
    SeedRandom(3);
    ASSERT_EQ(1, OpenAndDealBank(path.c_str()));
    EXPECT_EQ(MAX_QUESTIONS, drill.questionCount);
    EXPECT_EQ(1, drill.orderCursor) << "the deal ran past the question order";
    std::vector<int32_t> dealt(drill.questionOrder + 1, drill.questionOrder + 1 + MAX_QUESTIONS);
    std::sort(dealt.begin(), dealt.end());
    EXPECT_EQ(1, dealt.front());
    EXPECT_EQ(MAX_QUESTIONS, dealt.back());
    // Being sorted, equal numbers would stand side by side. MAX_QUESTIONS different numbers from 1
    // to MAX_QUESTIONS mean that each was dealt once and none from the records beyond.
    EXPECT_EQ(dealt.end(), std::adjacent_find(dealt.begin(), dealt.end()));
}

}  // namespace

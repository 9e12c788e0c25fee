// The record files matched to the bank: each file counted, or left out for
// one reason, and only the first attempt at a question taken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stats/class_records.h"

using namespace stats;

namespace {

using record::Attempt;
const record::Result ATTEMPT_RIGHT = record::RESULT_RIGHT, ATTEMPT_WRONG = record::RESULT_WRONG;

struct Entry {
    uint64_t key;
    // In file order, which need not be the order of time.
    std::vector<Attempt> attempts;
};

struct FileCase {
    std::string name;
    std::string learner;
    std::vector<Entry> entries;
    std::string damaged;  // the reader's refusal
    // Expected:
    FileVerdict verdict;
    // Index in Files() of the earlier file this one clashes with; compared only for
    // FILE_SAME_LEARNER and FILE_OVERLAPS, so the 0 in other rows is filler.
    std::size_t other;
    uint32_t questions, unmatched;
};

// Item n is bit n - 1, so item 6 is 1 << 5 = 32.
const ItemSet ITEM_1 = 1, ITEM_2 = 2, ITEM_6 = 32;

// Keys 1 to 3 belong to questions 1 to 3, each with four items, so a choice of item 6 cannot fit
// any of them.
ClassRecords Bank() {
    std::vector<KeyedQuestion> questions;
    for (int n = 1; n <= 3; ++n) questions.push_back({static_cast<uint64_t>(n), {n, 4, 1, {}}});
    return ClassRecords(questions);
}

const uint64_t K1 = 1, K2 = 2, K3 = 3;

// In this order, each against the files before it.
const std::vector<FileCase> CASES = {
    {"a.json", "Aoi", {{K1, {{20, ITEM_2, ATTEMPT_WRONG}, {10, ITEM_1, ATTEMPT_RIGHT}}}, {K2, {{30, ITEM_2, ATTEMPT_WRONG}}}},
     "", FILE_COUNTED, 0, 2, 0},
    {"b.json", "Aoi", {{K3, {{40, ITEM_1, ATTEMPT_RIGHT}}}}, "", FILE_SAME_LEARNER, 0, 1, 0},
    {"c.json", "", {{K1, {{10, ITEM_1, ATTEMPT_RIGHT}}}}, "", FILE_OVERLAPS, 0, 1, 0},
    {"d.json", "Ben", {{0xffffffffffffffffu, {{50, ITEM_1, ATTEMPT_RIGHT}}}}, "", FILE_OF_ANOTHER_BANK, 0, 1, 1},
    {"e.json", "Cai", {{K3, {{60, ITEM_2, ATTEMPT_WRONG}}}, {0xeeeeeeeeeeeeeeeeu, {{61, ITEM_1, ATTEMPT_RIGHT}}}, {K1, {}}},
     "", FILE_COUNTED, 0, 1 + 1, 1},
    {"f.json", "Dan", {{K1, {{70, ITEM_1, ATTEMPT_RIGHT}}}}, "f.json:3:7: not JSON", FILE_DAMAGED, 0, 1, 0},
    {"g.json", "Eve", {{K2, {}}}, "", FILE_EMPTY, 0, 0, 0},
    {"h.json", "Fay", {{K2, {{80, ITEM_6, ATTEMPT_WRONG}}}}, "", FILE_DAMAGED, 0, 1, 0},
    {"i.json", "", {{K2, {{90, ITEM_1, ATTEMPT_RIGHT}}}}, "", FILE_COUNTED, 0, 1, 0},
    {"i.json", "", {{K3, {{91, ITEM_1, ATTEMPT_RIGHT}}}}, "", FILE_SAME_LEARNER, 8, 1, 0},
};

TEST(ClassRecords, CountEachFileOrLeaveItOutForOneReason) {
    ClassRecords records = Bank();
    // One ClassRecords takes all the cases, since a verdict can depend on the files before it:
    // c.json overlaps because a.json already holds the same attempt at K1, at time 10. Moving a
    // row changes the indexes in other and in the checks after the loop.
    for (const FileCase& file : CASES) {
        records.BeginFile(file.name);
        records.OnLearner(file.learner);
        for (const Entry& entry : file.entries) {
            // The attempts that follow belong to this key. An entry with none is not counted:
            // e.json has three entries but 2 questions, one of them unmatched.
            records.OnQuestion(entry.key);
            for (const Attempt& attempt : entry.attempts) records.OnAttempt(attempt);
        }
        const RecordFile& got = records.EndFile(file.damaged);
        SCOPED_TRACE(file.name + " " + file.learner);
        EXPECT_EQ(file.verdict, got.verdict);
        if (file.verdict == FILE_SAME_LEARNER || file.verdict == FILE_OVERLAPS) {
            EXPECT_EQ(file.other, got.other);
        }
        EXPECT_EQ(file.questions, got.questions);
        EXPECT_EQ(file.unmatched, got.unmatched);
    }
    // h.json, the eighth case, chose item 6 of question 2.
    EXPECT_EQ(6, records.Files()[7].badItem);
    EXPECT_EQ(2, records.Files()[7].badItemNumber);
    EXPECT_TRUE(records.AnyLeftOut());

    // The files counted are learners; the earliest attempt is the first,
    // whatever the order of the file.
    const ClassAnswers& answers = records.Answers();
    ASSERT_EQ((std::vector<std::string>{"Aoi", "Cai", "i.json"}), answers.learners);
    const LearnerAnswer& aoiOnQ1 = answers.answers[0][0];
    // The file lists time 20, wrong, before time 10, right; both count as attempts, but the one at
    // 10 gives firstRight and firstChose.
    EXPECT_EQ(2u, aoiOnQ1.attempts);
    EXPECT_TRUE(aoiOnQ1.firstRight);
    EXPECT_EQ(ITEM_1, aoiOnQ1.firstChose);
    // b.json answered question 3 as Aoi too, but a file left out adds nothing to the learner
    // already counted.
    EXPECT_EQ(0u, answers.answers[0][2].attempts);
    EXPECT_EQ(0u, answers.answers[1][0].attempts);  // an entry without attempts is no answer
    EXPECT_EQ(1u, answers.answers[1][2].attempts);
    EXPECT_FALSE(answers.answers[1][2].firstRight);
}

}  // namespace

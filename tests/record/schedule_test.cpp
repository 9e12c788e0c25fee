// The Leitner boxes on a table of attempts, each box and due day worked
// out by hand from the rules (right: up a box, once a day at most; wrong:
// back to box 1; skipped: nothing; box n waits 2^(n-1) days), and the
// drills and progress that the start screen shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/record_changes.h"
#include "record/schedule.h"

using namespace record;

namespace {

const int64_t HOUR_MS = 60 * 60 * 1000;
const int64_t JAPAN_MS = 9 * HOUR_MS;
// 2027-01-04 00:00 UTC, day 20822 since 1970.
const int64_t DAY0 = 20822;

int64_t Time(int64_t day, int64_t hour) { return (DAY0 + day) * DAY_MS + hour * HOUR_MS; }

struct Answer {
    int64_t day;
    int64_t hour;
    Result result;
};

QuestionRecord Answered(std::vector<Answer> answers) {
    QuestionRecord question;
    question.key = 1;
    for (const Answer& answer : answers) {
        Attempt attempt;
        attempt.at = Time(answer.day, answer.hour);
        attempt.result = answer.result;
        question.attempts.push_back(attempt);
    }
    return question;
}

const Result R = RESULT_RIGHT;
const Result W = RESULT_WRONG;
const Result S = RESULT_SKIPPED;

}  // namespace

TEST(Leitner, BoxesWaitTwiceAsLongEachBoxUp) {
    const int64_t expected[] = {1, 2, 4, 8, 16};
    for (int box = 1; box <= LEITNER_BOXES; ++box) EXPECT_EQ(expected[box - 1], LeitnerDays(box)) << box;
}

TEST(Leitner, PutsEachQuestionInItsBoxFromItsAttempts) {
    const struct {
        const char* what;
        std::vector<Answer> answers;
        int box;
        int64_t dueDay;  // from DAY0
        int weakness;
        int answered;
        int right;
    } cases[] = {
        {"right once", {{0, 10, R}}, 2, 2, 0, 1, 1},
        {"right on the day due", {{0, 10, R}, {2, 10, R}}, 3, 6, 0, 2, 2},
        {"up to the last box and no further",
         {{0, 10, R}, {2, 10, R}, {6, 10, R}, {14, 10, R}, {30, 10, R}, {60, 10, R}}, 5, 76, 0, 6, 6},
        {"right early, still up a box", {{0, 10, R}, {1, 10, R}}, 3, 5, 0, 2, 2},
        {"right three times in a day, up once", {{0, 9, R}, {0, 10, R}, {0, 11, R}}, 2, 2, 0, 3, 3},
        {"wrong once", {{0, 10, W}}, 1, 1, 2, 1, 0},
        {"right then wrong, back to box 1", {{0, 10, R}, {2, 10, R}, {6, 10, W}}, 1, 7, 2, 3, 2},
        {"wrong then right", {{0, 10, W}, {1, 10, R}}, 2, 3, 1, 2, 1},
        {"wrong then right twice, no longer weak", {{0, 10, W}, {1, 10, R}, {3, 10, R}}, 3, 7, 0, 3, 2},
        {"wrong twice, weaker", {{0, 10, W}, {1, 10, W}, {2, 10, R}}, 2, 4, 3, 3, 1},
        {"wrong and right in a day", {{0, 10, W}, {0, 11, R}}, 2, 2, 1, 2, 1},
        {"right, wrong, right in a day: the day's one move up is spent", {{0, 9, R}, {0, 10, W}, {0, 11, R}}, 1,
         1, 1, 3, 2},
        {"skipped changes nothing", {{0, 10, R}, {1, 10, S}, {2, 10, S}}, 2, 2, 0, 1, 1},
        {"only skipped, never answered", {{0, 10, S}}, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        QuestionRecord question = Answered(c.answers);
        QuestionState state = StateOf(&question, 0);
        EXPECT_EQ(c.box, state.box) << c.what;
        if (c.box > 0) {
            EXPECT_EQ(DAY0 + c.dueDay, state.dueDay) << c.what;
        }
        EXPECT_EQ(c.weakness, state.weakness) << c.what;
        EXPECT_EQ(c.answered, state.answered) << c.what;
        EXPECT_EQ(c.right, state.right) << c.what;
    }
    EXPECT_EQ(0, StateOf(nullptr, 0).box);
}

TEST(Leitner, CountsTheLearnersOwnDays) {
    // 19:00 and 01:00 in Japan, the same UTC day.
    QuestionRecord question = Answered({{0, 10, R}, {0, 16, R}});
    EXPECT_EQ(2, StateOf(&question, 0).box);
    QuestionState japan = StateOf(&question, JAPAN_MS);
    EXPECT_EQ(3, japan.box);
    EXPECT_EQ(DAY0 + 1 + 4, japan.dueDay);
    EXPECT_EQ(DAY0 - 1, DayOf(Time(0, 2), -5 * HOUR_MS));
    EXPECT_EQ(-1, DayOf(-1, 0));
}

namespace {

// Six questions; number 3 is one the drill refuses, so the schedule never
// has it.
Schedule SmallBank() {
    return Schedule({{1, 0x11, {"math"}},
                     {2, 0x22, {"logic", "math"}},
                     {4, 0x44, {"logic"}},
                     {5, 0x55, {}},
                     {6, 0x66, {"math", "math"}}});
}

Attempt At(int64_t day, int64_t hour, Result result) {
    Attempt attempt;
    attempt.at = Time(day, hour);
    attempt.result = result;
    return attempt;
}

Record SmallRecord() {
    Record record;
    AddAttempt(&record, 0x11, 1, At(0, 10, R));   // box 2, due day 2
    AddAttempt(&record, 0x22, 2, At(0, 10, W));   // box 1, due day 1, weakness 2
    AddAttempt(&record, 0x44, 4, At(1, 10, W));   // box 1, due day 2, weakness 4
    AddAttempt(&record, 0x44, 4, At(1, 11, W));
    AddAttempt(&record, 0x55, 5, At(1, 10, S));   // never answered
    SetFlag(&record, 0x66, 6, true, Time(0, 9));
    SetFlag(&record, 0x55, 5, false, Time(0, 9));
    AddAttempt(&record, 0x99, 9, At(2, 10, R));   // a question no longer in the bank
    return record;
}

}  // namespace

TEST(Schedule, OffersEachDrillWithItsCountAndQuestions) {
    Drills drills = SmallBank().ChooseDrills(SmallRecord(), Time(2, 12), 0, WHOLE_DRILL);
    // Question 2 has waited since day 1, questions 1 and 4 since day 2, 4 from the lower box.
    EXPECT_EQ((std::vector<int32_t>{2, 4, 1}), drills.due.numbers);
    EXPECT_EQ(3u, drills.due.count);
    EXPECT_EQ((std::vector<int32_t>{4, 2}), drills.weak.numbers);
    EXPECT_EQ((std::vector<int32_t>{5, 6}), drills.unanswered.numbers);
    EXPECT_EQ((std::vector<int32_t>{6}), drills.flagged.numbers);
    EXPECT_EQ((std::vector<int32_t>{1, 2, 4, 5, 6}), drills.everything.numbers);

    Drills earlier = SmallBank().ChooseDrills(SmallRecord(), Time(1, 23), 0, WHOLE_DRILL);
    EXPECT_EQ((std::vector<int32_t>{2}), earlier.due.numbers);
}

TEST(Schedule, AsksAtMostTheSizeAndCountsTheRest) {
    Drills drills = SmallBank().ChooseDrills(SmallRecord(), Time(2, 12), 0, 2);
    EXPECT_EQ((std::vector<int32_t>{2, 4}), drills.due.numbers);
    EXPECT_EQ(3u, drills.due.count);
    EXPECT_EQ((std::vector<int32_t>{1, 2}), drills.everything.numbers);
    EXPECT_EQ(5u, drills.everything.count);
}

TEST(Schedule, MeasuresEachFieldAndTheWeek) {
    Record record = SmallRecord();
    AddAttempt(&record, 0x11, 1, At(-7, 10, W));  // eight days before day 1: not this week
    Progress progress = SmallBank().MeasureProgress(record, Time(1, 12), 0);
    EXPECT_EQ(5u, progress.all.questions);
    EXPECT_EQ(3u, progress.all.seen);
    EXPECT_EQ(5u, progress.all.answered);
    EXPECT_EQ(1u, progress.all.right);
    ASSERT_EQ(2u, progress.fields.size());
    const FieldProgress& math = progress.fields[0];
    EXPECT_EQ("math", math.field);
    EXPECT_EQ(3u, math.questions);
    EXPECT_EQ(2u, math.seen);
    EXPECT_EQ(3u, math.answered);
    EXPECT_EQ(1u, math.right);
    const FieldProgress& logic = progress.fields[1];
    EXPECT_EQ(2u, logic.seen);
    EXPECT_EQ(3u, logic.answered);
    EXPECT_EQ(0u, logic.right);
    // From day -5 on: the answers of days 0 and 1, and that of day 2 to a
    // question gone from the bank, which is still the learner's work; not
    // the one of day -7.
    EXPECT_EQ(5u, progress.weekAnswered);
    EXPECT_EQ(2u, progress.weekRight);
}

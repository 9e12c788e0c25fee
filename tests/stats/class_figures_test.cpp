// The class's figures against a table worked out by hand: ten learners,
// six questions, every learner's first attempt at each.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "stats/class_figures.h"

using namespace stats;

namespace {

// Question q's row: the items (the first `correct` of them correct), the
// fields, and each learner's first choice, "1" for item 1, "13" for items
// 1 and 3. A learner is right who chose exactly the correct items.
struct HandQuestion {
    int items;
    int correct;
    std::vector<std::string> fields;
    std::vector<std::string> chose;  // learners L1 to L10
};

// Right (R) and wrong (.) at the first attempt, as the choices below give:
//
//        Q1 Q2 Q3 Q4 Q5 Q6  right  score
//   L1    R  R  R  R  .  .    4     2/3
//   L2    R  R  R  R  R  R    6     1
//   L3    R  R  R  .  .  .    3     1/2
//   L4    R  R  R  R  .  .    4     2/3
//   L5    R  R  R  .  .  .    3     1/2
//   L6    R  .  R  .  .  .    2     1/3
//   L7    R  R  R  .  .  R    4     2/3
//   L8    R  .  R  R  .  .    3     1/2
//   L9    R  .  R  .  .  R    3     1/2
//   L10   .  .  R  .  .  R    2     1/3
const std::vector<HandQuestion> HAND_TABLE = {
    {4, 1, {"A"}, {"1", "1", "1", "1", "1", "1", "1", "1", "1", "2"}},
    {5, 2, {"A", "B"}, {"12", "12", "12", "12", "12", "1", "12", "13", "3", "34"}},
    {3, 1, {"B"}, {"1", "1", "1", "1", "1", "1", "1", "1", "1", "1"}},
    {4, 1, {"C"}, {"1", "1", "2", "1", "3", "4", "2", "1", "3", "4"}},
    {4, 1, {"C"}, {"2", "1", "2", "3", "4", "2", "3", "4", "2", "3"}},
    {4, 1, {"C"}, {"2", "1", "2", "2", "3", "4", "1", "3", "1", "1"}},
};
const int LEARNERS = 10;

ClassAnswers HandAnswers() {
    ClassAnswers answers;
    for (int l = 1; l <= LEARNERS; ++l) answers.learners.push_back("L" + std::to_string(l));
    answers.answers.resize(LEARNERS);
    for (std::size_t q = 0; q < HAND_TABLE.size(); ++q) {
        const HandQuestion& hand = HAND_TABLE[q];
        answers.questions.push_back({static_cast<int32_t>(q + 1), hand.items, hand.correct, hand.fields});
        const ItemSet key = static_cast<ItemSet>((1u << hand.correct) - 1);
        for (int l = 0; l < LEARNERS; ++l) {
            LearnerAnswer answer;
            answer.attempts = 1;
            for (char item : hand.chose[l]) answer.firstChose |= static_cast<ItemSet>(1u << (item - '1'));
            answer.firstRight = answer.firstChose == key;
            answers.answers[l].push_back(answer);
        }
    }
    // Practice after the first attempt counts as attempts, never as figures.
    answers.answers[0][0].attempts = 3;
    answers.answers[9][0].attempts = 2;
    return answers;
}

const double TOLERANCE = 1e-12;

// The ranking by score puts L2 first, then L1, L4 and L7 at 2/3 in the
// order given, ..., L6 and L10 last: 27 % of 10 is 3 a group, the upper
// L2, L1, L4 and the lower L9, L6, L10.
TEST(ClassFigures, FormTheUpperAndLowerGroupsByScore) {
    const ClassFigures figures = FigureClass(HandAnswers());
    EXPECT_EQ(3, figures.groupSize);
    const std::string upper = "L1 L2 L4 ", lower = "L6 L9 L10 ";
    std::string gotUpper, gotLower;
    for (const LearnerFigures& learner : figures.learners) {
        if (learner.inUpperGroup) gotUpper += learner.name + " ";
        if (learner.inLowerGroup) gotLower += learner.name + " ";
    }
    EXPECT_EQ(upper, gotUpper);
    EXPECT_EQ(lower, gotLower);
}

// Worked by hand for each question: x the question's score, y the rest of
// the learner's score, the share right of the five other questions, over
// the ten learners. r = Sxy / sqrt(Sxx Syy) with Sxy = sum (x - mean x)(y -
// mean y), and so on; D the share right in the upper group less that in
// the lower one.
TEST(ClassFigures, GiveEachQuestionItsFacilityAndDiscrimination) {
    struct Expected {
        double facility;
        bool hasCorrelation;
        double correlation;
        double upperLower;
        uint64_t attempts;
    };
    const Expected expected[] = {
        // Q1: mean y 1/2; Sxy 1/10, Sxx 9/10, Syy 21/50. D 3/3 - 2/3.
        {0.9, true, (1.0 / 10) / std::sqrt(9.0 / 10 * 21.0 / 50), 1.0 / 3, 13},
        // Q2: mean y 14/25; Sxy 6/25, Sxx 12/5, Syy 38/125. D 3/3 - 0/3.
        {0.6, true, (6.0 / 25) / std::sqrt(12.0 / 5 * 38.0 / 125), 1.0, 10},
        // Q3: all right, Sxx 0: no correlation. D 3/3 - 3/3.
        {1.0, false, 0, 0.0, 10},
        // Q4: mean y 3/5; Sxy 1/5, Sxx 12/5, Syy 8/25. D 3/3 - 0/3.
        {0.4, true, (1.0 / 5) / std::sqrt(12.0 / 5 * 8.0 / 25), 1.0, 10},
        // Q5: mean y 33/50; Sxy 17/50, Sxx 9/10, Syy 81/250. D 1/3 - 0/3.
        {0.1, true, (17.0 / 50) / std::sqrt(9.0 / 10 * 81.0 / 250), 1.0 / 3, 10},
        // Q6: mean y 3/5; Sxy -1/5, Sxx 12/5, Syy 12/25. D 1/3 - 2/3.
        {0.4, true, (-1.0 / 5) / std::sqrt(12.0 / 5 * 12.0 / 25), -1.0 / 3, 10},
    };
    const ClassFigures figures = FigureClass(HandAnswers());
    ASSERT_EQ(6u, figures.questions.size());
    for (std::size_t q = 0; q < 6; ++q) {
        const QuestionFigures& got = figures.questions[q];
        SCOPED_TRACE("Q" + std::to_string(q + 1));
        EXPECT_EQ(10, got.learners);
        EXPECT_EQ(expected[q].attempts, got.attempts);
        ASSERT_TRUE(got.facility.known);
        EXPECT_NEAR(expected[q].facility, got.facility.value, TOLERANCE);
        ASSERT_EQ(expected[q].hasCorrelation, got.itemRestCorrelation.known);
        if (expected[q].hasCorrelation) {
            EXPECT_NEAR(expected[q].correlation, got.itemRestCorrelation.value, TOLERANCE);
        }
        ASSERT_TRUE(got.upperLowerIndex.known);
        EXPECT_NEAR(expected[q].upperLower, got.upperLowerIndex.value, TOLERANCE);
        EXPECT_EQ(3, got.upperLearners);
        EXPECT_EQ(3, got.lowerLearners);
    }
}

// Each item's choices by all, by the upper group (L1, L2, L4) and by the
// lower group (L6, L9, L10), counted from the table's choices.
TEST(ClassFigures, CountEachItemsChoicesByGroup) {
    // {all, upper, lower} for items 1, 2, ...
    const std::vector<std::vector<ItemChoices>> expected = {
        {{9, 3, 2}, {1, 0, 1}, {0, 0, 0}, {0, 0, 0}},
        {{8, 3, 1}, {6, 3, 0}, {3, 0, 2}, {1, 0, 1}, {0, 0, 0}},
        {{10, 3, 3}, {0, 0, 0}, {0, 0, 0}},
        {{4, 3, 0}, {2, 0, 0}, {2, 0, 1}, {2, 0, 2}},
        {{1, 1, 0}, {4, 1, 2}, {3, 1, 1}, {2, 0, 0}},
        {{4, 1, 2}, {3, 2, 0}, {2, 0, 0}, {1, 0, 1}},
    };
    const ClassFigures figures = FigureClass(HandAnswers());
    for (std::size_t q = 0; q < expected.size(); ++q) {
        ASSERT_EQ(expected[q].size(), figures.questions[q].items.size()) << "Q" << q + 1;
        for (std::size_t i = 0; i < expected[q].size(); ++i) {
            const ItemChoices& got = figures.questions[q].items[i];
            EXPECT_EQ(expected[q][i].byAll, got.byAll) << "Q" << q + 1 << " item " << i + 1;
            EXPECT_EQ(expected[q][i].byUpper, got.byUpper) << "Q" << q + 1 << " item " << i + 1;
            EXPECT_EQ(expected[q][i].byLower, got.byLower) << "Q" << q + 1 << " item " << i + 1;
        }
    }
}

std::string FlagsOf(const QuestionFigures& question) {
    static const char* const NAMES[] = {"too-easy", "too-hard", "negative", "low", "never-chosen", "beats-key"};
    std::string flags;
    for (const QuestionFlag& flag : question.flags) {
        flags += std::string(flags.empty() ? "" : " ") + NAMES[flag.kind];
        if (flag.item) flags += ":" + std::to_string(flag.item);
    }
    return flags;
}

// Q1's facility of exactly 0.9 is not over 0.9; Q3's 1.0 is. Q6's key is
// what the upper group chooses less than item 2.
TEST(ClassFigures, FlagEachQuestionWithItsReasons) {
    const std::vector<std::string> expected = {
        "low never-chosen:3 never-chosen:4",
        "never-chosen:5",
        "too-easy never-chosen:2 never-chosen:3",
        "",
        "too-hard",
        "negative beats-key:2",
    };
    const ClassFigures figures = FigureClass(HandAnswers());
    for (std::size_t q = 0; q < expected.size(); ++q)
        EXPECT_EQ(expected[q], FlagsOf(figures.questions[q])) << "Q" << q + 1;
}

// Fields: A holds Q1 and Q2 (15 of 20 right), B Q2 and Q3 (16 of 20), C
// Q4 to Q6 (9 of 30). A learner's weakest fields are those below the
// learner's own score, the worst first.
TEST(ClassFigures, GiveFieldsTheirFacilityAndLearnersTheirWeakestFields) {
    const ClassFigures figures = FigureClass(HandAnswers());
    ASSERT_EQ(3u, figures.fields.size());
    const struct {
        const char* name;
        int questions;
        double facility;
    } fields[] = {{"A", 2, 0.75}, {"B", 2, 0.8}, {"C", 3, 0.3}};
    for (std::size_t f = 0; f < 3; ++f) {
        EXPECT_EQ(fields[f].name, figures.fields[f].name);
        EXPECT_EQ(fields[f].questions, figures.fields[f].questions);
        EXPECT_NEAR(fields[f].facility, figures.fields[f].facility.value, TOLERANCE);
    }
    const struct {
        int right;
        double score;
        std::vector<std::size_t> weakest;
    } learners[] = {
        {4, 2.0 / 3, {2}}, {6, 1.0, {}},     {3, 0.5, {2}}, {4, 2.0 / 3, {2}}, {3, 0.5, {2}},
        {2, 1.0 / 3, {2}}, {4, 2.0 / 3, {2}}, {3, 0.5, {2}}, {3, 0.5, {2}},     {2, 1.0 / 3, {0}},
    };
    for (int l = 0; l < LEARNERS; ++l) {
        const LearnerFigures& got = figures.learners[l];
        EXPECT_EQ(6, got.answered) << got.name;
        EXPECT_EQ(learners[l].right, got.right) << got.name;
        EXPECT_NEAR(learners[l].score, got.score.value, TOLERANCE) << got.name;
        EXPECT_EQ(learners[l].weakest, got.weakestFields) << got.name;
    }
}

// A learner who answered one question has no rest of a score to correlate;
// a question nobody answered has no figures; a class of one has no groups.
TEST(ClassFigures, LeaveOutWhatTooFewAnswersCannotTell) {
    ClassAnswers answers;
    answers.questions = {{1, 2, 1, {}}, {2, 2, 1, {}}};
    answers.learners = {"only"};
    answers.answers = {{LearnerAnswer{1, true, 1}, LearnerAnswer{}}};
    const ClassFigures figures = FigureClass(answers);
    EXPECT_EQ(0, figures.groupSize);
    EXPECT_TRUE(figures.questions[0].facility.known);
    EXPECT_FALSE(figures.questions[0].itemRestCorrelation.known);
    EXPECT_FALSE(figures.questions[0].upperLowerIndex.known);
    EXPECT_EQ(0, figures.questions[1].learners);
    EXPECT_FALSE(figures.questions[1].facility.known);
    EXPECT_TRUE(figures.questions[1].flags.empty());
}

}  // namespace

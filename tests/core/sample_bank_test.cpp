// The sample bank that new users drill first must be whole: every question
// loads, and every picture of the set is asked about. As teaching material
// it has a wrong item in every question: one without is won by selecting
// everything.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "drill/drill_state.h"
#include "drill/question.h"
#include "drill/random.h"
#include "picture/picture_set.h"
#include "tests/support/test_paths.h"

using namespace bank;

namespace {

TEST(SampleBank, EveryQuestionLoadsAndEveryPictureIsUsed) {
    BankFile bank;
    const std::string sampleBank = PathFromEnvironment("MORIVANE_SAMPLE_BANK");
    ASSERT_EQ(1, OpenBank(&bank, sampleBank.c_str())) << sampleBank;
    const int32_t questionCount = CountQuestions(&bank);
    EXPECT_GE(questionCount, 40);
    EXPECT_LE(questionCount, MAX_QUESTIONS);

    std::set<std::string> picturesUsed;
    std::set<int32_t> itemCounts;
    bool noneCorrect = false, oneCorrect = false, severalCorrect = false;
    for (int32_t number = 1; number <= questionCount; ++number) {
        LoadedQuestion question;
        char pictureName[PICTURE_NAME_SIZE] = "";
        SeedRandom(static_cast<uint32_t>(number));
        ASSERT_EQ(QUESTION_LOADED, LoadQuestion(number, &bank, pictureName, &question))
            << "question " << number;
        if (question.kind == PICTURE_QUESTION) {
            EXPECT_TRUE(picturesUsed.insert(pictureName).second)
                << "question " << number << ": " << pictureName << " is asked about twice";
        }
        itemCounts.insert(question.itemCount);
        EXPECT_LT(question.correctCount, question.itemCount)
            << "question " << number << " has no wrong item";
        noneCorrect |= question.correctCount == 0;
        oneCorrect |= question.correctCount == 1;
        severalCorrect |= question.correctCount > 1 && question.correctCount < question.itemCount;
    }
    CloseBank(&bank);

    std::set<std::string> pictureSet;
    for (const PictureEntry& picture : PICTURE_SET) pictureSet.insert(picture.name);
    EXPECT_EQ(pictureSet, picturesUsed);
    EXPECT_TRUE(noneCorrect && oneCorrect && severalCorrect)
        << "the sample should show every kind of answer";
    EXPECT_EQ(2, *itemCounts.begin());
    EXPECT_EQ(10, *itemCounts.rbegin());
}

}  // namespace

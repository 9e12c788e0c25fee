// The lines that the question box takes for a text, against a table worked
// out by hand; the window tests hold the same texts against the real box.
#include <gtest/gtest.h>

#include "bank/question_box.h"
#include "bank/shown_question.h"
#include "tests/core/question_box_cases.h"

using namespace bank;

namespace {

std::string Composed(const std::string& text) {
    char composed[QUESTION_TEXT_SIZE];
    ComposeQuestionText(7, (text + "\n").c_str(), composed);
    return composed;
}

// The bytes of the first characters of a code page 932 text.
std::size_t BytesOfCharacters(const std::string& text, int characters) {
    std::size_t at = 0;
    for (int i = 0; i < characters; ++i) at += static_cast<unsigned char>(text[at]) >= 0x81 &&
                                                       static_cast<unsigned char>(text[at]) != 0xB1 &&
                                                       text[at] != '\r' ? 2 : 1;
    return at;
}

TEST(QuestionBox, ShowsTheNumbersLineAndFourMore) {
    EXPECT_EQ(683, QUESTION_BOX_TEXT_WIDTH);
    EXPECT_EQ(93, QUESTION_BOX_TEXT_HEIGHT);
    EXPECT_EQ(5, QUESTION_BOX_LINES);
}

TEST(QuestionBox, BreaksTextsAsTheTableSays) {
    const std::size_t labelLine = std::string("\x96\xE2\x91\xE8\x94\xD4\x8D\x86" "007\n").size();
    for (const BoxCase& c : BoxCases()) {
        const std::string composed = Composed(c.text);
        const BoxFit fit = FitQuestionBox(composed);
        EXPECT_EQ(c.linesNeeded, fit.linesNeeded) << c.name;
        EXPECT_EQ(c.hiddenAfterCharacters < 0, fit.Fits()) << c.name;
        if (c.hiddenAfterCharacters >= 0)
            EXPECT_EQ(labelLine + BytesOfCharacters(c.text, c.hiddenAfterCharacters), fit.hiddenFrom) << c.name;
        else
            EXPECT_EQ(composed.size(), fit.hiddenFrom) << c.name;
    }
}

TEST(QuestionBox, NamesTheStartOfWhatItHides) {
    const std::string a = "\x82\xA0", i = "\x82\xA2";
    const std::string composed = Composed(Repeated(a, 4 * 42) + Repeated(i, 20));
    EXPECT_EQ(Repeated(i, 10), HiddenTextStart(composed, FitQuestionBox(composed)));
    const std::string shortHidden = Composed(Repeated(a, 4 * 42) + i + "\rz");
    EXPECT_EQ(i, HiddenTextStart(shortHidden, FitQuestionBox(shortHidden)));
}

}  // namespace

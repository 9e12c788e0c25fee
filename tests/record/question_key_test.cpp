// A question's key: the same for a question that a bank's edit left as it
// was, another for one whose text, items or answer changed. The keys
// expected are FNV-1a as the record format's page spells it, worked out
// apart from this code.
#include <gtest/gtest.h>

#include <string>

#include "bank/bank_file.h"
#include "bank/bank_walk.h"
#include "bank/drill_view.h"
#include "record/question_key.h"
#include "record/record.h"

using namespace record;

namespace {

// The key of every question the drill asks for, in their order; "refused"
// for one it does not show.
std::vector<std::string> Keys(const std::string& bytes) {
    bank::BankFile file;
    bank::AttachBankBytes(&file, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    bank::DrillView view;
    bank::WalkBank(&file, {&view});
    bank::CloseBank(&file);
    std::vector<std::string> keys;
    for (int32_t number = 1; number <= view.AskedCount(); ++number) {
        const bank::QuestionVerdict& verdict = view.Verdict(number);
        keys.push_back(verdict.Shown() ? KeyText(QuestionKey(verdict)) : "refused");
    }
    return keys;
}

const char* const BANK =
    "#1,3,1 math\r\nWhat is 1+1?\r\n2\r\n3,4\r\nTwo, of course.\r\n\r\n"
    "#2,2,1 logic\r\nTrue or false?\r\ntrue\r\nfalse\r\n"
    "$3,3,1,PIC1 geometry\r\nLook at the picture.\r\nA\r\nB,C\r\n";
const char* const ONE_PLUS_ONE = "8b3d4c8d6ff69473";
const char* const TRUE_OR_FALSE = "268fdaa6abbda31e";
const char* const PICTURE = "a210b54b4d6b40b6";

}  // namespace

TEST(QuestionKey, IsFnv1aOverThePictureTheTextAndTheItems) {
    EXPECT_EQ((std::vector<std::string>{ONE_PLUS_ONE, TRUE_OR_FALSE, PICTURE}), Keys(BANK));
}

TEST(QuestionKey, StaysWhenTheBankIsRenumberedRetaggedOrItsExplanationsEdited) {
    const char* const edited =
        "#1,2,1 logic,first\nTrue or false?\ntrue\nfalse\nA new explanation.\n"
        "$2,3,1,PIC1\nLook at the picture.\nA\nB,C\n"
        "#3,3,1 arithmetic\nWhat is 1+1?\n2\n3,4\n";
    EXPECT_EQ((std::vector<std::string>{TRUE_OR_FALSE, PICTURE, ONE_PLUS_ONE}), Keys(edited));
}

TEST(QuestionKey, ChangesWithAnItemTheAnswerThePictureOrTheText) {
    const struct {
        const char* what;
        const char* bank;
        const char* key;
    } cases[] = {
        {"an item", "#1,3,1\nWhat is 1+1?\n2\n3,5\n", "8b39ea8d6ff3b816"},
        {"the answer", "#1,3,1\nWhat is 1+1?\n3\n2,4\n", "bd34a212ca5d3631"},
        {"the text in Shift-JIS", "#1,2,1\n\x82\x51\x90\x69\x90\x94\n11.25\n11.01\n", "f2ccc230d8ebe6ca"},
    };
    for (const auto& c : cases) EXPECT_EQ(std::vector<std::string>{c.key}, Keys(c.bank)) << c.what;
    EXPECT_NE(Keys("$1,3,1,PIC2\nLook at the picture.\nA\nB,C\n"), Keys("$1,3,1,PIC1\nLook at the picture.\nA\nB,C\n"));
    EXPECT_NE(Keys("#1,3,1\nLook at the picture.\nA\nB,C\n"), Keys("$1,3,1,PIC1\nLook at the picture.\nA\nB,C\n"));
}

TEST(QuestionKey, IsWrittenAsSixteenLowercaseDigitsAndReadOnlySo) {
    EXPECT_EQ("00000000000000ff", KeyText(0xff));
    uint64_t key = 0;
    EXPECT_TRUE(KeyFromText("fedcba9876543210", &key));
    EXPECT_EQ(0xfedcba9876543210ull, key);
    for (const char* text : {"FEDCBA9876543210", "fedcba987654321", "fedcba98765432100", "fedcba987654321g", ""})
        EXPECT_FALSE(KeyFromText(text, &key)) << text;
}

// The record writer at the bank's limits, against hand-written bank bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/record_encoding.h"
#include "tests/exchange/test_drafts.h"

using namespace bank;
using namespace exchange;

namespace {

// The bank of one question, or "" when it is refused; the messages found go
// to messages.
std::string BankOf(const DraftQuestion& question, std::vector<ExchangeMessage>* messages = nullptr,
                   bool strict = false) {
    // The findings live only for this call, and callers get just their message codes, so a test
    // that needs a finding's arguments must call EncodeBankRecord itself.
    Findings findings;
    RecordBytes record;
    bool written = EncodeBankRecord(question, {strict, false}, &record, &findings);
    // The messages are copied whether or not the question is written, since a warning comes with a
    // written record. They are appended and the vector is never cleared here, so a caller that
    // reuses one must empty it first.
    if (messages) {
        for (const Finding& finding : findings) messages->push_back(finding.message);
    }
    // The bank holds this single record, which is why every expected header line in these tests
    // carries question number 1.
    return written ? WriteBankRecords({record}) : "";
}

// Each limit is tried from both sides: an item of 99 bytes and a text of 1011 are written, and one
// byte more of either is refused.
TEST(BankRecord, ItemsAndTextsUpToTheirLimits) {
    // The drill shows "問題番号999" and a line feed, 12 bytes, before the
    // text in a buffer of 1023 bytes.
    const std::string item99(99, 'i'), text1011(1011, 't');
    // The right items stand on the line after the text and the wrong ones on the next. No messages
    // are asked for here, so this checks the bytes alone.
    EXPECT_EQ(BankOf(Question(text1011, {Item(item99, true), Item("b", false)})),
              "#1,2,1\r\n" + text1011 + "\r\n" + item99 + "\r\nb\r\n");
    std::vector<ExchangeMessage> messages;
    EXPECT_EQ(BankOf(Question("q", {Item(item99 + "i", true)}), &messages), "");
    EXPECT_EQ(messages, std::vector<ExchangeMessage>{EXCHANGE_ITEM_TOO_LONG});
    // Without this the code of the item refused above would still be in the vector, and the next
    // comparison would see two messages.
    messages.clear();
    EXPECT_EQ(BankOf(Question(text1011 + "t", {Item("a", true)}), &messages), "");
    EXPECT_EQ(messages, std::vector<ExchangeMessage>{EXCHANGE_TEXT_TOO_LONG});
    // Two bytes a character in Shift-JIS: 50 of them are 100 bytes.
    std::string kana;
    // Fifty characters would pass a limit of 99 counted in characters, so the refusal shows that
    // the limit is one of bytes.
    for (int i = 0; i < 50; ++i) kana += "あ";
    messages.clear();
    EXPECT_EQ(BankOf(Question("q", {Item(kana, true)}), &messages), "");
    EXPECT_EQ(messages, std::vector<ExchangeMessage>{EXCHANGE_ITEM_TOO_LONG});
}

// The header line of question 999 must be one line of the reader, its line
// feed included: "#999", ",1,1", a blank and the tag's 1013 bytes are 1022.
TEST(BankRecord, TagsUpToTheLineOfTheLargestQuestionNumber) {
    DraftQuestion question = Question("q", {Item("a", true)});
    question.tags = {std::string(1013, 'x')};
    // The question's own header is shorter than the one the limit is reckoned for: "#1,1,1 " is 7
    // bytes, and 1013 more make 1020.
    EXPECT_EQ(BankOf(question), "#1,1,1 " + question.tags[0] + "\r\nq\r\na\r\n");
    // With 1014 bytes the header of question 1 would still be only 1021 bytes long, yet the tag is
    // refused. The limit does not depend on the number that the question gets in this bank.
    question.tags[0] += "x";
    std::vector<ExchangeMessage> messages;
    EXPECT_EQ(BankOf(question, &messages), "");
    EXPECT_EQ(messages, std::vector<ExchangeMessage>{EXCHANGE_TAGS_TOO_LONG});
}

TEST(BankRecord, TheTenthItemOfALineStandsWithoutABlank) {
    std::vector<DraftItem> items;
    // All ten items are right, so they share one line and the last of them is the tenth. It is the
    // only one with a blank inside.
    for (const char* text : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j k"}) items.push_back(Item(text, true));
    // The writer keeps the question by changing places: "j k" moves to the ninth place and "i",
    // which has no blank, takes the tenth.
    EXPECT_EQ(BankOf(Question("q", items)), "#1,10,10\r\nq\r\na,b,c,d,e,f,g,h,j k,i\r\n");
    // Now every item holds a blank, as "a x" does, so no exchange can put one without a blank in
    // the tenth place and the question is refused.
    for (DraftItem& item : items) item.text += " x";
    std::vector<ExchangeMessage> messages;
    EXPECT_EQ(BankOf(Question("q", items), &messages), "");
    EXPECT_EQ(messages, std::vector<ExchangeMessage>{EXCHANGE_TENTH_ITEM_BLANK});
    // Nine on a line are read whole, blanks and all.
    items.pop_back();
    // Twelve bytes reach just past the header and the text to the first item's first letter. A
    // refused question would give an empty string here and fail the comparison.
    EXPECT_EQ(BankOf(Question("q", items)).substr(0, 12), "#1,9,9\r\nq\r\na");
}

// Each question has one fault and is otherwise fit to be written, because the whole list of
// messages is compared: a second finding would fail the case as surely as a wrong one.
TEST(BankRecord, RefusesWhatTheBankCannotHold) {
    struct Case {
        const char* what;
        DraftQuestion question;
        ExchangeMessage message;
    };
    // One right item and ten wrong ones: neither line holds more than ten, so the refusal comes
    // from the count of both together.
    std::vector<DraftItem> eleven;
    for (int i = 0; i < 11; ++i) eleven.push_back(Item(std::to_string(i), i == 0));
    DraftQuestion badPicture = Question("q", {Item("a", true)});
    badPicture.picture = "PIPE";
    // A sign is refused only where it would begin a line of the bank: at the text, the first right
    // item or the first wrong one. The writer does not reorder items to avoid this, though "c"
    // could have gone before "#b". The full-width blank, E3 80 80, counts as a blank, so a text or
    // an item made only of such blanks is empty. The item with a zero byte is given its length, 3,
    // because a plain literal would end at that byte.
    const Case cases[] = {
        {"eleven items", Question("q", eleven), EXCHANGE_TOO_MANY_ITEMS},
        {"no item", Question("q", {}), EXCHANGE_NO_ITEMS},
        {"no text", Question(" \xE3\x80\x80 ", {Item("a", true)}), EXCHANGE_NO_QUESTION_TEXT},
        {"item of blanks", Question("q", {Item("a", true), Item(" \xE3\x80\x80", false)}), EXCHANGE_EMPTY_ITEM},
        {"text begins with #", Question("#q", {Item("a", true)}), EXCHANGE_TEXT_STARTS_WITH_SIGN},
        {"first item begins with $", Question("q", {Item("$a", true), Item("b", true)}),
         EXCHANGE_ITEM_STARTS_WITH_SIGN},
        {"first wrong item begins with #", Question("q", {Item("a", true), Item("#b", false), Item("c", false)}),
         EXCHANGE_ITEM_STARTS_WITH_SIGN},
        {"0x1A ends a bank", Question("q\x1A", {Item("a", true)}), EXCHANGE_CONTROL_CHARACTER},
        {"zero byte", Question("q", {Item(std::string("a\0b", 3), true)}), EXCHANGE_CONTROL_CHARACTER},
        {"emoji", Question("q \xF0\x9F\x98\x80", {Item("a", true)}), EXCHANGE_NOT_IN_CP932},
        {"replacement of an unreadable byte", Question("q\xEF\xBF\xBD", {Item("a", true)}),
         EXCHANGE_UNREADABLE_BYTE},
        {"unknown picture", badPicture, EXCHANGE_UNKNOWN_PICTURE},
    };
    for (const Case& c : cases) {
        std::vector<ExchangeMessage> messages;
        EXPECT_EQ(BankOf(c.question, &messages), "") << c.what;
        EXPECT_EQ(messages, std::vector<ExchangeMessage>{c.message}) << c.what;
    }
}

// The bank's lines hold 1022 bytes; the drill never shows the explanation,
// so a longer line of it is broken at a sentence's end rather than refused.
TEST(BankRecord, BreaksALongExplanationLineAtASentenceEnd) {
    // The input is UTF-8 and the expected bank is code page 932, so each character is kept in both
    // forms: three bytes going in and two coming out.
    const std::string fullStop = "\xE3\x80\x82", fullStopBytes = "\x81\x42";  // 。
    const std::string kana = "\xE3\x81\x82", kanaBytes = "\x82\xA0";         // あ
    // In code page 932 these 600 characters are 1200 bytes, too long for a line. 1022 / 2 = 511
    // characters fill the first line, and 600 - 511 = 89 are left for the second, which is 2 * 89
    // = 178 bytes.
    std::string kanaLine;
    for (int i = 0; i < 600; ++i) kanaLine += kana;
    std::string kanaBytesLine;
    for (int i = 0; i < 511; ++i) kanaBytesLine += kanaBytes;
    // In the first case the blank after the period is dropped at the break, so the second line
    // begins with "b". In the second case the stops end at bytes 502 and 904, and both fit in
    // 1022, so the later one is taken. The last case is exactly 1022 bytes long and stays whole.
    const struct {
        const char* what;
        std::string line;  // UTF-8
        std::vector<std::string> notes;  // code page 932
    } cases[] = {
        {"at a period and a blank", std::string(700, 'a') + ". " + std::string(700, 'b') + ".",
         {std::string(700, 'a') + ".", std::string(700, 'b') + "."}},
        {"at the last full stop that fits", std::string(500, 'a') + fullStop + std::string(400, 'b') + fullStop +
                                                 std::string(300, 'c'),
         {std::string(500, 'a') + fullStopBytes + std::string(400, 'b') + fullStopBytes, std::string(300, 'c')}},
        {"with no sentence end, after the last whole character", kanaLine,
         {kanaBytesLine, std::string(kanaBytesLine, 0, 2 * 89)}},
        {"a line that fits as it is", std::string(1022, 'a'), {std::string(1022, 'a')}},
    };
    for (const auto& c : cases) {
        DraftQuestion question = Question("q", {Item("a", true)});
        question.explanation = {c.line};
        std::vector<ExchangeMessage> messages;
        std::string expected = "#1,1,1\r\nq\r\na\r\n";
        for (const std::string& note : c.notes) expected += note + "\r\n";
        EXPECT_EQ(BankOf(question, &messages), expected) << c.what;
        // More than one expected line means that the explanation was broken, which is told once. A
        // line that fits must give no message at all.
        EXPECT_EQ(messages, c.notes.size() > 1 ? std::vector<ExchangeMessage>{EXCHANGE_EXPLANATION_LINE_BROKEN}
                                               : std::vector<ExchangeMessage>{})
            << c.what;
    }
}

// An error names a character as a warning does: by its code point and
// Unicode's name, which a report in code page 932 can show.
TEST(BankRecord, ACharacterIsNamedInAnErrorAsInAWarning) {
    // The letter é is tried in strict mode only, because otherwise it would be written as its
    // close form "e" and there would be no error to name it.
    const struct {
        const char* text;
        bool strict;
        const char* named;
    } cases[] = {
        {"q \xF0\x9F\x98\x80", false, "U+1F600 GRINNING FACE"},
        {"caf\xC3\xA9", true, "U+00E9 LATIN SMALL LETTER E WITH ACUTE"},
        {"\xD7\x90", false, "U+05D0 HEBREW LETTER ALEF"},
        // Unicode names a kanji by its code point alone.
        {"\xE5\x9B\x8A", false, "U+56CA"},
    };
    for (const auto& c : cases) {
        bank::RecordBytes record;
        Findings findings;
        // This goes past BankOf because the character's name stands in the finding's arguments,
        // which BankOf does not hand on.
        EXPECT_FALSE(EncodeBankRecord(Question(c.text, {Item("a", true)}), {c.strict, true}, &record, &findings));
        // An ASSERT and not an EXPECT, since the lines below index the first finding and would
        // read past the end of an empty list.
        ASSERT_EQ(findings.size(), 1u) << c.text;
        EXPECT_EQ(findings[0].message, EXCHANGE_NOT_IN_CP932) << c.text;
        ASSERT_EQ(findings[0].arguments.size(), 1u) << c.text;
        EXPECT_EQ(findings[0].arguments[0].value, c.named) << c.text;
    }
}

// Items written with their labels keep them when the drill shuffles them:
// a warning says so, and the items are written as they are.
TEST(BankRecord, ItemsWithTheirLabelsAreWarnedOf) {
    // The warning needs a label on every item, in order from the first, with text after it. A
    // letter needs its full stop, because "a cat" begins with a word, while kana with only a blank
    // after it already counts.
    const struct {
        const char* what;
        std::vector<std::string> items;
        bool warned;
    } cases[] = {
        {"kana and a blank", {"\xE3\x82\xA2 \xE5\x8F\xAF\xE7\x94\xA8\xE6\x80\xA7", "\xE3\x82\xA4 x",
                              "\xE3\x82\xA6\xE3\x80\x80y"}, true},
        {"letters and a full stop", {"A. one", "B. two", "C. three"}, true},
        {"circled numbers", {"\xE2\x91\xA0 one", "\xE2\x91\xA1 two"}, true},
        {"letters and a blank are words", {"a cat", "b x"}, false},
        {"labels out of order", {"B. one", "A. two"}, false},
        {"one item without its label", {"A. one", "two"}, false},
        {"a label alone is the item", {"A", "B"}, false},
    };
    for (const auto& c : cases) {
        std::vector<DraftItem> items;
        // The list is still empty at the first item only, so that one is right and the others are
        // wrong.
        for (const std::string& text : c.items) items.push_back(Item(text, items.empty()));
        std::vector<ExchangeMessage> messages;
        // The bank must not be empty in any case, warned or not: labels never cause a refusal.
        EXPECT_NE(BankOf(Question("q", items), &messages), "") << c.what;
        EXPECT_EQ(messages, c.warned ? std::vector<ExchangeMessage>{EXCHANGE_ITEMS_LABELLED}
                                     : std::vector<ExchangeMessage>{})
            << c.what;
    }
}

TEST(BankRecord, WritesWhatTheDrillShowsAsTheAuthorMeantIt) {
    // "#c" is the second wrong item, so it stands inside a line after "d," and its sign does no
    // harm there.
    DraftQuestion question = Question(" q\twith tab ", {Item(" a,b ", true), Item("d", false), Item("#c", false)});
    question.tags = {"t1", "t2"};
    question.picture = "mm1";
    question.explanation = {"why", "", "more"};
    std::vector<ExchangeMessage> messages;
    // The picture turns the header's sign into "$" and adds its name in capitals. Blanks around
    // the text and the items go, but the tab inside stays. A comma would divide the item in two,
    // so it becomes the full-width one, 81 43. The empty explanation line is kept.
    EXPECT_EQ(BankOf(question, &messages),
              "$1,3,1,MM1 t1 t2\r\nq\twith tab\r\na\x81\x43" "b\r\nd,#c\r\nwhy\r\n\r\nmore\r\n");
    // Only the item's trimming is told; the text lost its outer blanks without a message.
    EXPECT_EQ(messages, (std::vector<ExchangeMessage>{EXCHANGE_ITEM_TRIMMED, EXCHANGE_COMMA_IN_ITEM}));
    messages.clear();
    // Strict mode changes the comma's finding from a warning to a refusal. The trimming is still
    // reported before it.
    EXPECT_EQ(BankOf(question, &messages, true), "");
    EXPECT_EQ(messages, (std::vector<ExchangeMessage>{EXCHANGE_ITEM_TRIMMED, EXCHANGE_COMMA_IN_ITEM_REFUSED}));
}

// One question text and what the writer makes of it. The messages are compared in full, so their
// number tells how often a character was reported.
struct LetterCase {
    const char* what;
    std::string text;  // of the question, UTF-8
    bool strict;
    std::string written;  // code page 932; "" when refused
    std::vector<ExchangeMessage> messages;
};

// What code page 932 lacks is written in its close form, once told for each
// character of a question; strict, or without a close form, it is refused.
TEST(BankRecord, LettersThatShiftJisLacksInTheirCloseForm) {
    // In the first case é occurs three times and è once, which gives two messages. Combining marks
    // are composed before the lookup: "e" with an acute becomes é and then "e" with one message,
    // while か with its voiced mark becomes a character that the code page holds and gives none.
    // Some literals are split in two because a hex escape would otherwise take a following digit
    // or a letter from a to f as its own.
    const LetterCase cases[] = {
        {"é and è as e, the second é not told again", "Li\xC3\xA8ge caf\xC3\xA9 \xC3\xA9t\xC3\xA9", false,
         "Liege cafe ete", {EXCHANGE_CLOSE_FORM, EXCHANGE_CLOSE_FORM}},
        {"ü as u", "M\xC3\xBCnchen", false, "Munchen", {EXCHANGE_CLOSE_FORM}},
        {"en dash as the full-width minus", "1\xE2\x80\x93" "2", false, "1\x81\x7C" "2", {EXCHANGE_CLOSE_FORM}},
        {"bullet as the middle dot", "\xE2\x80\xA2 a", false, "\x81\x45 a", {EXCHANGE_CLOSE_FORM}},
        {"copyright sign as (c)", "\xC2\xA9 2024", false, "(c) 2024", {EXCHANGE_CLOSE_FORM}},
        {"micro sign as Greek mu", "5 \xC2\xB5m", false, "5 \x83\xCAm", {EXCHANGE_CLOSE_FORM}},
        {"one half as 1/2", "\xC2\xBD", false, "1/2", {EXCHANGE_CLOSE_FORM}},
        {"the forms of other input methods need none", "\xE3\x80\x9C\xE2\x88\x92", false, "\x81\x60\x81\x7C", {}},
        {"strict refuses", "caf\xC3\xA9", true, "", {EXCHANGE_NOT_IN_CP932}},
        {"an emoji has no close form", "q \xF0\x9F\x98\x80", false, "", {EXCHANGE_NOT_IN_CP932}},
        {"a spacing ring above is no letter", "q \xCB\x9A", false, "", {EXCHANGE_NOT_IN_CP932}},
        {"Spanish inverted marks as ? and !", "\xC2\xBFQu\xC3\xA9? \xC2\xA1S\xC3\xAD!", false, "?Que? !Si!",
         {EXCHANGE_CLOSE_FORM, EXCHANGE_CLOSE_FORM, EXCHANGE_CLOSE_FORM, EXCHANGE_CLOSE_FORM}},
        {"a middle dot as the Japanese one", "kg\xC2\xB7m", false, "kg\x81\x45m", {EXCHANGE_CLOSE_FORM}},
        {"a zero-width space and a soft hyphen left out", "a\xE2\x80\x8B" "b\xC2\xAD" "c", false, "abc",
         {EXCHANGE_INVISIBLE_LEFT_OUT, EXCHANGE_INVISIBLE_LEFT_OUT}},
        {"e and a combining acute composed to é, then its close form", "cafe\xCC\x81", false, "cafe",
         {EXCHANGE_CLOSE_FORM}},
        {"か and a combining voiced mark composed to が, which code page 932 holds", "\xE3\x81\x8B\xE3\x82\x99",
         false, "\x82\xAA", {}},
        {"kanji as the variants that code page 932 holds: 頰 剝 𠮟 塡",
         "\xE9\xA0\xB0\xE5\x89\x9D\xF0\xA0\xAE\x9F\xE5\xA1\xA1", false, "\x96\x6A\x94\x8D\x8E\xB6\x93\x55",
         {EXCHANGE_KANJI_VARIANT, EXCHANGE_KANJI_VARIANT, EXCHANGE_KANJI_VARIANT, EXCHANGE_KANJI_VARIANT}},
        {"a kanji variant is refused when strict", "\xE9\xA0\xB0", true, "", {EXCHANGE_NOT_IN_CP932}},
    };
    for (const LetterCase& c : cases) {
        std::vector<ExchangeMessage> messages;
        const std::string bank = BankOf(Question(c.text, {Item("a", true)}), &messages, c.strict);
        // An empty expected text stands for a refusal, so the whole bank is then expected to be
        // empty, not a header with a blank text.
        EXPECT_EQ(bank, c.written.empty() ? "" : "#1,1,1\r\n" + c.written + "\r\na\r\n") << c.what;
        EXPECT_EQ(messages, c.messages) << c.what;
    }
    // In an item, a tag and an explanation alike.
    DraftQuestion question = Question("q", {Item("\xC3\xA9", true)});
    question.tags = {"Li\xC3\xA8ge"};
    question.explanation = {"na\xC3\xAFve"};
    EXPECT_EQ(BankOf(question), "#1,1,1 Liege\r\nq\r\ne\r\nnaive\r\n");
}

// An explanation line that would read as a header line begins with the
// full-width sign, and the question is kept.
TEST(BankRecord, AnExplanationLineNeverBeginsWithASign) {
    DraftQuestion question = Question("q", {Item("a", true)});
    // The third line begins with a blank, so its sign is not the first character. It is written
    // unchanged, and the blank is not trimmed away.
    question.explanation = {"#: # is a control character.", "$2 would be a header", " #kept as it is"};
    std::vector<ExchangeMessage> messages;
    EXPECT_EQ(BankOf(question, &messages),
              "#1,1,1\r\nq\r\na\r\n\x81\x94: # is a control character.\r\n\x81\x90" "2 would be a header\r\n"
              " #kept as it is\r\n");
    // The two changed lines give a message each and the third gives none. A question's text
    // beginning with such a sign is refused instead.
    EXPECT_EQ(messages, (std::vector<ExchangeMessage>{EXCHANGE_EXPLANATION_STARTS_WITH_SIGN,
                                                      EXCHANGE_EXPLANATION_STARTS_WITH_SIGN}));
}

}  // namespace

// The record writer at the bank's limits, and the readers' finer rules, each
// against hand-written bank bytes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "exchange/csv/csv_answers.h"
#include "exchange/csv/csv_columns.h"
#include "exchange/csv/csv_format.h"
#include "exchange/exchange_format.h"
#include "exchange/gift/gift_format.h"
#include "exchange/import_bank.h"
#include "exchange/record_encoding.h"
#include "exchange/text/html_text.h"
#include "exchange/text/input_text.h"
#include "text/cp932.h"

using namespace bank;
using namespace exchange;

namespace {

DraftItem Item(const std::string& text, bool correct) { return {text, correct, 0}; }

DraftQuestion Question(const std::string& text, std::vector<DraftItem> items) {
    // The braces set every member to its empty value, so a draft has no picture, tags or
    // explanation until a test adds them.
    DraftQuestion question{};
    question.text = text;
    question.items = std::move(items);
    return question;
}

// The bank of one question, or "" when it is refused; the messages found go
// to messages.
std::string BankOf(const DraftQuestion& question, std::vector<ExchangeMessage>* messages = nullptr,
                   bool strict = false) {
    // Findings are not the same as refusal: a record can be written and still have some, such as a
    // trimmed item. The return value of EncodeBankRecord tells whether there is a record to write.
    Findings findings;
    RecordBytes record;
    bool written = EncodeBankRecord(question, {strict, false}, &record, &findings);
    // Messages are added behind those already in the vector, so a test that calls this twice with
    // one vector has to clear it in between.
    if (messages) {
        for (const Finding& finding : findings) messages->push_back(finding.message);
    }
    return written ? WriteBankRecords({record}) : "";
}

TEST(BankRecord, ItemsAndTextsUpToTheirLimits) {
    // The drill shows "問題番号999" and a line feed, 12 bytes, before the
    // text in a buffer of 1023 bytes.
    const std::string item99(99, 'i'), text1011(1011, 't');
    EXPECT_EQ(BankOf(Question(text1011, {Item(item99, true), Item("b", false)})),
              "#1,2,1\r\n" + text1011 + "\r\n" + item99 + "\r\nb\r\n");
    std::vector<ExchangeMessage> messages;
    // One byte past the limit, 100 instead of 99, refuses the whole question; the item is not cut.
    EXPECT_EQ(BankOf(Question("q", {Item(item99 + "i", true)}), &messages), "");
    EXPECT_EQ(messages, std::vector<ExchangeMessage>{EXCHANGE_ITEM_TOO_LONG});
    messages.clear();
    EXPECT_EQ(BankOf(Question(text1011 + "t", {Item("a", true)}), &messages), "");
    EXPECT_EQ(messages, std::vector<ExchangeMessage>{EXCHANGE_TEXT_TOO_LONG});
    // Two bytes a character in Shift-JIS: 50 of them are 100 bytes.
    std::string kana;
    // In UTF-8 these 50 characters are 150 bytes. The limit counts the bytes that are written, so
    // 49 of them, 98 bytes, would be under it and 50 are over.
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
    // Here the number is 1 and the line is two bytes shorter than it would be at 999.
    // EncodeBankRecord is given no number, so it has to measure every header as if it were the
    // longest.
    EXPECT_EQ(BankOf(question), "#1,1,1 " + question.tags[0] + "\r\nq\r\na\r\n");
    question.tags[0] += "x";
    std::vector<ExchangeMessage> messages;
    EXPECT_EQ(BankOf(question, &messages), "");
    EXPECT_EQ(messages, std::vector<ExchangeMessage>{EXCHANGE_TAGS_TOO_LONG});
}

TEST(BankRecord, TheTenthItemOfALineStandsWithoutABlank) {
    std::vector<DraftItem> items;
    // All ten are correct and so share one line. The tenth, j k, holds a blank and may not stand
    // last, so it changes places with i: the line ends with j k,i.
    for (const char* text : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j k"}) items.push_back(Item(text, true));
    EXPECT_EQ(BankOf(Question("q", items)), "#1,10,10\r\nq\r\na,b,c,d,e,f,g,h,j k,i\r\n");
    // Now each item holds a blank, so no change of order can put one without a blank in the tenth
    // place, and the question is refused.
    for (DraftItem& item : items) item.text += " x";
    std::vector<ExchangeMessage> messages;
    EXPECT_EQ(BankOf(Question("q", items), &messages), "");
    EXPECT_EQ(messages, std::vector<ExchangeMessage>{EXCHANGE_TENTH_ITEM_BLANK});
    // Nine on a line are read whole, blanks and all.
    items.pop_back();
    // The first 12 bytes reach to the first letter of the items' line: 8 for the header and its
    // line end, 3 for q and its line end, and the a. That is enough to show that the question was
    // written.
    EXPECT_EQ(BankOf(Question("q", items)).substr(0, 12), "#1,9,9\r\nq\r\na");
}

TEST(BankRecord, RefusesWhatTheBankCannotHold) {
    // Each row breaks one rule and keeps the others, so exactly one message must come back. A
    // second message would mean that one fault is told twice.
    struct Case {
        const char* what;
        DraftQuestion question;
        ExchangeMessage message;
    };
    std::vector<DraftItem> eleven;
    for (int i = 0; i < 11; ++i) eleven.push_back(Item(std::to_string(i), i == 0));
    DraftQuestion longExplanation = Question("q", {Item("a", true)});
    // One byte more than the 1022 that a header line may have before its line feed.
    longExplanation.explanation = {std::string(1023, 'e')};
    DraftQuestion badPicture = Question("q", {Item("a", true)});
    badPicture.picture = "PIPE";
    // A sign matters where it would begin a line of the bank. $a is the first correct item and #b
    // the first wrong one, so each would begin its line and read as a header. The bytes E3 80 80
    // are the full-width blank, which counts as a blank like the ordinary one. The item with a
    // zero byte is given its length, since a plain literal would end at that byte.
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
        {"explanation line too long", longExplanation, EXCHANGE_EXPLANATION_LINE_TOO_LONG},
        {"unknown picture", badPicture, EXCHANGE_UNKNOWN_PICTURE},
    };
    for (const Case& c : cases) {
        std::vector<ExchangeMessage> messages;
        EXPECT_EQ(BankOf(c.question, &messages), "") << c.what;
        EXPECT_EQ(messages, std::vector<ExchangeMessage>{c.message}) << c.what;
    }
}

TEST(BankRecord, WritesWhatTheDrillShowsAsTheAuthorMeantIt) {
    // The draft needs several changes at once. Blanks around the text and the item come off, while
    // the tab inside stays. The comma of a,b would part it into two items, so it becomes the
    // full-width one, 81 43. #c is second on its line and may keep its sign. A picture makes the
    // header begin with $ and is named in capitals, and the empty explanation line is kept.
    DraftQuestion question = Question(" q\twith tab ", {Item(" a,b ", true), Item("d", false), Item("#c", false)});
    question.tags = {"t1", "t2"};
    question.picture = "mm1";
    question.explanation = {"why", "", "more"};
    std::vector<ExchangeMessage> messages;
    EXPECT_EQ(BankOf(question, &messages),
              "$1,3,1,MM1 t1 t2\r\nq\twith tab\r\na\x81\x43" "b\r\nd,#c\r\nwhy\r\n\r\nmore\r\n");
    // The blanks taken off the question's text are not told, but those taken off an item are.
    EXPECT_EQ(messages, (std::vector<ExchangeMessage>{EXCHANGE_ITEM_TRIMMED, EXCHANGE_COMMA_IN_ITEM}));
    messages.clear();
    // Strict refuses the question for its comma alone: the trimmed item is told with the same
    // message as before, and the message for the comma is another one.
    EXPECT_EQ(BankOf(question, &messages, true), "");
    EXPECT_EQ(messages, (std::vector<ExchangeMessage>{EXCHANGE_ITEM_TRIMMED, EXCHANGE_COMMA_IN_ITEM_REFUSED}));
}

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
    // In the first row é comes three times and è once, which gives two messages, one for each
    // character. The wave dash and the minus sign of the last written row are other codes for
    // characters that code page 932 has, so they are converted without a message. A close form may
    // be longer than its letter, as (c) and 1/2 are.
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
    };
    for (const LetterCase& c : cases) {
        std::vector<ExchangeMessage> messages;
        const std::string bank = BankOf(Question(c.text, {Item("a", true)}), &messages, c.strict);
        // An empty expected text stands for a refused question, whose bank is empty altogether.
        // With a single item, and that one correct, the record has no line of wrong items.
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
    // # becomes 81 94 and $ becomes 81 90, their full-width forms. The third line begins with a
    // blank, so its # is not the first byte; it is kept as it is, and there are two messages for
    // three lines.
    question.explanation = {"#: # is a control character.", "$2 would be a header", " #kept as it is"};
    std::vector<ExchangeMessage> messages;
    EXPECT_EQ(BankOf(question, &messages),
              "#1,1,1\r\nq\r\na\r\n\x81\x94: # is a control character.\r\n\x81\x90" "2 would be a header\r\n"
              " #kept as it is\r\n");
    EXPECT_EQ(messages, (std::vector<ExchangeMessage>{EXCHANGE_EXPLANATION_STARTS_WITH_SIGN,
                                                      EXCHANGE_EXPLANATION_STARTS_WITH_SIGN}));
}

// HTML as Moodle, a page pasted into a spreadsheet and old editors write it.
TEST(HtmlText, TagsOffReferencesDecoded) {
    // Runs of blanks and line ends become one blank, and the end of a block or a <br> becomes one
    // line feed, but the blanks of &nbsp; are kept, both of them. A reference to no valid
    // character, such as a lone surrogate, becomes the replacement character. &notit; is read as
    // &not and the letters that follow, while an unknown name stays as written. An image gives its
    // alt text, or 〔図〕 when it has none.
    const std::pair<std::string, std::string> cases[] = {
        {"<p>RSA</p>", "RSA"},
        {"<p>first</p><p>second</p>", "first\nsecond"},
        {"one<br>two<br/>three<BR />four", "one\ntwo\nthree\nfour"},
        {"<p>a</p>\n\n<p>\n  b  </p>", "a\nb"},
        {"<strong>bold</strong> and <em>leaning</em>", "bold and leaning"},
        {"  many \t blanks\n  and line ends ", "many blanks and line ends"},
        {"&lt;p&gt; &amp; &quot;x&quot; &#39;y&#39;", "<p> & \"x\" 'y'"},
        {"a&nbsp;&nbsp;b", "a  b"},
        {"&#65;&#x42;&#X43;&#0068", "ABCD"},
        {"&#150; &#128;", "\xE2\x80\x93 \xE2\x82\xAC"},  // windows-1252's en dash and euro sign
        {"&#0; &#xD800; &#x110000;", "\xEF\xBF\xBD \xEF\xBF\xBD \xEF\xBF\xBD"},
        {"&eacute;t&eacute; &copy &AElig;", "\xC3\xA9t\xC3\xA9 \xC2\xA9 \xC3\x86"},
        {"&CounterClockwiseContourIntegral; &zwnj; &nsubE;", "\xE2\x88\xB3 \xE2\x80\x8C \xE2\xAB\x85\xCC\xB8"},
        {"&notit; &unknown; AT&T & co", "\xC2\xACit; &unknown; AT&T & co"},
        {"a < b > c", "a < b > c"},
        {"<img src=\"x.png\" alt=\"the &amp; sign\"> and <img src='y.png'>",
         "the & sign and \xE3\x80\x94\xE5\x9B\xB3\xE3\x80\x95"},
        {"<IMG ALT=pipeline>", "pipeline"},
        {"x<!-- a <p> comment -->y<style>p { color: red }</style>z", "xyz"},
        {"<table><tr><td>1</td><td>2</td></tr><tr><td>3</td></tr></table>", "1 2\n3"},
        {"<ul><li>one</li><li>two</li></ul>", "one\ntwo"},
    };
    for (const auto& c : cases) EXPECT_EQ(HtmlToText(c.first), c.second) << c.first;
}

TEST(HtmlText, ACellIsHtmlByItsTagsAndReferences) {
    // One known tag is enough, opening or closing and in any case, and so is one known reference
    // that ends with a semicolon.
    for (const char* text : {"<p>x</p>", "a<br>b", "<B>x</B>", "x</span>", "<img src=a.png>", "AT&amp;T", "1&#8211;2"}) {
        EXPECT_TRUE(ReadsAsHtml(text)) << text;
    }
    // These stay plain text: a < that begins no known tag, as in <tag>, and a & without a known
    // name and its semicolon. &copy 2024 is decoded inside HTML but does not by itself make a cell
    // HTML, or plain text would be changed by chance.
    for (const char* text : {"a < b", "if a<b then", "<\xE8\xA8\xAD\xE5\x95\x8F>", "x <= y", "<tag>", "AT&T", "&copy 2024",
                             "&unknown;"}) {
        EXPECT_FALSE(ReadsAsHtml(text)) << text;
    }
}

// A bank's text that would read as HTML, a question about HTML, goes into
// a cell as HTML and comes back as it was.
TEST(HtmlText, TextAsHtmlReadsBack) {
    for (const char* text : {"<b>\xE5\xA4\xAA\xE5\xAD\x97</b> means bold", "&amp; is &", "a  <br>\tb", "1 &#32; <p>", "a\r\nb\fc"}) {
        // The import decodes a cell only when it reads as HTML. If the written form did not, its
        // references would reach the learner undecoded, so this must hold as well as the round
        // trip.
        EXPECT_TRUE(ReadsAsHtml(TextAsHtml(text))) << text;
        EXPECT_EQ(HtmlToText(TextAsHtml(text)), text) << text;
    }
}

// Only what would read as markup becomes a reference: the quotes of a
// text stand in the cell as written.
TEST(HtmlText, TextAsHtmlWritesTheMarkupAsReferences) {
    // HTML makes one blank of a run of them. The first of the two stays a blank, and the second is
    // written as &#32;, so that both come back.
    const struct {
        const char* text;
        const char* html;
    } cases[] = {
        {"<b>bold</b> & \"quoted\" 'it's'", "&lt;b&gt;bold&lt;/b&gt; &amp; \"quoted\" 'it's'"},
        {"a  b", "a &#32;b"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.html, TextAsHtml(c.text)) << c.text;
}

TEST(ImportQuestions, StopsAt999Questions) {
    std::string csv = "question,item1,answer\n";
    // One question more than the bank takes, each with a text of its own, so that the last one
    // written and the one refused can be told apart.
    for (int i = 1; i <= 1000; ++i) csv += "q" + std::to_string(i) + ",a,1\n";
    ImportResult result = ImportQuestions(csv, FORMAT_CSV, {false, true});
    EXPECT_EQ(result.written, 999);
    EXPECT_EQ(result.refused, 1);
    ASSERT_EQ(result.findings.size(), 1u);
    EXPECT_EQ(result.findings[0].message, EXCHANGE_TOO_MANY_QUESTIONS);
    // The offset is where the refused record begins in the input. Searching from the end finds
    // q1000 itself.
    EXPECT_EQ(result.findings[0].offset, csv.rfind("q1000"));
    // The last 19 bytes are one whole record: 10 for the header with its line end, 6 for q999 and
    // 3 for a. The bank ends there, with no empty line after it.
    EXPECT_EQ(result.bank.substr(result.bank.size() - 19), "#999,1,1\r\nq999\r\na\r\n");
}

// What a lookup of a format gave, in the words of --format; "none" for none.
template <typename Lookup>
std::string FormatFound(Lookup lookup) {
    // It has no value until the lookup sets it, and it is not read when the lookup returns false.
    ExchangeFormat format;
    if (!lookup(&format)) return "none";
    switch (format) {
    case FORMAT_CSV: return "csv";
    case FORMAT_GIFT: return "gift";
    case FORMAT_AIKEN: return "aiken";
    }
    return "out of range";
}

struct FormatCase {
    const char* what;
    std::string fileName;
    std::string text;
    const char* read;     // the format the import reads the file as
    const char* written;  // the one an export to that name writes
};

// The extension decides in both directions, in any letters; the import
// alone also reads tab-separated values, and looks into a file whose name
// tells nothing.
TEST(FormatNames, TheExtensionOrTheContentsTellTheFormat) {
    const std::string aiken = "q\nA) x\nB) y\nANSWER: A\n";
    // The folder dir.csv does not count, just the end of the file's own name. bank.Aiken holds a
    // GIFT question and is still Aiken, since the extension goes before the contents. A bank.txt
    // is looked into on import, but an export has no contents to go by, so no format is found for
    // it.
    const FormatCase cases[] = {
        {"CSV", "bank.csv", aiken, "csv", "csv"},
        {"CSV in capitals", "BANK.CSV", "", "csv", "csv"},
        {"tab-separated", "bank.tsv", "", "csv", "none"},
        {"GIFT", "dir.csv/bank.gift", "", "gift", "gift"},
        {"Aiken", "bank.Aiken", "q {=a ~b}\n", "aiken", "aiken"},
        {"Aiken by its answer line", "bank.txt", aiken, "aiken", "none"},
        {"GIFT by its block", "bank.txt", "q {=a ~b}\n", "gift", "none"},
        {"CSV by the commas of its first line", "bank", "question,item1,answer\n", "csv", "none"},
        {"a name and contents of no format", "bank.txt", "just text\n", "none", "none"},
    };
    for (const FormatCase& c : cases) {
        // The lambda gives FormatFound a lookup that takes the format alone; the name and the text
        // come from the row.
        EXPECT_EQ(c.read, FormatFound([&](ExchangeFormat* format) {
                      return GuessImportFormat(c.fileName, c.text, format);
                  })) << c.what;
        EXPECT_EQ(c.written, FormatFound([&](ExchangeFormat* format) {
                      return FormatOfFileWritten(c.fileName, format);
                  })) << c.what;
    }
}

TEST(FormatNames, FormatTakesTheNamesInSmallLettersOnly) {
    // tsv is none although the import reads a .tsv file, so this list is not that of the
    // extensions. gif shows that the beginning of a name is not enough.
    const std::pair<const char*, const char*> names[] = {
        {"csv", "csv"}, {"gift", "gift"}, {"aiken", "aiken"}, {"tsv", "none"},
        {"CSV", "none"}, {"", "none"}, {"xml", "none"}, {"gif", "none"}};
    for (const auto& name : names) {
        EXPECT_EQ(name.second, FormatFound([&](ExchangeFormat* format) { return ParseFormatName(name.first, format); }))
            << name.first;
    }
}

struct ReadCase {
    const char* what;
    ExchangeFormat format;
    std::string input;
    std::string bank;
    std::vector<ExchangeMessage> messages;
};

TEST(ImportQuestions, ReadersTable) {
    // In the apostrophe row, '=q and '+1 lose theirs, 'hello keeps its own, and ''-2 loses one of
    // two; items 1 and 3 are the correct ones. In the row of eleven item columns the first
    // question fills them all and is refused, while the second leaves the last empty and is
    // written as #1: a refused question uses up no number.
    const ReadCase cases[] = {
        {"CSV quotes, doubled quotes and a line break in an explanation", FORMAT_CSV,
         "question,item1,item2,answer,explanation\n\"say \"\"hi\"\"\",a,b,2,\"one\ntwo\"\n",
         "#1,2,1\r\nsay \"hi\"\r\nb\r\na\r\none\r\ntwo\r\n", {}},
        {"CSV answers written the Japanese way", FORMAT_CSV,
         "question,item1,item2,item3,answer\nq,a,b,c,\xEF\xBC\x91\xE3\x80\x81\xEF\xBC\x93\n",
         "#1,3,2\r\nq\r\na,c\r\nb\r\n", {}},
        {"CSV apostrophe before a formula's start only comes off", FORMAT_CSV,
         "question,item1,item2,item3,answer\n'=q,'hello,'+1,''-2,1 3\n",
         "#1,3,2\r\n=q\r\n'hello,'-2\r\n+1\r\n", {}},
        {"CSV quote never closed", FORMAT_CSV, "question,item1,answer\n\"q,a,1\n", "",
         {EXCHANGE_CSV_QUOTE_NOT_CLOSED}},
        {"CSV column named twice", FORMAT_CSV, "question,item1,Item 1,answer\nq,a,b,1\n", "",
         {EXCHANGE_CSV_COLUMN_TWICE}},
        {"CSV item columns past the tenth", FORMAT_CSV,
         "question,item1,item2,item3,item4,item5,item6,item7,item8,item9,item10,item11,answer\n"
         "q,1,2,3,4,5,6,7,8,9,10,11,1\nr,1,2,3,4,5,6,7,8,9,10,,2\n",
         "#1,10,1\r\nr\r\n2\r\n1,3,4,5,6,7,8,9,10\r\n", {EXCHANGE_TOO_MANY_ITEMS}},
        {"CSV without an answer column", FORMAT_CSV, "question,item1\nq,a\n", "", {EXCHANGE_CSV_COLUMNS_MISSING}},
        {"GIFT line break escape and TRUE", FORMAT_GIFT, "a\\nb {TRUE}\n",
         "#1,2,1\r\na b\r\n\x90\xB3\x82\xB5\x82\xA2\r\n\x8C\xEB\x82\xE8\r\n", {}},
        // The first feedback is for the wrong answer, here 正しい; the second,
        // to the block's end, for the right one.
        {"GIFT true/false feedback as each item's", FORMAT_GIFT, "q {F#not so#yes, #2}\n",
         "#1,2,1\r\nq\r\n\x8C\xEB\x82\xE8\r\n\x90\xB3\x82\xB5\x82\xA2\r\n"
         "\x90\xB3\x82\xB5\x82\xA2: not so\r\n\x8C\xEB\x82\xE8: yes, #2\r\n", {}},
        {"GIFT full weights without =", FORMAT_GIFT, "q {~%100%a ~%0%b ~c}\n", "#1,3,1\r\nq\r\na\r\nb,c\r\n", {}},
        {"GIFT name not closed", FORMAT_GIFT, "::name q {=a ~b}\n", "", {EXCHANGE_GIFT_NAME_NOT_CLOSED}},
        {"GIFT block not closed", FORMAT_GIFT, "q {=a ~b\n", "", {EXCHANGE_GIFT_BLOCK_NOT_CLOSED}},
        {"GIFT description", FORMAT_GIFT, "just text\n", "", {EXCHANGE_GIFT_DESCRIPTION}},
        // An item and its feedback are HTML too, so the feedback names the
        // item as the learner reads it.
        {"GIFT [html] question, answers and feedback", FORMAT_GIFT,
         "[html]<p>q &amp; r</p> {=<b>a</b>#<i>yes</i><br>really ~b&lt;c}\n",
         "#1,2,1\r\nq & r\r\na\r\nb<c\r\na: yes\r\nreally\r\n", {EXCHANGE_HTML_AS_TEXT}},
        {"GIFT general feedback after the block", FORMAT_GIFT, "q {=a ~b}\n#### why\n",
         "#1,2,1\r\nq\r\na\r\nb\r\nwhy\r\n", {EXCHANGE_GIFT_FEEDBACK_AFTER_BLOCK}},
        {"GIFT missing word before a general feedback after the block", FORMAT_GIFT, "q {=a ~b} r. ####why\n",
         "#1,2,1\r\nq \x81\x69\x81\x40\x81\x40\x81\x6A r.\r\na\r\nb\r\nwhy\r\n",
         {EXCHANGE_GIFT_FEEDBACK_AFTER_BLOCK}},
        {"CSV cells with markup, and one without", FORMAT_CSV,
         "question,item1,item2,answer\n<p>q</p>,a&amp;b,a < b,1\n",
         "#1,2,1\r\nq\r\na&b\r\na < b\r\n", {EXCHANGE_HTML_AS_TEXT}},
        {"CSV answers that name items in markup by their text", FORMAT_CSV,
         "question,item1,item2,item3,answer\n<p>q</p>,<p>x</p>,<p>c&lt;d</p>,<b>y</b><br>z,c<d\n"
         "r,<p>x</p>,<p>w</p>,v,<p>v</p>\n",
         "#1,3,1\r\nq\r\nc<d\r\nx,y z\r\n\r\n#2,3,1\r\nr\r\nv\r\nx,w\r\n",
         {EXCHANGE_HTML_AS_TEXT, EXCHANGE_HTML_AS_TEXT}},
        {"Aiken without blank after the letter, eleven options", FORMAT_AIKEN,
         "q\nA.1\nB.2\nC.3\nD.4\nE.5\nF.6\nG.7\nH.8\nI.9\nJ.10\nK.11\nANSWER: K\n", "",
         {EXCHANGE_TOO_MANY_ITEMS}},
        {"Aiken question over two lines", FORMAT_AIKEN, "first\nsecond\nA) x\nB) y\nANSWER: B\n",
         "#1,2,1\r\nfirst second\r\ny\r\nx\r\n", {}},
    };
    for (const ReadCase& c : cases) {
        ImportResult result = ImportQuestions(c.input, c.format, {false, true});
        // The whole bank is compared, so a wrong number, order or line end shows here, even where
        // the messages are as expected.
        EXPECT_EQ(result.bank, c.bank) << c.what;
        std::vector<ExchangeMessage> messages;
        for (const Finding& finding : result.findings) messages.push_back(finding.message);
        EXPECT_EQ(messages, c.messages) << c.what;
    }
}

struct CellCase {
    std::string text;  // of an item
    std::string cell;  // as the CSV export writes it, quoted
};

// A spreadsheet runs a cell that begins with = + - @ tab or CR as a
// formula: the export puts an apostrophe before it, and the import takes
// exactly that apostrophe off again, whatever apostrophes the author wrote.
TEST(CsvExport, AnApostropheKeepsAFormulaTextAndComesOffOnImport) {
    // A quote inside a cell is doubled and the apostrophe goes inside the outer quotes. For ''@x
    // the sign comes after two apostrophes and a third is added; the import takes off one and
    // leaves two. With no sign behind them, apostrophes are neither added nor taken off.
    const CellCase cases[] = {
        {"=HYPERLINK(\"http://example.invalid\")", "\"'=HYPERLINK(\"\"http://example.invalid\"\")\""},
        {"=cmd|' /C calc'!A0", "\"'=cmd|' /C calc'!A0\""},
        {"+81", "\"'+81\""},
        {"-5", "\"'-5\""},
        {"@SUM(1)", "\"'@SUM(1)\""},
        {"'=x", "\"''=x\""},
        {"''@x", "\"'''@x\""},
        {"'abc", "\"'abc\""},
        {"''", "\"''\""},
        {"a=b", "\"a=b\""},
    };
    for (const CellCase& c : cases) {
        // The row is written for the same two item columns as the header, and the wrong second
        // item shows that the protected cell does not move its neighbours.
        const std::string csv =
            WriteCsvHeader(2) + WriteCsvQuestion(Question("q", {Item(c.text, true), Item("b", false)}), 2);
        EXPECT_NE(csv.find("\"q\",\"\"," + c.cell + ",\"b\",\"1\","), std::string::npos) << c.text << "\n" << csv;
        // The byte-order mark is the decoder's to take off.
        ImportResult result = ImportQuestions(csv.substr(3), FORMAT_CSV, {false, true});
        // It is the text before the export, and not the cell, that the bank must hold.
        EXPECT_EQ(result.bank, "#1,2,1\r\nq\r\n" + c.text + "\r\nb\r\n") << c.text;
        EXPECT_TRUE(result.findings.empty()) << c.text;
    }
}

struct ExportCase {
    const char* what;
    DraftQuestion question;
    std::string bank;  // that the import writes from the export
};

// What a text holds at its start or inside that the format would read as
// its own: the export must write it so that the import gives it back.
TEST(ExportThenImport, GivesTheQuestionBack) {
    // A GIFT text that begins with [moodle] would have it read as its format, so the export must
    // mark it as text. Each line end inside a text comes back as one blank, CR LF included, so q,
    // r, s and t stand on one line. In the last row -> is the sign of a GIFT matching pair, and
    // the backslash before it is the author's and must come back as well.
    const ExportCase cases[] = {
        {"blanks before a format's name", Question("\t [moodle]q", {Item("a", true), Item("b", false)}),
         "#1,2,1\r\n[moodle]q\r\na\r\nb\r\n"},
        {"a CR, CR LF or LF inside", Question("q\rr\r\ns\nt", {Item("a", true), Item("b", false)}),
         "#1,2,1\r\nq r s t\r\na\r\nb\r\n"},
        {"a CR at a cell's start", Question("\rq", {Item("\r+a", true), Item("b", false)}),
         "#1,2,1\r\nq\r\n+a\r\nb\r\n"},
        {"-> beside a backslash", Question("q", {Item("\\->a", true), Item("b", false)}),
         "#1,2,1\r\nq\r\n\\->a\r\nb\r\n"},
    };
    for (const ExportCase& c : cases) {
        // One expected bank serves both formats: what GIFT and CSV have to protect differs, but
        // the question read back must not.
        const std::string gift = WriteGiftQuestion(c.question, true);
        EXPECT_EQ(ImportQuestions(gift, FORMAT_GIFT, {false, true}).bank, c.bank) << c.what << "\n" << gift;
        // The byte-order mark is the decoder's to take off.
        const std::string csv = (WriteCsvHeader(2) + WriteCsvQuestion(c.question, 2)).substr(3);
        EXPECT_EQ(ImportQuestions(csv, FORMAT_CSV, {false, true}).bank, c.bank) << c.what << "\n" << csv;
    }
}

TEST(CsvExport, TheAnswerIsNoNumberToASpreadsheet) {
    // With three item columns the row has eight cells: the text, an empty one, the items, the
    // answer, and two empty ones at the end. The answer names both correct items in one cell.
    const std::string row = WriteCsvQuestion(Question("q", {Item("a", true), Item("b", false), Item("c", true)}), 3);
    EXPECT_EQ(row, "\"q\",\"\",\"a\",\"b\",\"c\",\"1 3\",\"\",\"\"\r\n");
}

struct DecodeCase {
    const char* what;
    std::string bytes;
    std::string utf8;
};

// The text of the bytes given to the decoder in blocks of the given size.
std::string DecodeInBlocks(const std::string& bytes, std::size_t block) {
    InputDecoder decoder;
    std::string utf8;
    // The last block may be shorter than the others, so its size is cut to the bytes that are
    // left.
    for (std::size_t at = 0; at < bytes.size(); at += block) {
        decoder.Decode(bytes.data() + at, std::min(block, bytes.size() - at), &utf8);
    }
    // When a block ends within a character, the decoder cannot tell a cut character from one that
    // goes on in the next block. Finish tells it that nothing more comes, so this call must follow
    // the last block.
    decoder.Finish(&utf8);
    return utf8;
}

TEST(InputDecoder, GivesTheSameTextWhereverTheBlocksEnd) {
    // As many ASCII letters as the decoder samples. Put before or after other bytes, they show
    // what is decided within the sample and what comes after it.
    const std::string sample(InputDecoder::ENCODING_SAMPLE_BYTES, 'a');
    // The UTF-16 strings are given their lengths because they hold zero bytes: 12 is the mark and
    // five units, 7 is the mark, two units and one odd byte. D842 and DFB7 are a pair and give one
    // character; D800 alone gives the replacement character. Without a mark, the bytes E3 81 at
    // the end turn the whole text into code page 932, but with a mark the text stays UTF-8 and
    // each of the two becomes a replacement character.
    const DecodeCase cases[] = {
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" "a\xE3\x81\x82\xF0\xA0\xAE\xB7", "a\xE3\x81\x82\xF0\xA0\xAE\xB7"},
        {"UTF-8 without", "x\xC3\xA9y", "x\xC3\xA9y"},
        {"UTF-16 LE, a pair and a lone surrogate", std::string("\xFF\xFE" "a\0\x42\x30\x42\xD8\xB7\xDF\x00\xD8", 12),
         "a\xE3\x81\x82\xF0\xA0\xAE\xB7\xEF\xBF\xBD"},
        {"UTF-16 BE, an odd last byte", std::string("\xFE\xFF\0a\x30\x42\x41", 7), "a\xE3\x81\x82\xEF\xBF\xBD"},
        // 0x82 0xA0 is あ; 0x95 0x5C is 表, whose second byte is a backslash.
        {"code page 932", "a\x82\xA0\x95\x5C\x82", "a\xE3\x81\x82\xE8\xA1\xA8\xEF\xBF\xBD"},
        {"a byte that is not UTF-8 in the first block makes it code page 932", "ab\x82\xA0", "ab\xE3\x81\x82"},
        // 0xE3 0x81 is 縺 in code page 932.
        {"a UTF-8 character cut at the end is no UTF-8", "a\xE3\x81", "a\xE7\xB8\xBA"},
        {"after a byte-order mark it is two unreadable bytes", "\xEF\xBB\xBF" "a\xE3\x81", "a\xEF\xBF\xBD\xEF\xBF\xBD"},
        // Past the sample the encoding is taken: a later bad byte is one
        // unreadable character.
        {"UTF-8 decided on the block after the first other byte",
         "\xC3\xA9" + sample + "\x82\xA0", "\xC3\xA9" + sample + "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"ASCII first decides nothing", sample + sample + "\x82\xA0", sample + sample + "\xE3\x81\x82"},
    };
    for (const DecodeCase& c : cases) {
        // Blocks of one byte cut every character that is longer than that, and 2, 3 and 5 cut them
        // at changing places. The last size is larger than the input and gives it in one call, as
        // the result to be matched.
        for (std::size_t block : {std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(5), std::size_t(65536),
                                  c.bytes.size() + 1}) {
            EXPECT_EQ(DecodeInBlocks(c.bytes, block), c.utf8) << c.what << ", blocks of " << block;
        }
    }
}

TEST(ImportQuestions, NamesPlacesAfterLineEndsOfEveryKind) {
    // CR LF, a lone CR and LF each end one line; the finding is on line 5.
    ImportResult result = ImportQuestions("question,item1,answer\r\n\r\rq,a,1\nq,a,2\n", FORMAT_CSV, {false, true});
    ASSERT_EQ(result.findings.size(), 1u);
    EXPECT_EQ(result.findings[0].place.line, 5u);
    EXPECT_EQ(result.findings[0].place.column, 5u);
}

TEST(ImportQuestions, RefusesARecordPastItsLimitAndTheRest) {
    // The quote opened here takes in the lines that follow, so the record grows by four bytes each
    // time until it is past the limit. It is closed properly afterwards, so its length is the sole
    // reason to refuse it.
    std::string csv = "question,item1,answer\nq,\"a\n";
    for (std::size_t bytes = 0; bytes <= MAX_RECORD_BYTES; bytes += 4) csv += "abc\n";
    csv += "\",1\nlater,a,1\n";
    ImportResult result = ImportQuestions(csv, FORMAT_CSV, {false, true});
    // The question named later is complete and would be written by itself, but reading stops at
    // the record that is too long.
    EXPECT_EQ(result.written, 0);
    ASSERT_EQ(result.findings.size(), 1u);
    EXPECT_EQ(result.findings[0].message, EXCHANGE_RECORD_TOO_LONG);
    EXPECT_EQ(result.findings[0].place.line, 2u);
    EXPECT_EQ(result.findings[0].place.column, 1u);
    // A line as long goes the same way.
    result = ImportQuestions("question,item1,answer\n" + std::string(MAX_RECORD_BYTES + 1, 'q') + ",a,1\n",
                             FORMAT_CSV, {false, true});
    ASSERT_EQ(result.findings.size(), 1u);
    EXPECT_EQ(result.findings[0].message, EXCHANGE_RECORD_TOO_LONG);
}


// Column names as teachers' files and quiz tools write them, and names that
// must stay unread.
TEST(CsvColumns, NamesOfEveryRole) {
    struct NameCase {
        const char* name;
        ColumnRole role;
        int item;
    };
    // Case, full-width letters, blanks and line breaks within a name make no difference. ｶﾃｺﾞﾘ
    // writes its voiced mark as a character of its own and still equals カテゴリ. What follows the
    // number decides between two roles: choice_3_text is an item, choice_1_is_correct tells
    // whether item 1 is correct.
    const NameCase cases[] = {
        {"問題文", COLUMN_QUESTION, 0}, {"設問", COLUMN_QUESTION, 0}, {"本文", COLUMN_QUESTION, 0},
        {"問題", COLUMN_QUESTION, 0}, {"question_text", COLUMN_QUESTION, 0}, {"Stem", COLUMN_QUESTION, 0},
        {"ＱＵＥＳＴＩＯＮ", COLUMN_QUESTION, 0}, {"Question Text", COLUMN_QUESTION, 0},
        {"問題\r\n文", COLUMN_QUESTION, 0}, {"　設問　", COLUMN_QUESTION, 0},
        {"選択肢ア", COLUMN_ITEM, 1}, {"選択肢エ", COLUMN_ITEM, 4}, {"選択肢コ", COLUMN_ITEM, 10},
        {"選択肢A", COLUMN_ITEM, 1}, {"選択肢ｄ", COLUMN_ITEM, 4}, {"選択肢１", COLUMN_ITEM, 1},
        {"選択肢 2", COLUMN_ITEM, 2}, {"選択肢11", COLUMN_ITEM, 11}, {"ア", COLUMN_ITEM, 1}, {"ｳ", COLUMN_ITEM, 3},
        {"B", COLUMN_ITEM, 2}, {"j", COLUMN_ITEM, 10}, {"item3", COLUMN_ITEM, 3}, {"Item 1", COLUMN_ITEM, 1},
        {"choice_3_text", COLUMN_ITEM, 3}, {"Option B", COLUMN_ITEM, 2},
        {"choice_1_is_correct", COLUMN_ITEM_CORRECT, 1}, {"選択肢ウ正誤", COLUMN_ITEM_CORRECT, 3},
        {"選択肢", COLUMN_ITEM_LIST, 0}, {"choices", COLUMN_ITEM_LIST, 0}, {"Items", COLUMN_ITEM_LIST, 0},
        {"正解", COLUMN_ANSWER, 0}, {"正答", COLUMN_ANSWER, 0}, {"答え", COLUMN_ANSWER, 0}, {"解答", COLUMN_ANSWER, 0},
        {"ANSWER", COLUMN_ANSWER, 0}, {"correct_answer", COLUMN_ANSWER, 0},
        {"解説", COLUMN_EXPLANATION, 0}, {"feedback", COLUMN_EXPLANATION, 0},
        {"分野", COLUMN_TAGS, 0}, {"分類", COLUMN_TAGS, 0}, {"科目", COLUMN_TAGS, 0}, {"単元", COLUMN_TAGS, 0},
        {"カテゴリ", COLUMN_TAGS, 0}, {"ｶﾃｺﾞﾘ", COLUMN_TAGS, 0}, {"category", COLUMN_TAGS, 0}, {"tags", COLUMN_TAGS, 0},
        {"図", COLUMN_PICTURE, 0}, {"picture", COLUMN_PICTURE, 0},
        {"番号", COLUMN_NUMBER, 0}, {"No.", COLUMN_NUMBER, 0}, {"ID", COLUMN_NUMBER, 0},
        // Unread: another word, an index past the letters and kana, a number
        // with no prefix, a number past the columns read.
        {"備考", COLUMN_UNKNOWN, 0}, {"K", COLUMN_UNKNOWN, 0}, {"選択肢サ", COLUMN_UNKNOWN, 0}, {"3", COLUMN_UNKNOWN, 0},
        {"item100", COLUMN_UNKNOWN, 0}, {"item0", COLUMN_UNKNOWN, 0}, {"", COLUMN_UNKNOWN, 0},
    };
    for (const NameCase& c : cases) {
        const Column column = ColumnOfName(c.name);
        // The name is printed with a failure, because the loop goes on and several rows may fail
        // in one run.
        EXPECT_EQ(column.role, c.role) << c.name;
        EXPECT_EQ(column.item, c.item) << c.name;
    }
}

TEST(CsvColumns, ChoicesOfTheOption) {
    // Blanks around the parts do not count.
    for (const char* option : {"question=Q本文,answer=答,items=A..E", "question = Q本文, answer=答 ,items=A .. E"}) {
        std::vector<ColumnChoice> choices;
        ASSERT_TRUE(ParseColumnChoices(option, &choices)) << option;
        // The checks below index the vector, so the test must stop here if a part is missing.
        ASSERT_EQ(choices.size(), 3u) << option;
        EXPECT_EQ(choices[0].role, COLUMN_QUESTION) << option;
        EXPECT_EQ(choices[0].first, "Q本文") << option;
        EXPECT_EQ(choices[1].role, COLUMN_ANSWER) << option;
        EXPECT_EQ(choices[1].first, "答") << option;
        EXPECT_EQ(choices[2].role, COLUMN_ITEM_LIST) << option;
        EXPECT_EQ(choices[2].first, "A") << option;
        EXPECT_EQ(choices[2].last, "E") << option;
    }
    // A range is accepted for items alone, so answer=A..B is refused as a whole. A part left
    // empty, as after the last comma, is refused too and not passed over.
    for (const char* bad : {"", "question", "question=", "quiz=Q", "answer=A..B", "items=A..", "question=Q,", "question= ,"}) {
        std::vector<ColumnChoice> none;
        EXPECT_FALSE(ParseColumnChoices(bad, &none)) << bad;
    }
}

TEST(CsvAnswers, EveryStyleOfAnswer) {
    const std::vector<AnswerItem> words = {{1, "大阪"}, {2, "東京"}, {3, "京都"}, {4, "札幌 市"}};
    // Made so that a number can be an item's place, an item's text, or both: 2 is both, 5 and 7
    // are texts alone, and 6 is neither.
    const std::vector<AnswerItem> numbers = {{1, "3"}, {2, "5"}, {3, "2"}, {4, "7"}};
    struct AnswerCase {
        const char* answer;
        const std::vector<AnswerItem>* items;
        std::vector<int> numbers;
        const char* unread;
        std::vector<int> ambiguousOthers;  // the items that the ambiguous parts would also name
    };
    // In 2,7 each part is read by itself: 2 is item 2 and could also mean item 3, which reads 2,
    // while 7 has no item of that number and is the text of item 4. A 6 that is neither a place
    // nor a text still gives the number 6, so the check that such an item exists is left to the
    // caller.
    const AnswerCase cases[] = {
        {"2", &words, {2}, "", {}},
        {"２", &words, {2}, "", {}},
        {"1,3", &words, {1, 3}, "", {}},
        {"1 3", &words, {1, 3}, "", {}},
        {"１、３", &words, {1, 3}, "", {}},
        {"1;3", &words, {1, 3}, "", {}},
        {"1\n3", &words, {1, 3}, "", {}},
        {"B", &words, {2}, "", {}},
        {"b", &words, {2}, "", {}},
        {"Ｃ", &words, {3}, "", {}},
        {"A,D", &words, {1, 4}, "", {}},
        {"イ", &words, {2}, "", {}},
        {"ｲ", &words, {2}, "", {}},
        {"ア・ウ", &words, {1, 3}, "", {}},
        {"ア　ウ", &words, {1, 3}, "", {}},
        {"②", &words, {2}, "", {}},
        {"①③", &words, {1, 3}, "", {}},
        {"⑩", &words, {10}, "", {}},
        {"東京", &words, {2}, "", {}},
        {"東京、京都", &words, {2, 3}, "", {}},
        {" 札幌 市 ", &words, {4}, "", {}},
        // A number is read as one where the items are numbers too, and the
        // other reading is told.
        {"2", &numbers, {2}, "", {3}},
        {"2,3", &numbers, {2, 3}, "", {3, 1}},
        // A number that no item bears but that is an item's text is that item.
        {"5", &numbers, {2}, "", {}},
        {"5,7", &numbers, {2, 4}, "", {}},
        {"2,7", &numbers, {2, 4}, "", {3}},
        {"6", &numbers, {6}, "", {}},
        {"名古屋", &words, {}, "名古屋", {}},
        {"1,ぬ", &words, {1}, "ぬ", {}},
        {"AB", &words, {}, "AB", {}},
    };
    for (const AnswerCase& c : cases) {
        AnswerReading reading;
        const bool read = ReadAnswer(c.answer, *c.items, &reading);
        // The return value and the unread text must agree: true goes with an empty one, false with
        // the part that named nothing.
        EXPECT_EQ(read, std::string(c.unread).empty()) << c.answer;
        EXPECT_EQ(reading.unread, c.unread) << c.answer;
        if (read) {
            EXPECT_EQ(reading.numbers, c.numbers) << c.answer;
        }
        std::vector<int> others;
        for (const AmbiguousAnswer& ambiguous : reading.ambiguous) others.push_back(ambiguous.other);
        EXPECT_EQ(others, c.ambiguousOthers) << c.answer;
    }
}

TEST(CsvAnswers, EachItemsCorrectness) {
    const std::pair<const char*, bool> correct[] = {
        {"TRUE", true}, {"true", true}, {"ＴＲＵＥ", true}, {"1", true}, {"１", true}, {"○", true}, {"〇", true},
        {"正", true}, {"FALSE", false}, {"False", false}, {"0", false}, {"×", false}, {"誤", false}, {"", false},
        {" ", false},
    };
    for (const auto& c : correct) {
        // Set to the wrong value first, so that the check below fails if the call leaves it alone.
        bool isCorrect = !c.second;
        EXPECT_TRUE(ReadItemCorrect(c.first, &isCorrect)) << c.first;
        EXPECT_EQ(isCorrect, c.second) << c.first;
    }
    // None of these may pass for a wrong item: true for the call means that the cell was
    // understood, and a doubtful mark has to be told to the author.
    for (const char* neither : {"yes?", "2", "△", "TRUE FALSE"}) {
        bool isCorrect;
        EXPECT_FALSE(ReadItemCorrect(neither, &isCorrect)) << neither;
    }
}

TEST(CsvAnswers, ItemsOfOneCell) {
    struct CellItemsCase {
        const char* cell;
        std::vector<std::string> texts;
    };
    // A bar goes before a line break as the separator, so c and d stay one item in the fifth row.
    // Blanks around an item come off, and those inside it stay.
    const CellItemsCase cases[] = {
        {"大阪|東京|京都", {"大阪", "東京", "京都"}},
        {"大阪 | 東京 |京都|", {"大阪", "東京", "京都"}},
        {"大阪\n東京\n京都\n", {"大阪", "東京", "京都"}},
        {"a||c", {"a", "", "c"}},
        // Where a bar stands, the line breaks are inside items.
        {"a b|c\nd", {"a b", "c\nd"}},
        {"", {}},
    };
    for (const CellItemsCase& c : cases) {
        std::vector<std::string> texts;
        for (const CellItem& item : SplitItemCell(c.cell)) texts.push_back(item.text);
        EXPECT_EQ(texts, c.texts) << c.cell;
    }
}

// The bank of a CSV, in UTF-8, and the messages found.
std::string CsvBank(const std::string& csv, std::vector<ExchangeMessage>* messages,
                    const std::vector<ColumnChoice>& choices = {}) {
    // The choices are empty unless a test gives some, and the columns are then found by their
    // names alone.
    ImportResult result = ImportQuestions(csv, FORMAT_CSV, {false, true}, choices);
    for (const Finding& finding : result.findings) messages->push_back(finding.message);
    return text::DecodeCp932(result.bank.data(), result.bank.size(), nullptr);
}

TEST(CsvColumns, LayoutsOfTeachersFiles) {
    struct LayoutCase {
        const char* what;
        std::string csv;
        const char* choices;
        std::string bank;
        std::vector<ExchangeMessage> messages;
    };
    // In the row where --columns takes over, 問題 would be the question by its name, but the option
    // gives that role to 本当の問題: the text is q and not x, and 問題 is told as unknown. In the last
    // row the answer 2 is read as item 2, which reads 1, and the message tells that item 3, which
    // reads 2, could be meant.
    const LayoutCase cases[] = {
        {"Excel's Japanese headers with kana answers", "番号,問題文,選択肢ア,選択肢イ,選択肢ウ,正解,解説,分野\n1,首都は,大阪,東京,京都,イ,東京。,地理\n", "",
         "#1,3,1 地理\r\n首都は\r\n東京\r\n大阪,京都\r\n東京。\r\n", {}},
        {"bare kana columns and two tag columns", "No.,問題,ア,イ,ウ,答え,分野,単元\n1,q,a,b,c,ア・ウ,x,y\n", "",
         "#1,3,2 x y\r\nq\r\na,c\r\nb\r\n", {}},
        {"items in one cell", "question,choices,answer\nq,a|b|c,c\n", "", "#1,3,1\r\nq\r\nc\r\na,b\r\n", {}},
        {"items in one cell over lines", "設問,選択肢,正答\nq,\"a\nb\nc\",２\n", "", "#1,3,1\r\nq\r\nb\r\na,c\r\n", {}},
        {"a correct column per item", "question_text,choice_1_text,choice_1_is_correct,choice_2_text,choice_2_is_correct\nq,a,FALSE,b,TRUE\n",
         "", "#1,2,1\r\nq\r\nb\r\na\r\n", {}},
        {"an answer column decides over correct columns",
         "question,item1,item1 correct,item2,answer\nq,a,TRUE,b,2\n", "", "#1,2,1\r\nq\r\nb\r\na\r\n",
         {EXCHANGE_CSV_UNKNOWN_COLUMN}},
        {"a correct cell that is neither", "question,choice_1_text,choice_1_is_correct\nq,a,maybe\n", "", "",
         {EXCHANGE_CSV_BAD_CORRECT_CELL}},
        {"--columns names the columns and their range", "Q本文,A,B,C,答,メモ\nq,a,b,c,C,m\n",
         "question=Q本文,answer=答,items=A..C", "#1,3,1\r\nq\r\nc\r\na,b\r\n", {EXCHANGE_CSV_UNKNOWN_COLUMN}},
        {"--columns takes over a role that a name gave", "問題,本当の問題,item1,answer\nx,q,a,1\n", "question=本当の問題",
         "#1,1,1\r\nq\r\na\r\n", {EXCHANGE_CSV_UNKNOWN_COLUMN}},
        {"--columns one column of items", "q,list,key\nq,a|b,1\n", "question=q,items=list,answer=key",
         "#1,2,1\r\nq\r\na\r\nb\r\n", {}},
        {"--columns names a column that is not there", "問題,A,正解\nq,a,1\n", "answer=答", "",
         {EXCHANGE_CSV_CHOSEN_COLUMN_MISSING}},
        {"items as columns and as one cell", "問題,選択肢,選択肢1,正解\nq,a|b,c,1\n", "", "", {EXCHANGE_CSV_COLUMN_TWICE}},
        {"an ambiguous answer", "問題,選択肢1,選択肢2,選択肢3,正解\nq,3,1,2,2\n", "", "#1,3,1\r\nq\r\n1\r\n3,2\r\n",
         {EXCHANGE_CSV_ANSWER_AMBIGUOUS}},
    };
    for (const LayoutCase& c : cases) {
        std::vector<ColumnChoice> choices;
        // An empty string stands for no option and leaves the choices empty; the parser would
        // refuse it.
        if (*c.choices) {
            ASSERT_TRUE(ParseColumnChoices(c.choices, &choices)) << c.what;
        }
        std::vector<ExchangeMessage> messages;
        EXPECT_EQ(CsvBank(c.csv, &messages, choices), c.bank) << c.what;
        // The messages are compared in order, and an empty list means that the import has to be
        // silent.
        EXPECT_EQ(messages, c.messages) << c.what;
    }
}

// A range of --columns past the 99 items read leaves the rest unread, and a
// question that fills more than the bank's 10 is refused, not cut.
TEST(CsvColumns, ARangePastTheItemsRead) {
    std::string header = "q", row = "q";
    // The names c1 to c101 mean nothing to the import by themselves; the range in the option makes
    // them items. The two past the 99th are told as unknown, one message each.
    for (int i = 1; i <= 101; ++i) {
        header += ",c" + std::to_string(i);
        row += ",x" + std::to_string(i);
    }
    std::vector<ColumnChoice> choices;
    ASSERT_TRUE(ParseColumnChoices("question=q,items=c1..c101,answer=key", &choices));
    std::vector<ExchangeMessage> messages;
    // The answer 1 is a good one, and the single question is refused for the number of its items
    // alone, which leaves the bank empty.
    EXPECT_EQ(CsvBank(header + ",key\n" + row + ",1\n", &messages, choices), "");
    EXPECT_EQ(messages, (std::vector<ExchangeMessage>{EXCHANGE_CSV_UNKNOWN_COLUMN, EXCHANGE_CSV_UNKNOWN_COLUMN,
                                                      EXCHANGE_TOO_MANY_ITEMS}));
}

TEST(CsvColumns, AHeaderThatCannotBeReadNamesTheMissingRolesAndTheColumns) {
    ImportResult result = ImportQuestions("番号,質問,選択肢ア,備考\n1,q,a,x\n", FORMAT_CSV, {false, true});
    ASSERT_EQ(result.findings.size(), 3u);  // the missing roles at the row's start, 質問 and 備考 unread
    const Finding& finding = result.findings[0];
    EXPECT_EQ(finding.message, EXCHANGE_CSV_COLUMNS_MISSING);
    ASSERT_EQ(finding.arguments.size(), 2u);
    EXPECT_EQ(finding.arguments[0].value, "question, answer");
    EXPECT_EQ(finding.arguments[1].value, "'番号', '質問', '選択肢ア', '備考'");
    // Without the columns it needs, the import writes no question at all, though the row below the
    // header is well formed.
    EXPECT_EQ(result.written, 0);
}

}  // namespace

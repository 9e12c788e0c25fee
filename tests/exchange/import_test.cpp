// The import's finer rules: the format of a file, each reader on
// hand-written input, the places it names, its limits; and what an export
// writes read back.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "exchange/csv/csv_format.h"
#include "exchange/exchange_format.h"
#include "exchange/gift/gift_format.h"
#include "exchange/import_bank.h"
#include "exchange/workbook/workbook.h"
#include "tests/exchange/test_drafts.h"

using namespace exchange;

namespace {

// One finding tells of every question past the limit, at the first of them.
TEST(ImportQuestions, StopsAt999Questions) {
    std::string csv = "question,item1,answer\n";
    for (int i = 1; i <= 1573; ++i) csv += "q" + std::to_string(i) + ",a,1\n";
    ImportResult result = ImportQuestions(csv, FORMAT_CSV, {false, true});
    EXPECT_EQ(result.written, 999);
    EXPECT_EQ(result.refused, 574);
    ASSERT_EQ(result.findings.size(), 1u);
    EXPECT_EQ(result.findings[0].message, EXCHANGE_TOO_MANY_QUESTIONS);
    EXPECT_EQ(result.findings[0].offset, csv.find("q1000"));
    EXPECT_EQ(result.bank.substr(result.bank.size() - 19), "#999,1,1\r\nq999\r\na\r\n");
}

// What a lookup of a format gave, in the words of --format; "none" for none.
template <typename Lookup>
std::string FormatFound(Lookup lookup) {
    ExchangeFormat format;
    if (!lookup(&format)) return "none";
    switch (format) {
    case FORMAT_CSV: return "csv";
    case FORMAT_GIFT: return "gift";
    case FORMAT_AIKEN: return "aiken";
    case FORMAT_XLSX: return "xlsx";
    case FORMAT_ODS: return "ods";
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
        {"a workbook", "Bank.XLSX", "", "xlsx", "xlsx"},
        {"a spreadsheet, which the export refuses to write", "bank.ods", "", "ods", "ods"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(c.read, FormatFound([&](ExchangeFormat* format) {
                      return GuessImportFormat(c.fileName, c.text, format);
                  })) << c.what;
        EXPECT_EQ(c.written, FormatFound([&](ExchangeFormat* format) {
                      return FormatOfFileWritten(c.fileName, format);
                  })) << c.what;
    }
}

TEST(FormatNames, FormatTakesTheNamesInSmallLettersOnly) {
    const std::pair<const char*, const char*> names[] = {
        {"csv", "csv"}, {"gift", "gift"}, {"aiken", "aiken"}, {"xlsx", "xlsx"}, {"ods", "ods"}, {"tsv", "none"},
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
        {"CSV without an answer column", FORMAT_CSV, "question,item1\nq,a\n", "", {EXCHANGE_CSV_COLUMNS_ABSENT}},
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
        EXPECT_EQ(result.bank, c.bank) << c.what;
        std::vector<ExchangeMessage> messages;
        for (const Finding& finding : result.findings) messages.push_back(finding.message);
        EXPECT_EQ(messages, c.messages) << c.what;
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
        const std::string gift = WriteGiftQuestion(c.question, true);
        EXPECT_EQ(ImportQuestions(gift, FORMAT_GIFT, {false, true}).bank, c.bank) << c.what << "\n" << gift;
        // The byte-order mark is the decoder's to take off.
        const std::string csv = (WriteCsvHeader(2) + WriteCsvQuestion(c.question, 2)).substr(3);
        EXPECT_EQ(ImportQuestions(csv, FORMAT_CSV, {false, true}).bank, c.bank) << c.what << "\n" << csv;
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
    std::string csv = "question,item1,answer\nq,\"a\n";
    for (std::size_t bytes = 0; bytes <= MAX_RECORD_BYTES; bytes += 4) csv += "abc\n";
    csv += "\",1\nlater,a,1\n";
    ImportResult result = ImportQuestions(csv, FORMAT_CSV, {false, true});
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

}  // namespace

namespace {

bank::RecordBytes RecordOfField(const std::string& field) {
    bank::RecordBytes record;
    record.text = "q";
    record.correct = {"a"};
    if (!field.empty()) record.tags = {field};
    return record;
}

}  // namespace

// Split, a bank of more than 999 questions becomes banks of 999 at most, by
// count or by each question's first field, and every question is kept.
TEST(ImportQuestions, SplitsABigSourceIntoBanksThatTheDrillHolds) {
    std::vector<bank::RecordBytes> records;
    for (int i = 0; i < 1200; ++i) records.push_back(RecordOfField(i < 1100 ? "A" : "B/C"));
    records.push_back(RecordOfField(""));
    const struct {
        SplitKind kind;
        std::vector<std::pair<std::string, int>> banks;  // suffix, questions
    } cases[] = {
        {SPLIT_BY_COUNT, {{"-1", 999}, {"-2", 202}}},
        // A field's name as a folder's holds no '/', and the questions
        // without a field go into the folder itself.
        {SPLIT_BY_FIELD, {{"-A-1", 999}, {"-A-2", 101}, {"-B_C", 100}, {"", 1}}},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<std::string, int>> got;
        for (const SplitBank& bank : SplitBanks(records, c.kind)) {
            got.push_back({bank.suffix, bank.written});
            EXPECT_EQ(bank.bank.find("#1,1,1"), 0u) << bank.suffix;
            EXPECT_NE(bank.bank.find("#" + std::to_string(bank.written) + ",1,1"), std::string::npos) << bank.suffix;
        }
        EXPECT_EQ(got, c.banks);
    }
}

TEST(ImportQuestions, KeepsEveryQuestionWhenSplit) {
    std::string csv = "question,item1,answer\n";
    for (int i = 1; i <= 1200; ++i) csv += "q" + std::to_string(i) + ",a,1\n";
    QuestionImport import(FORMAT_CSV, {false, true});
    import.Split();
    InputLines lines(MAX_RECORD_BYTES);
    auto read = [&](const InputLine& line) { import.ReadLine(line); };
    lines.Add(csv, read);
    lines.Finish(read);
    const ImportResult result = import.Finish();
    EXPECT_EQ(result.written, 1200);
    EXPECT_EQ(result.records.size(), 1200u);
    EXPECT_TRUE(result.findings.empty());
    EXPECT_TRUE(result.bank.empty());
}

namespace {

// A title above a sheet's header row is passed over, with a warning in the
// title's own row.
TEST(ImportQuestions, ATitleAboveTheHeaderRowOfASheet) {
    const std::string workbook = WriteXlsxWorkbook({{"小テスト 第3回"},
                                                    {},
                                                    {"問題", "選択肢1", "選択肢2", "正解"},
                                                    {"公開鍵暗号はどれか。", "AES", "RSA", "2"}});
    QuestionImport import(FORMAT_XLSX, {false, true});
    ReadWorkbookSheet(workbook, "", MAX_RECORD_BYTES, [&import](const SheetRow& row) { import.ReadRow(row); });
    const ImportResult result = import.Finish();
    EXPECT_EQ(result.written, 1);
    ASSERT_EQ(result.findings.size(), 1u);
    EXPECT_EQ(result.findings[0].message, EXCHANGE_CSV_TITLE_ROW);
    EXPECT_EQ(result.findings[0].place.line, 1u);
    EXPECT_EQ(result.findings[0].place.column, 1u);
}

}  // namespace

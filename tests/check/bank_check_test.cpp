// The bank checker: each fault must be reported on its line with the words
// that tell the user what the drill will do, in both builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

#include "check/bank_check.h"
#include "tests/support/test_files.h"
#include "tests/support/test_paths.h"
#include "tests/core/test_bank.h"

#ifdef _WIN32
#include <windows.h>
#endif

using namespace bank;
using namespace check;
using namespace cli;

namespace {

// A checker owns its state alone: a copy would free it twice.
static_assert(!std::is_copy_constructible_v<BankChecker> && !std::is_copy_assignable_v<BankChecker>);

// The expected reports are UTF-8 files. The Windows build quotes the
// drill's box texts in code page 932, so there they are converted first, by
// the system rather than by the checker. The literals below need no
// conversion: the Windows compiler writes them in code page 932, as it does
// the checker's own.
std::string InConsoleEncoding(const std::string& utf8) {
#ifdef _WIN32
    // The lengths are passed outright, so neither call counts a terminating zero and the strings
    // hold the text alone. The first call only measures, the second fills. Empty text measures 0
    // and comes out empty.
    int wideLength = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0], wideLength);
    // The same two steps again, now from UTF-16 to code page 932. A character that the page lacks
    // is replaced without any sign here, and shows up only as a difference when the reports are
    // compared.
    int length = WideCharToMultiByte(932, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    std::string converted(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(932, 0, wide.data(), wideLength, &converted[0], length, nullptr, nullptr);
    return converted;
#else
    // Elsewhere the report is compared as UTF-8, so the bytes of the file go through unchanged.
    return utf8;
#endif
}

// Works on its own copy of the text, so calls can be nested and the caller's string stays as it
// was. The string to look for must not be empty: an empty one is found at any position, and the
// loop would not end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes behind what was just put in. With FILE replaced by a path such as
    // /tmp/FILE1, a search from the same place would find the FILE inside the path again and never
    // finish.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The lines of a report without its last line, the count.
std::vector<std::string> DiagnosticLines(const std::string& report) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Splits at the newlines and leaves them out of the lines. Text after the last newline, if
    // there is any, is not taken.
    for (std::size_t end; (end = report.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(report.substr(start, end - start));
    // An empty report, as when the bank could not be opened, has no count line to drop, and
    // pop_back on an empty vector is undefined.
    if (!lines.empty()) lines.pop_back();
    return lines;
}

// One small bank and the complete list of findings it must give, in the order of the report. A
// finding that is not listed fails the case just as a missing one does.
struct BankCase {
    // Used twice: CaseName turns it into the test's name, and PrintTo shows it when the case
    // fails.
    const char* name;
    // Written to the file as it stands, so line ends, broken Shift-JIS and even a zero byte reach
    // the checker untouched.
    std::string bytes;
    // Many entries carry a column too, as LINE:COLUMN, counted in bytes from 1. For "#1,1" the
    // missing correct count is reported at 1:5, one past the fourth byte.
    std::vector<std::string> diagnostics;  // "LINE: kind: message"; FILE stands for the path
    // 1 as soon as one of the expected findings is an error, 0 when there are only warnings or
    // none. A bank that cannot be opened gives 2, which no case expects.
    int status;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BankCase. Without it a failing case would be shown as a dump of the object's bytes.
void PrintTo(const BankCase& c, std::ostream* out) { *out << c.name; }

// Words of four letters with a blank between each two.
std::string Words(int count) {
    // The result has 5 * count - 1 bytes. The question box cases use 68 words, which is 339 bytes:
    // the blank after them is byte 340 and "hidden" begins at byte 341, the column that the
    // expected warning names.
    std::string words;
    for (int i = 0; i < count; ++i) words += i == 0 ? "abcd" : " abcd";
    return words;
}

// The report of the command in English on a file, as the command gives it.
int CheckFile(const std::string& path, bool errorsOnly, std::string* report) {
    BankFile bank;
    // Leaves the report untouched on failure, so a wrong path shows up as status 2 together with
    // an empty report.
    if (!OpenBank(&bank, path.c_str())) return 2;
    DrillView view(DrillView::DROP_NOTES);
    BankChecker checker(view, path, TOOL_ENGLISH);
    // The view that the checker was built on must be the one walked here, and it is handed over
    // together with the checker. Both live on this stack frame, so they outlast the walk and the
    // report.
    WalkBank(&bank, {&view, &checker});
    CloseBank(&bank);
    // Runs after the bank is closed, so it works from what the checker gathered during the walk.
    // The pieces are appended as they come, with no newline added, so the caller must pass in an
    // empty string.
    int status = WriteCheckReport(checker, path, TOOL_ENGLISH, errorsOnly,
                                  [report](const std::string& line) { *report += line; });
    return status;
}

// Holds nothing of its own; it ties the one test body below to two lists of cases, Errors and
// Warnings.
class CheckBankTest : public testing::TestWithParam<BankCase> {};

TEST_P(CheckBankTest, ReportsTheFaultOnItsLine) {
    const BankCase& c = GetParam();
    std::string path = WriteTestFile(c.bytes);
    std::string report;
    int status = CheckFile(path, false, &report);
    // The report is in memory by now, so the file can go before the comparisons, and a failing
    // case leaves nothing behind.
    std::remove(path.c_str());
    std::vector<std::string> expected;
    // A command quotes a path that holds more than letters, digits and
    // "._/-", as the Windows temporary folder's does; a plain one it leaves bare.
    const bool plainPath = path.find_first_of("\\: ") == std::string::npos;
    // Turns the expected entries into full lines for the path of this run. The quotes must go
    // first, while the word FILE still marks where they stand. On a plain path "'FILE' >
    // 'FILE.new'" becomes "FILE' > FILE.new'", then "FILE > FILE.new'", then "FILE > FILE.new",
    // and only then is FILE replaced by the path.
    for (const std::string& d : c.diagnostics) {
        std::string line = plainPath ? ReplaceAll(d, "'FILE", "FILE") : d;
        if (plainPath) line = ReplaceAll(ReplaceAll(line, "FILE'", "FILE"), "FILE.new'", "FILE.new");
        expected.push_back(path + ":" + ReplaceAll(line, "FILE", path));
    }
    // Compares whole lists, so the order of the findings counts too. The count line is not part of
    // this; the flood and fixture tests cover it.
    EXPECT_EQ(expected, DiagnosticLines(report));
    EXPECT_EQ(c.status, status);
}

// Serves any case type with a name field, here BankCase and FloodCase. GoogleTest takes only
// letters, digits and underscores in a test name and refuses duplicates within a suite, so two
// names must still differ after the change: "two commas" and "two-commas" would clash.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
    std::string name = info.param.name;
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold.
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

const std::string kRecord = "q\nA\n";  // the body of a "#n,1,1" header
// Seven bytes over the 1023 at which the drill cuts a line. Those seven are then read as the next
// line of the record: they pass for the item of a "#1,1,1" header, but fall one item short under
// "#1,2,2".
const std::string kLong(1030, 'x');

// The numbers run from 1 to count without gap or repeat and the records are sound, so with 1000 of
// them the size of the bank is the only finding.
std::string ManyQuestions(int count) {
    std::string bytes;
    for (int number = 1; number <= count; ++number) bytes += "#" + std::to_string(number) + ",1,1\n" + kRecord;
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Errors, CheckBankTest,
    testing::Values(
        BankCase{"no header line", "just a note\n",
                 {"1: error: no header line (a line that begins with '#' or '$'): the drill has no question to ask"}, 1},
        BankCase{"empty file", "",
                 {"1: error: no header line (a line that begins with '#' or '$'): the drill has no question to ask"}, 1},
        BankCase{"more than 999", ManyQuestions(1000),
                 {"1: error: 1000 header lines, more than 999: the drill asks only for the numbers 1 to 999, and the "
                  "questions numbered above 999 are never shown"}, 1},
        BankCase{"missing number", "#1,1,1\n" + kRecord + "#1,1,1\n" + kRecord,
                 {"1: error: no header line bears number 2 of 1 to 2; the drill stops with \"データ読み込みエラー\" when its turn comes",
                  "4: warning: number 1 is borne again (first on line 1): this record is never shown"}, 1},
        BankCase{"missing numbers", "#3,1,1\n" + kRecord + "#x\n#x\n",
                 {"1: error: no header line bears the numbers 1 to 2 of 1 to 3; the drill stops with \"データ読み込みエラー\" "
                  "when the first one's turn comes",
                  "4:2: warning: header line without a number (no digits for the number): it is counted as a question, but "
                  "no question number finds it",
                  "5:2: warning: header line without a number (no digits for the number): it is counted as a question, but "
                  "no question number finds it"}, 1},
        BankCase{"blank before a comma", "\n#1 ,1,1\n" + kRecord,
                 {"2:3: error: header line of question 1 is incomplete (white space before the comma after the number); the "
                  "drill stops with \"データ読み込みエラー\" when its turn comes"}, 1},
        BankCase{"no comma", "#1;1,1\n" + kRecord,
                 {"1:3: error: header line of question 1 is incomplete (no comma after the number); the drill stops with "
                  "\"データ読み込みエラー\" when its turn comes"}, 1},
        BankCase{"missing field", "#1,1\n" + kRecord,
                 {"1:5: error: header line of question 1 is incomplete (the correct count is missing); the drill stops "
                  "with \"データ読み込みエラー\" when its turn comes"}, 1},
        BankCase{"sign without digits", "#1,-,1\n" + kRecord,
                 {"1:4: error: header line of question 1 is incomplete (a sign without digits for the item count); the "
                  "drill stops with \"データ読み込みエラー\" when its turn comes"}, 1},
        BankCase{"full-width digit", "#1,1,\x82\x50\n" + kRecord,
                 {"1:6: warning: the correct count is written in full-width digits ('１'): the drill reads only ASCII "
                  "digits; write 1",
                  "1:6: error: header line of question 1 is incomplete (no digits for the correct count); the drill stops "
                  "with \"データ読み込みエラー\" when its turn comes"}, 1},
        BankCase{"no picture name", "$1,1,1, \n" + kRecord,
                 {"1:8: error: header line of question 1 is incomplete (the picture name is missing); the drill stops "
                  "with \"データ読み込みエラー\" when its turn comes"}, 1},
        BankCase{"more than ten items", "#1,11,1\n" + kRecord,
                 {"1: error: question 1 has 11 items, more than 10; the drill stops with \"解凍項目データ数エラー\""}, 1},
        BankCase{"more correct than items", "#1,1,2\n" + kRecord,
                 {"1: error: question 1 has 2 correct items but only 1 item; the drill stops with \"解凍項目データ数エラー\""}, 1},
        BankCase{"no item", "#1,0,0\nq\n",
                 {"1: error: question 1 has 0 items, fewer than 1; the drill stops with \"解凍項目データ数エラー\""}, 1},
        BankCase{"negative correct count", "#1,1,-1\nq\nA\n",
                 {"1: error: question 1 has a negative correct count (-1); the drill stops with \"解凍項目データ数エラー\""}, 1},
        BankCase{"an item too many", "#1,3,1\nq\nA,B\nC,D\n",
                 {"3: error: correct-items line of question 1 has 2 items, its header asks for 1; the drill stops with "
                  "\"正解項目数がデータと一致しません\""}, 1},
        BankCase{"two commas", "#1,3,1\nq\nA\nB,,C\n",
                 {"4: error: incorrect-items line of question 1 has 1 item, its header asks for 2 (two commas in a row "
                  "after item 1 end the line there); the drill stops with \"不正解項目数がデータと一致しません\""}, 1},
        BankCase{"leading comma", "#1,2,0\nq\n,A,B\n",
                 {"3: error: incorrect-items line of question 1 has 0 items, its header asks for 2 (a comma at the start "
                  "of the line ends it there); the drill stops with \"不正解項目数がデータと一致しません\""}, 1},
        BankCase{"item over 99 bytes", "#1,2,2\nq\n" + std::string(101, 'y') + ",B\n",
                 {"3: error: correct-items line of question 1 has 1 item, its header asks for 2 (item 1 has 101 bytes, "
                  "more than 99: the drill takes its first 99 and ends the line there); the drill stops with "
                  "\"正解項目数がデータと一致しません\""}, 1},
        BankCase{"empty line for an item line", "#1,2,1\nq\n\nA\nB\n",
                 {"3: error: correct-items line of question 1 has 0 items, its header asks for 1 (the line is empty); the "
                  "drill stops with \"正解項目数がデータと一致しません\""}, 1},
        BankCase{"item line missing before the next header", "#1,2,1\nq\nA\n#2,1,1\n" + kRecord,
                 {"4: error: incorrect-items line of question 1 has 3 items, its header asks for 1 (it is a header line: a "
                  "line of this record seems to be missing); the drill stops with \"不正解項目数がデータと一致しません\""}, 1},
        BankCase{"file ends inside the record", "#1,2,1\nq\nA",
                 {"1: error: question 1 has no incorrect-items line: the file ends at line 3; the drill stops with "
                  "\"不正解項目数がデータと一致しません\""}, 1},
        BankCase{"rest of an over-long text read as the item line", "#1,2,2\n" + kLong + "\nA,B\n",
                 {"2: warning: question text of question 1 is over 1023 bytes: the drill cuts it there and reads the rest "
                  "as the next line of the record",
                  "3: error: correct-items line of question 1 has 1 item, its header asks for 2; the drill stops with "
                  "\"正解項目数がデータと一致しません\" [part 2 of a file line over 1023 bytes, read as a line of its own]"}, 1}),
    CaseName<BankCase>);

// Cases about a warning or its absence; the status is still 1 where the bank also holds an error.
// 4294967297 is 2 to the 32nd plus 1, so 32 bits keep 1. After the byte 0x1A come a newline and
// the 7 bytes of "#2,1,1\n", the 8 unread bytes. The zero byte case passes its length, 13, because
// a string built from the bare literal would stop at the zero. Literals such as "\x81\x94" "1,1,1"
// are split because a hex escape would swallow the digit after it.
INSTANTIATE_TEST_SUITE_P(
    Warnings, CheckBankTest,
    testing::Values(
        BankCase{"clean bank",
                 "note\r\n#1,4,2\r\n\x96\xe2\x91\xe8\r\nA,B\r\nC,D\r\n\r\n$2,1,1, CARNOT note\r\nq\r\nA\r\n"
                 "#3,2,0\r\nq\r\nA,B\r\n# 4, 10, 10\r\nq\r\n1,2,3,4,5,6,7,8,9, 10\r\n",
                 {}, 0},
        BankCase{"number outside", "#1,1,1\n" + kRecord + "#3,1,1\n" + kRecord,
                 {"1: error: no header line bears number 2 of 1 to 2; the drill stops with \"データ読み込みエラー\" when its turn comes",
                  "4: warning: header line bears number 3, outside 1 to 2 (the number of header lines): it is never shown"}, 1},
        BankCase{"unknown picture", "$1,1,1,PIPELIN\n" + kRecord,
                 {"1:8: warning: picture name 'PIPELIN' is not one of the 21 pictures: the picture area stays blank"}, 0},
        BankCase{"picture in small letters", "$1,1,1,mm1\n" + kRecord,
                 {"1:8: warning: picture name 'mm1' is written MM1 in the picture set: the drill shows it, but write "
                  "it so"}, 0},
        BankCase{"picture name over 39 bytes", "$1,1,1," + std::string(40, 'P') + "\n" + kRecord,
                 {"1:8: warning: picture name of 40 bytes is not one of the 21 pictures (the drill keeps only its first 39 "
                  "bytes, '" + std::string(39, 'P') + "'): the picture area stays blank"}, 0},
        BankCase{"header sign in a question text", "#1,1,1\n$q\nA\n",
                 {"1: error: no header line bears number 2 of 1 to 2; the drill stops with \"データ読み込みエラー\" when its turn comes",
                  "2:1: warning: line begins with '$' inside the record of question 1 (its question text): it is counted "
                  "as a question"}, 1},
        BankCase{"question text cut", "#1,1,1\n" + kLong + "\nA\n",
                 {"2: warning: question text of question 1 is over 1023 bytes: the drill cuts it there and reads the rest "
                  "as the next line of the record"}, 0},
        BankCase{"empty question text", "#1,1,1\r\n\r\nA\r\n",
                 {"2: warning: question text of question 1 is empty"}, 0},
        BankCase{"end of file mark", "#1,1,1\nq\nA\x1A\n#2,1,1\n",
                 {"3: warning: byte 0x1A at byte 2 of the line ends the file for the drill: it never reads the 8 bytes "
                  "after it, which hold 1 header line"}, 0},
        BankCase{"not shift-jis", "#1,1,1\nq\x82\n\xFD\x82\xA0\x80\n",
                 {"2:2: warning: text is not valid Shift-JIS at byte 2 of the line (0x82 0x0A)",
                  "3:1: warning: text is not valid Shift-JIS at byte 1 of the line (0xFD)"}, 0},
        BankCase{"shift-jis cut by the end of the file", "#1,1,1\nq\nA\x82",
                 {"3:2: warning: text is not valid Shift-JIS at byte 2 of the line (0x82 at the end of the line)"}, 0},
        BankCase{"tenth item with commas", "#1,10,10\nq\n1,2,3,4,5,6,7,8,9,10,11,12\n",
                 {"3:19: warning: the tenth item of the correct-items line of question 1 takes the rest of the line, 2 "
                  "commas and all: the line has 12 fields, the drill shows 10 items"}, 0},
        BankCase{"tenth item with a blank", "#1,10,0\nq\n1,2,3,4,5,6,7,8,9,ten more\n",
                 {"3:23: warning: the tenth item of the incorrect-items line of question 1 ends at its first blank: the "
                  "text after it is dropped"}, 0},
        BankCase{"item cut to 99 bytes", "#1,2,1\nq\nA\n" + std::string(100, 'y') + "\n",
                 {"4:1: warning: item 1 of the incorrect-items line of question 1 has 100 bytes (100 characters), "
                  "more than 99 (49 full-width characters): the drill shows only the first 99"}, 0},
        BankCase{"long last item hides the rest", "#1,1,1\nq\n" + std::string(150, 'y') + ",B\n",
                 {"3:1: warning: item 1 of the correct-items line of question 1 has 150 bytes (150 characters), "
                  "more than 99 (49 full-width characters): the drill shows only the first 99 and drops the rest of "
                  "the line"}, 0},
        BankCase{"empty item that the count hides", "#1,1,1\nq\nA,,B\n",
                 {"3:3: warning: two commas in a row end the correct-items line of question 1 there: the text after "
                  "them is dropped"}, 0},
        BankCase{"blanks at the edges of items", "#1,3,1\nq\nA \nB, C\n",
                 {"3:2: warning: item 1 of the correct-items line of question 1 ends with a blank: the drill shows it "
                  "as written; remove the blank",
                  "4:3: warning: item 2 of the incorrect-items line of question 1 begins with a blank: the drill shows "
                  "it as written, indented, which sets it apart from the others; remove the blank"}, 0},
        // Five lines of words of four letters and a blank: 17 words fill a
        // line of the box, and the box shows four under the number.
        BankCase{"text past the question box", "#1,1,1\n" + Words(4 * 17) + " hidden end\nA\n",
                 {"2:341: warning: question text of question 1 takes 5 lines in the drill's question box, which "
                  "shows 4 under the question number: the learner never sees it from 'hidden end' on"}, 0},
        BankCase{"text that fills the question box", "#1,1,1\n" + Words(4 * 17) + "\nA\n", {}, 0},
        BankCase{"question text over two lines", "#1,3,1\nfirst half\nsecond half, still the text\nA\nB,C\n",
                 {"3: error: correct-items line of question 1 has 2 items, its header asks for 1; the drill stops with "
                  "\"正解項目数がデータと一致しません\"",
                  "3: warning: the line after it has 1 item, as the header of question 1 asks: does its question text "
                  "go on over two lines? A question text must stand on one line"}, 1},
        BankCase{"correct items short by one, no second text line", "#1,3,2\nq\nA\nB,C\n#2,1,1\nq\nZ\n",
                 {"3: error: correct-items line of question 1 has 1 item, its header asks for 2; the drill stops with "
                  "\"正解項目数がデータと一致しません\""}, 1},
        BankCase{"full-width mark", "\x81\x94" "1,1,1\n#1,1,1\nq\nA\n",
                 {"1:1: warning: line begins with a full-width '＃': the drill takes only an ASCII '#' for the start of "
                  "a header line, so no question begins here; write '#'"}, 0},
        BankCase{"full-width marks before no number", "#1,2,1\n\x81\x94 q\n\x81\x90" "5\nB\n\x81\x94\x81\x40note\n",
                 {}, 0},
        BankCase{"number longer than 32 bits", "#1,1,4294967297\nq\nA\n",
                 {"1:6: warning: the correct count 4294967297 has more digits than a 32-bit number holds: the drill "
                  "reads it as 1"}, 0},
        BankCase{"question text cut on screen", "#1,1,1\n" + std::string(1015, 't') + "\nA\n",
                 {"2: warning: question text of question 1 has 1015 bytes: the drill shows at most its first 1011 bytes "
                  "after the question number and cuts the rest"}, 0},
        BankCase{"byte-order mark before a Shift-JIS bank", "\xEF\xBB\xBF#1,1,1\nq\n\x82\xA0\n#1,1,1\nq\nA\n",
                 {"1:1: warning: the file begins with a byte-order mark (0xEF 0xBB 0xBF), which the drill reads as text "
                  "of its first line; remove it with: tail -c +4 'FILE' > 'FILE.new' && mv 'FILE.new' 'FILE'"}, 0},
        BankCase{"zero byte", std::string("#1,1,1\nq\nA\0B\n", 13),
                 {"3:2: warning: a zero byte at byte 2 of the line: the drill sees the line only up to it"}, 0}),
    CaseName<BankCase>);

// Compares the whole report, count line included, so a single finding fails it. The number 48 is
// fixed here: a question added to the sample bank or taken from it has to be followed by a change
// to this line.
TEST(CheckBank, FindsNothingInTheSampleBank) {
    std::string report;
    EXPECT_EQ(0, CheckFile(PathFromEnvironment("MORIVANE_SAMPLE_BANK"), false, &report));
    EXPECT_EQ("48 questions, 0 errors, 0 warnings\n", report);
}

// The expected reports of the fixture files are shared with the test that
// runs the built command, natively and under Wine.
struct FixtureCase {
    // Both names are relative to the folder in MORIVANE_CHECK_FIXTURES.
    const char* bank;
    // Passed on to the report writer. The bank faults.txt is run with both values against two
    // different expected files, and its status is 1 either way.
    bool errorsOnly;
    const char* expectedReport;
    int status;
};

// Prints the expected report rather than the bank, because faults.txt serves two cases and only
// the report's name tells them apart.
void PrintTo(const FixtureCase& c, std::ostream* out) { *out << c.expectedReport; }

class FixtureTest : public testing::TestWithParam<FixtureCase> {};

TEST_P(FixtureTest, GivesTheSharedExpectedReport) {
    const FixtureCase& c = GetParam();
    // With slashes, which Windows takes too, the paths in the advice need
    // no quotes in either build.
    std::string folder = PathFromEnvironment("MORIVANE_CHECK_FIXTURES");
    std::replace(folder.begin(), folder.end(), '\\', '/');
    // Joined with a slash like the rest, so that the same spelling appears in the report and can
    // be found again when the folder is taken out below.
    std::string path = folder + "/" + c.bank;
    std::string report;
    int status = CheckFile(path, c.errorsOnly, &report);
    const std::string expectedPath = folder + "/" + c.expectedReport;
    std::string expected = ReadFileBytes(expectedPath);
    // An unreadable file would otherwise show only as a puzzling difference from an empty text.
    // The test goes on after this, so the comparison below is still reported.
    EXPECT_FALSE(expected.empty()) << "cannot read " << expectedPath;
    // The advice to convert a UTF-8 bank names files beside it.
    std::string relative = ReplaceAll(report, path, c.bank);
    // First the bank's own path was cut to its bare name; now the files named beside it lose the
    // folder as well. What is left holds no path of this machine and can be compared with the
    // stored file.
    relative = ReplaceAll(relative, folder + "/", "");
    // Only the expected side is converted. The report stays as the checker wrote it, so a wrong
    // encoding in the checker cannot be hidden by the test. Here the count line is compared too.
    EXPECT_EQ(InConsoleEncoding(expected), relative);
    EXPECT_EQ(c.status, status);
}

// A flood of one finding: the first 10000 named, then one line with the
// count of the rest, which the count line includes.
struct FloodCase {
    const char* name;
    std::string bytes;
    // Both carry their own position. The text behind the position of firstNamed is what picks the
    // flooding lines out of the report.
    std::string firstNamed, lastNamed;  // "LINE: kind: message" of the flooding message; empty when none is named
    // Never above 10000 in these cases, the point from which findings are only counted.
    std::size_t named;                  // lines that name it
    std::string folded;                 // the line that counts the rest, or empty
    // The last line of the report without its newline. Its warnings include those that were only
    // counted.
    std::string summary;
};

void PrintTo(const FloodCase& c, std::ostream* out) { *out << c.name; }

class FloodTest : public testing::TestWithParam<FloodCase> {};

TEST_P(FloodTest, NamesTheFirstAndCountsTheRest) {
    const FloodCase& c = GetParam();
    std::string path = WriteTestFile(c.bytes);
    std::string report;
    // The status is not looked at: these cases are about which lines are written and what they add
    // up to.
    CheckFile(path, false, &report);
    std::remove(path.c_str());
    const std::string foldedMark = ": warning: ... and ";
    std::vector<std::string> named, folded;
    // Sorts the lines into those that name the flooding finding and those that count the rest.
    // Lines with other findings, such as errors about the whole bank, go into neither list.
    for (const std::string& line : DiagnosticLines(report)) {
        // Cuts by length, not at the first colon, since a Windows path has a colon of its own
        // after the drive letter.
        const std::string relative = line.substr(path.size() + 1);
        // The comparison that follows starts at the first colon with a blank after it, so "4:3:
        // warning: x" and "10003:3: warning: x" both count as ": warning: x". The check for an
        // empty firstNamed comes first because find would give npos there, and substr throws on
        // that.
        if (relative.find(foldedMark) != std::string::npos)
            folded.push_back(relative);
        else if (!c.firstNamed.empty() &&
                 relative.substr(relative.find(": ")) == c.firstNamed.substr(c.firstNamed.find(": ")))
            named.push_back(relative);
    }
    EXPECT_EQ(c.named, named.size());
    // front and back are undefined on an empty vector. A count that is wrong has already been
    // reported by the line above.
    if (!named.empty()) {
        EXPECT_EQ(c.firstNamed, named.front());
        EXPECT_EQ(c.lastNamed, named.back());
    }
    // An empty folded text means that no such line may appear, so it has to become an empty list
    // and not a list with one empty line.
    EXPECT_EQ(c.folded.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.folded}, folded);
    // Finds the last line: the search starts before the final newline and runs backwards to the
    // one that ends the line before. If there is none, npos plus 1 is 0 and the whole report is
    // taken.
    EXPECT_EQ(c.summary + "\n", report.substr(report.rfind('\n', report.size() - 2) + 1));
}

// The line has to bring its own newline, or the copies would run together into one.
std::string Repeated(const std::string& line, int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i) bytes += line;
    return bytes;
}

// Begins with the colon, so a case only has to put the position in front: "4:3" plus this is a
// whole finding.
const std::string kWithoutNumber =
    ": warning: header line without a number (the number is missing): it is counted as a question, but no "
    "question number finds it";

INSTANTIATE_TEST_SUITE_P(
    Floods, FloodTest,
    testing::Values(
        FloodCase{"header lines without a number past the limit", "#1,1,1\n" + kRecord + Repeated("#\n", 10005),
                  "4:3" + kWithoutNumber, "10003:3" + kWithoutNumber, 10000,
                  "10004: warning: ... and 5 more findings like the one on line 10003, from this line on, not named "
                  "one by one",
                  "10006 questions, 2 errors, 10005 warnings"},
        FloodCase{"header lines without a number up to the limit", "#1,1,1\n" + kRecord + Repeated("#\n", 10000),
                  "4:3" + kWithoutNumber, "10003:3" + kWithoutNumber, 10000, "",
                  "10001 questions, 2 errors, 10000 warnings"},
        // Whether a number is outside the count is known at the end only,
        // for the lines counted as for the lines named.
        FloodCase{"numbers above the count", "#1,1,1\n" + kRecord + Repeated("#20000\n", 10003),
                  "4: warning: header line bears number 20000, outside 1 to 10004 (the number of header lines): it "
                  "is never shown",
                  "10003: warning: header line bears number 20000, outside 1 to 10004 (the number of header lines): "
                  "it is never shown",
                  10000,
                  "10004: warning: ... and 3 more findings like the one on line 10003, from this line on, not named "
                  "one by one",
                  "10004 questions, 2 errors, 10003 warnings"},
        FloodCase{"numbers that the count reaches", "#1,1,1\n" + kRecord + Repeated("#12000\n", 12003), "", "", 0,
                  "", "12004 questions, 2 errors, 0 warnings"},
        // Whether a byte is no Shift-JIS depends on the whole file.
        FloodCase{"lines that are no Shift-JIS", "#1,1,1\n" + kRecord + Repeated("\x80\n", 10002),
                  "4:1: warning: text is not valid Shift-JIS at byte 1 of the line (0x80)",
                  "10003:1: warning: text is not valid Shift-JIS at byte 1 of the line (0x80)", 10000,
                  "10004: warning: ... and 2 more findings like the one on line 10003, from this line on, not named "
                  "one by one",
                  "1 question, 0 errors, 10002 warnings"}),
    CaseName<FloodCase>);

// No name function is given, so GoogleTest numbers these tests from 0 in this order; a new case
// put in the middle shifts the numbers of those after it.
INSTANTIATE_TEST_SUITE_P(Fixtures, FixtureTest,
                         testing::Values(FixtureCase{"data.txt", false, "data.out", 0},
                                         FixtureCase{"faults.txt", false, "faults.out", 1},
                                         FixtureCase{"faults.txt", true, "faults-quiet.out", 1},
                                         FixtureCase{"utf8.txt", false, "utf8.out", 0},
                                         FixtureCase{"many-tags.txt", false, "many-tags.out", 0}));

}  // namespace

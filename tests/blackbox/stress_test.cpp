// The real Morivane.exe under load and on broken banks: a full bank of 999
// questions at the size limits, and banks that no one should write but that
// must still end in one of the program's own boxes with exit code 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/ids.h"
#include "drill/drill_state.h"
#include "tests/blackbox/morivane_driver.h"
#include "tests/support/expected_lines.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_files.h"
#include "tests/support/test_paths.h"

using namespace bank;

namespace {

// These literals are compared byte for byte with what the window gives back, so the compiler must
// write them in the double-byte code page that the program uses. The prefix then takes 8 bytes,
// four characters of two bytes, which the sums about the shown text below count on.
const char QUESTION_PREFIX[] = "問題番号";
const char ERROR_CAPTION[] = "エラー";
const char SUMMARY_CAPTION[] = "全問終了しました";
// In the order of the fault values of Ending: the broken-bank test finds the text by subtracting 1
// from the value, so a text moved here must be moved there too.
const char* const FAULT_TEXTS[] = {
    "データ読み込みエラー",
    "解凍項目データ数エラー",
    "正解項目数がデータと一致しません",
    "不正解項目数がデータと一致しません",
};
const std::size_t LINE_LIMIT = BANK_LINE_SIZE - 1;  // bytes of one line as read, line feed included

// xorshift32: the banks must be the same on every run and every runtime.
struct SmallRandom {
    // Must not start at 0: every shift of 0 is 0, so the sequence would stay there for ever. The
    // seeds used below are 1 to 10 and 2024.
    uint32_t state;
    // Each step works on the result of the one before, in unsigned arithmetic that drops the bits
    // shifted out. From state 1 the first step gives 8193, the second leaves it, since 8193 >> 17
    // is 0, and the third gives 8193 ^ 262176 = 270369, which is both the result and the next
    // state.
    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // Gives 0 to bound - 1; bound must not be 0. The remainder favours small values a little,
    // which does not matter for making test banks.
    uint32_t Below(uint32_t bound) { return Next() % bound; }
};

// Takes the length from the array's type and drops only the closing zero, so a bank with zero
// bytes inside keeps all that follows them. A std::string made from the bare literal would end at
// the first zero byte. It needs a literal or an array, not a pointer.
template <std::size_t N>
std::string Bytes(const char (&literal)[N]) {
    return std::string(literal, N - 1);
}

std::string Repeat(const std::string& part, std::size_t times) {
    std::string whole;
    for (std::size_t i = 0; i < times; ++i) whole += part;
    return whole;
}

// Shift-JIS double-byte text of exactly `bytes` bytes; an odd length ends in
// one ASCII byte, so no character is ever split.
std::string DoubleByteText(std::size_t bytes) {
    // Repeats a six-byte piece once more than the whole pieces that fit, then cuts at the even
    // length. For 1019 bytes that is 170 pieces or 1020 bytes, cut to 1018, and the final '.'
    // makes 1019. The division by 6 holds only while the literal is compiled to two bytes a
    // character.
    std::string text = Repeat("問題文", bytes / 6 + 1).substr(0, bytes & ~std::size_t{1});
    if (bytes % 2) text += '.';
    return text;
}

// Each count is padded with blanks to five places, so 999 becomes two blanks and 999. The result
// is compared whole with the text of the box, so every blank and the uneven spacing round the
// colons count.
std::string Summary(int questions, int misses, int unanswered) {
    char text[128];
    wsprintfA(text, "問題数%5d : 誤答数%5d: 無回答数%5d", questions, misses, unanswered);
    return text;
}

// The number of questions that the program counts, worked out on the bank's
// bytes: never more than the order holds.
int CountedQuestions(const std::string& bank) {
    // The template argument is given because the two values need not have the same type. A bank of
    // 1001 records counts as 999, and its summary must then speak of 999 questions.
    return static_cast<int>(std::min<std::size_t>(ExpectedHeaderLines(bank), MAX_QUESTIONS));
}

// Wine's crash dialog would hold a crashed program open until the press
// times out; without it the crash ends the program with its exception code
// as the exit code, which the tests see.
class CrashDialogOff {
public:
    CrashDialogOff() {
        // Creates the key when it does not exist yet. Should that fail, the tests still run, with
        // the dialog setting left as it is.
        if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\WineDbg", 0, nullptr, 0,
                            KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
            // A null key tells the destructor that nothing was changed and nothing has to be put
            // back.
            key = nullptr;
            return;
        }
        DWORD size = sizeof previous;
        // Whether the value existed is kept apart from what it held, as 0 is a value that it may
        // well have had. The old value must be read before the new one is written two lines down.
        hadValue = RegQueryValueExA(key, VALUE, nullptr, nullptr,
                                    reinterpret_cast<BYTE*>(&previous), &size) == ERROR_SUCCESS;
        DWORD off = 0;
        RegSetValueExA(key, VALUE, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&off), sizeof off);
    }
    ~CrashDialogOff() {
        if (!key) return;
        // A value that was there gets its old number back; one that was not is deleted, so that
        // the default applies again.
        if (hadValue)
            RegSetValueExA(key, VALUE, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&previous),
                           sizeof previous);
        else
            RegDeleteValueA(key, VALUE);
        RegCloseKey(key);
    }

private:
    static constexpr const char* VALUE = "ShowCrashDialog";
    HKEY key = nullptr;
    DWORD previous = 0;
    bool hadValue = false;
};

// GoogleTest makes a new fixture object for each test, so the folder and the program belong to one
// test alone. Only the registry setting is shared, through the static pointer, by the tests of a
// suite.
class StressRun : public testing::Test {
protected:
    // Runs once before the first test of a suite. BrokenBankTest inherits it and is a suite of its
    // own, so the setting is made and undone for each of the two suites in turn, never twice at
    // once.
    static void SetUpTestSuite() { crashDialogOff = new CrashDialogOff; }
    static void TearDownTestSuite() {
        // The delete matters for more than memory: the destructor is what puts the user's registry
        // value back.
        delete crashDialogOff;
        crashDialogOff = nullptr;
    }

    // A failed ASSERT leaves only this function, not the test that called it. Callers therefore
    // wrap the call in ASSERT_NO_FATAL_FAILURE, without which they would go on to press buttons of
    // a program that never started.
    void StartWithBank(const std::string& bank) {
        ASSERT_TRUE(folder.Made()) << folder.Path();
        ASSERT_TRUE(WriteFileBytes(folder.File("data.txt"), bank));
        ASSERT_TRUE(StartMorivane(app, BuiltProgram(), folder.Path())) << app.failure;
    }

    // The box must be the program's own, owned by its main window, and
    // closing it must end the program cleanly.
    void CloseBoxAndExpectExitCodeZero(ShownBox& box) {
        ASSERT_TRUE(WaitForMessageBox(app, box)) << app.failure;
        // Only an EXPECT, so that a box with the wrong owner is still closed and the exit code
        // still checked.
        EXPECT_EQ(app.main, box.owner) << box.caption << ": " << box.text;
        ASSERT_TRUE(PressMessageBoxOk(app, box)) << app.failure;
        // Starts at a value other than 0, so the check below cannot pass on a code that was never
        // filled in.
        DWORD exitCode = 0xDEAD;
        ASSERT_TRUE(WaitForExit(app, exitCode)) << app.failure;
        EXPECT_EQ(0u, exitCode);
    }

    // A failed test leaves no program running; the folder goes after it.
    void TearDown() override { StopMorivane(app); }

    static CrashDialogOff* crashDialogOff;
    ScratchFolder folder{"stress"};
    Morivane app;
};

CrashDialogOff* StressRun::crashDialogOff = nullptr;

// ---------------------------------------------------------------------------
// A full bank at the limits.

struct FullQuestion {
    // From 1 to 999. The test finds the record of a shown question at index number - 1, so the
    // vector must be built in number order, however the file is shuffled.
    int number;
    std::string text;  // 1022 bytes: the line with its line feed fills the reader
    std::vector<std::string> correct, incorrect;
};

// Chosen by the question's number modulo 3: question 13 gets MM1, 26 gets CARNOT and 39 gets
// PIPELINE.
const char* const PICTURES[] = {"PIPELINE", "MM1", "CARNOT"};

// Items of 7 to 99 bytes that say whether they are right: "R" or "W", the
// question's number and the item's place, then double-byte text.
std::string Item(char kind, int number, int place) {
    // The head is five bytes for numbers up to 999 and places 0 to 9, and the shortest item has
    // seven, so the subtraction below cannot go under zero. Question 1, place 0 gives 99 - 7 = 92
    // bytes: "R0010" and 87 bytes of text. The head makes every item of the bank different, and no
    // comma can occur in the text to split it.
    char head[24];
    std::snprintf(head, sizeof head, "%c%03d%d", kind, number, place);
    std::size_t length = 99 - static_cast<std::size_t>((number * 7 + place * 13) % 93);
    return head + DoubleByteText(length - std::strlen(head));
}

FullQuestion MakeFullQuestion(int number) {
    FullQuestion q;
    q.number = number;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", number);
    // Three ASCII digits first put the cut of the shown text, 1011 bytes
    // into the line, between two characters.
    q.text = digits + DoubleByteText(1022 - 3);
    // The two remainders mix the shapes a record can have. Question 7 has ten items with 8 right,
    // 8 has a single right item, 9 has ten with none right, 12 has a single wrong one, and 19 has
    // ten that are all right.
    int items = number % 4 == 0 ? 1 : 10;
    int correct = number % 3 == 0 ? 0 : items == 1 ? 1 : 1 + number % 10;
    for (int i = 0; i < correct; ++i) q.correct.push_back(Item('R', number, i));
    for (int i = correct; i < items; ++i) q.incorrect.push_back(Item('W', number, i));
    return q;
}

// The comma goes in front of each item but the first, told by the line still being empty, so the
// first item must not be an empty string. An empty list would give a blank line, which is why
// FullBank skips the call then.
std::string ItemLine(const std::vector<std::string>& items) {
    std::string line;
    for (const std::string& item : items) line += (line.empty() ? "" : ",") + item;
    return line + "\r\n";
}

std::string FullBank(const std::vector<FullQuestion>& questions) {
    std::vector<int> fileOrder;
    for (std::size_t i = 0; i < questions.size(); ++i) fileOrder.push_back(static_cast<int>(i));
    SmallRandom random{2024};
    // Shuffles from the end down, swapping each place with one at or before it, so every record
    // stays in the bank exactly once. The drill then has to find questions by number, not by their
    // place in the file. The list must not be empty, or size() - 1 would wrap round.
    for (std::size_t i = fileOrder.size() - 1; i > 0; --i)
        std::swap(fileOrder[i], fileOrder[random.Below(static_cast<uint32_t>(i + 1))]);

    std::string bank;
    for (int index : fileOrder) {
        const FullQuestion& q = questions[index];
        // The counts in the header come from the lists themselves, so header and item lines agree.
        // A list without items gets no line at all: a question with nothing right has its
        // incorrect items straight after the text.
        int items = static_cast<int>(q.correct.size() + q.incorrect.size());
        char header[160];
        if (q.number % 13 == 0)
            std::snprintf(header, sizeof header, "$%d,%d,%d,%s\r\n", q.number, items,
                          static_cast<int>(q.correct.size()), PICTURES[q.number % 3]);
        else
            std::snprintf(header, sizeof header, "#%d,%d,%d\r\n", q.number, items,
                          static_cast<int>(q.correct.size()));
        bank += header + q.text + "\r\n";
        if (!q.correct.empty()) bank += ItemLine(q.correct);
        if (!q.incorrect.empty()) bank += ItemLine(q.incorrect);
    }
    return bank;
}

// Gives row indexes from 0, as SelectRows takes them, in the order in which the list shows the
// rows. Empty rows are passed over before their first byte is looked at.
std::vector<int> RowsStartingWith(const std::vector<std::string>& rows, char first) {
    std::vector<int> picked;
    for (std::size_t row = 0; row < rows.size(); ++row)
        if (!rows[row].empty() && rows[row][0] == first) picked.push_back(static_cast<int>(row));
    return picked;
}

// Every third question answered right, every third answered with no
// selection (a miss unless nothing is right), every third left unchecked.
TEST_F(StressRun, FullBankAtTheLimitsDrilledToTheSummary) {
    std::vector<FullQuestion> questions;
    for (int number = 1; number <= MAX_QUESTIONS; ++number)
        questions.push_back(MakeFullQuestion(number));
    ASSERT_NO_FATAL_FAILURE(StartWithBank(FullBank(questions)));

    int misses = 0, unanswered = 0;
    std::set<int> shown;
    const std::size_t prefixLength = std::strlen(QUESTION_PREFIX);
    for (int position = 1; position <= MAX_QUESTIONS; ++position) {
        PressOutcome pressed;
        ASSERT_TRUE(PressButton(app, IDC_NEXT, pressed)) << app.failure;
        ASSERT_EQ(PRESS_HANDLED, pressed) << "position " << position << ": " << DescribeOutcome(pressed);
        char caption[64];
        // Built before this question is answered, so it holds the misses of the earlier positions
        // only. The first one reads "Morivane   1/999 miss:0".
        wsprintfA(caption, "Morivane %3d/%3d miss:%d", position, MAX_QUESTIONS, misses);
        ASSERT_EQ(caption, Caption(app));

        std::string text;
        ASSERT_TRUE(QuestionText(app, text)) << app.failure;
        int number = 0;
        ASSERT_EQ(0, text.compare(0, prefixLength, QUESTION_PREFIX)) << text.substr(0, 40);
        ASSERT_EQ(1, std::sscanf(text.c_str() + prefixLength, "%3d", &number)) << text.substr(0, 40);
        // insert gives false for a number already shown. With 999 positions and only the numbers 1
        // to 999 allowed, passing every time means that each question came exactly once.
        ASSERT_TRUE(number >= 1 && number <= MAX_QUESTIONS && shown.insert(number).second)
            << "position " << position << " showed question " << number;
        const FullQuestion& q = questions[number - 1];
        char head[16];
        std::snprintf(head, sizeof head, "%03d\n", number);
        // Prefix 8, number and line feed 4, text 1022 and a last line feed make 1035 bytes, cut to
        // 1023. That leaves 1011 bytes of the question: its three digits and 504 whole characters.
        std::string expected = (QUESTION_PREFIX + std::string(head) + q.text + "\n").substr(0, LINE_LIMIT);
        ASSERT_EQ(LINE_LIMIT, text.size()) << "question " << number;
        ASSERT_EQ(expected, text) << "question " << number;

        std::vector<std::string> rows;
        ASSERT_TRUE(ListRows(app, IDC_ANSWER_LIST, rows)) << app.failure;
        // Both sides are sorted because the order of the rows is not part of this check; the same
        // items must be there, each as often as in the bank.
        std::vector<std::string> sortedRows = rows, items = q.correct;
        items.insert(items.end(), q.incorrect.begin(), q.incorrect.end());
        std::sort(sortedRows.begin(), sortedRows.end());
        std::sort(items.begin(), items.end());
        ASSERT_EQ(items, sortedRows) << "question " << number;

        switch (position % 3) {
            case 0:
                ASSERT_TRUE(SelectRows(app, RowsStartingWith(rows, 'R'))) << app.failure;
                ASSERT_TRUE(PressButton(app, IDC_OK)) << app.failure;
                break;
            case 1:
                ASSERT_TRUE(PressButton(app, IDC_OK)) << app.failure;
                // Adds 1 when something was right and nothing was selected. For a question with no
                // right item the empty selection is the right answer and adds 0.
                misses += !q.correct.empty();
                break;
            default:
                // Positions 2, 5 and so on up to 998 come here, so the summary must give 333
                // unanswered questions.
                ++unanswered;
        }
    }

    PressOutcome pressed;
    ASSERT_TRUE(PressButton(app, IDC_NEXT, pressed)) << app.failure;
    ASSERT_EQ(PRESS_OPENED_BOX, pressed) << DescribeOutcome(pressed);
    ShownBox box;
    ASSERT_NO_FATAL_FAILURE(CloseBoxAndExpectExitCodeZero(box));
    EXPECT_EQ(SUMMARY_CAPTION, box.caption);
    EXPECT_EQ(Summary(MAX_QUESTIONS, misses, unanswered), box.text);
}

// ---------------------------------------------------------------------------
// Broken banks.

enum class Ending {
    // The values run from 0 in this order, and the test uses ReadError to IncorrectMismatch, 1 to
    // 4, as places 0 to 3 in FAULT_TEXTS. A new ending goes after the faults, with a case of its
    // own in the switch, since the default there takes a value for a fault.
    Summary,            // every counted question shown, then the summary
    ReadError,          // FAULT_TEXTS[0] ...
    CountError,
    CorrectMismatch,
    IncorrectMismatch,
    AnyOwnBox,          // not fixed by the format: any of the above
};

struct BrokenBank {
    // Becomes part of the test's name as it stands, so it may hold only letters, digits and
    // underscores, and no two banks may share one.
    const char* name;
    // A plain function, so the lambdas in the table cannot capture anything. The bank is built
    // only when its test runs, which keeps the megabyte banks out of memory until then.
    std::string (*make)();
    Ending ending;
};

// Without an alphabet each byte is the top eight bits of a new random number, so all 256 values
// can occur. With one, a byte listed several times comes up that much more often.
std::string RandomBytes(uint32_t seed, std::size_t size, const std::string& alphabet) {
    SmallRandom random{seed};
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = alphabet.empty() ? static_cast<char>(random.Next() >> 24)
                                : alphabet[random.Below(static_cast<uint32_t>(alphabet.size()))];
    return bytes;
}

// Bytes that the reader looks at, heavy on the ones that start header lines.
const char BANK_ALPHABET[] = "##$,,,,0123456789-+ \t\r\n\r\n\r\nAB\x81\x9b";

// Records in number order, each with one right and two wrong items, to match the 3 and 1 of the
// header.
std::string SmallBank(int questions) {
    std::string bank;
    for (int n = 1; n <= questions; ++n) {
        char record[160];
        std::snprintf(record, sizeof record, "#%d,3,1\r\nq%d\r\nR\r\nW1,W2\r\n", n, n);
        bank += record;
    }
    return bank;
}

// A well-formed bank with every tenth byte or so replaced.
std::string MutatedBank(uint32_t seed) {
    std::string bank = SmallBank(40);
    SmallRandom random{seed};
    // Steps of 1 to 20 bytes replace about one byte in ten. The size less 1 keeps the literal's
    // closing zero out of the choice, and a byte may happen to be replaced by its own value.
    for (std::size_t i = random.Below(10); i < bank.size(); i += 1 + random.Below(20))
        bank[i] = BANK_ALPHABET[random.Below(sizeof BANK_ALPHABET - 1)];
    return bank;
}

// Begins with the line end of the text before it. The lengths in the names of the TextLine banks
// count the line feed but not the carriage return: 1022 bytes of text and one line feed are 1023.
const std::string BODY_1_OF_3 = "\r\nA\r\nB,C\r\n";

// The part's length must divide 200: "P" is repeated 200 times, a double-byte character 100 times.
std::string LongName(const std::string& part) { return Repeat(part, 200 / part.size()); }

// The expected endings fix how the program reads odd input. Numbers wrap at 32 bits: 4294967298 is
// read as 2 and leads to the summary, while 2147483648 turns negative and is a count error. A bank
// whose ending hangs on where a cut falls or on random bytes is given AnyOwnBox, which still asks
// for an own box and exit code 0.
const BrokenBank BROKEN_BANKS[] = {
    {"RandomBytesSeed1", [] { return RandomBytes(1, 16384, ""); }, Ending::AnyOwnBox},
    {"RandomBytesSeed2", [] { return RandomBytes(2, 16384, ""); }, Ending::AnyOwnBox},
    {"RandomBytesSeed3", [] { return RandomBytes(3, 65536, ""); }, Ending::AnyOwnBox},
    {"RandomBankBytesSeed4", [] { return RandomBytes(4, 16384, BANK_ALPHABET); }, Ending::AnyOwnBox},
    {"RandomBankBytesSeed5", [] { return RandomBytes(5, 16384, BANK_ALPHABET); }, Ending::AnyOwnBox},
    {"RandomBankBytesSeed6", [] { return RandomBytes(6, 4096, BANK_ALPHABET); }, Ending::AnyOwnBox},
    {"MutatedBankSeed7", [] { return MutatedBank(7); }, Ending::AnyOwnBox},
    {"MutatedBankSeed8", [] { return MutatedBank(8); }, Ending::AnyOwnBox},
    {"MutatedBankSeed9", [] { return MutatedBank(9); }, Ending::AnyOwnBox},
    {"MutatedBankSeed10", [] { return MutatedBank(10); }, Ending::AnyOwnBox},

    {"MegabyteLineWithoutLineFeed", [] { return std::string(1 << 20, 'x'); }, Ending::Summary},
    // Its pieces of 1023 bytes become the text and one item of over 99 bytes,
    // which the format leaves to be cut or refused.
    {"MegabyteHeaderLine", [] { return "#1,1,1" + std::string(1 << 20, 'x'); }, Ending::AnyOwnBox},
    {"TextLineOf1023Bytes", [] { return "#1,3,1\r\n" + DoubleByteText(1022) + BODY_1_OF_3; },
     Ending::Summary},
    // The line feed alone comes as the correct-items line.
    {"TextLineOf1024Bytes", [] { return "#1,3,1\r\n" + DoubleByteText(1023) + BODY_1_OF_3; },
     Ending::CorrectMismatch},
    // The last byte comes as the correct item, "A" as the incorrect items.
    {"TextLineOf1025Bytes", [] { return "#1,3,1\r\n" + DoubleByteText(1024) + BODY_1_OF_3; },
     Ending::IncorrectMismatch},

    // Over 99 bytes an item no longer fits its slot: cut or refused.
    {"ItemOf150Bytes", [] { return "#1,2,1\r\nq\r\n" + std::string(150, 'A') + "\r\nB\r\n"; },
     Ending::AnyOwnBox},
    {"TenthItemOf300Bytes",
     [] { return "#1,10,10\r\nq\r\n1,2,3,4,5,6,7,8,9," + std::string(300, 'A') + "\r\n"; },
     Ending::AnyOwnBox},
    {"ElevenFieldsInTenCorrectItems", [] { return Bytes("#1,10,10\r\nq\r\n1,2,3,4,5,6,7,8,9,10,11\r\n"); },
     Ending::Summary},
    // The second scan fills the slots from 9 on.
    {"TenIncorrectItemsAfterNineCorrect",
     [] { return Bytes("#1,10,9\r\nq\r\n1,2,3,4,5,6,7,8,9\r\na,b,c,d,e,f,g,h,i,j\r\n"); },
     Ending::IncorrectMismatch},
    {"ElevenItems", [] { return Bytes("#1,11,1\r\nq\r\n1\r\n1,2,3,4,5,6,7,8,9,10\r\n"); },
     Ending::CountError},
    {"OnlyAHeaderMark", [] { return Bytes("#"); }, Ending::ReadError},
    {"ByteOrderMarkFirst", [] { return Bytes("\xEF\xBB\xBF#1,1,1\r\nq\r\nA\r\n"); }, Ending::Summary},
    {"PictureNameAsResourceNumber", [] { return Bytes("$1,1,1,#1\r\nq\r\nA\r\n"); }, Ending::Summary},

    {"IncorrectItemsLineMissing", [] { return Bytes("#1,3,1\r\nq\r\nA\r\n"); }, Ending::IncorrectMismatch},
    {"BothItemLinesMissing", [] { return Bytes("#1,3,1\r\nq\r\n"); }, Ending::CorrectMismatch},
    {"OnlyItemLineMissing", [] { return Bytes("#1,2,0\r\nq\r\n"); }, Ending::IncorrectMismatch},
    {"NextHeaderAsItemLine", [] { return Bytes("#1,2,1\r\nq\r\n#2,1,1\r\nq\r\nA\r\n"); },
     Ending::CorrectMismatch},
    {"HeaderAsLastLine", [] { return Bytes("#1,2,1"); }, Ending::CorrectMismatch},
    {"HeaderAsLastLineNoCorrectItem", [] { return Bytes("#1,1,0\r\n"); }, Ending::IncorrectMismatch},
    {"HeaderAsLastLineAfterARecord", [] { return Bytes("#1,1,1\r\nq\r\nA\r\n#2,1,1"); },
     Ending::CorrectMismatch},

    {"NegativeItemCount", [] { return Bytes("#1,-1,0\r\nq\r\nA\r\n"); }, Ending::CountError},
    {"NegativeCorrectCount", [] { return Bytes("#1,2,-1\r\nq\r\nA\r\nB\r\n"); }, Ending::CountError},
    {"BothCountsNegative", [] { return Bytes("#1,-3,-5\r\nq\r\nA\r\n"); }, Ending::CountError},
    {"NoItems", [] { return Bytes("#1,0,0\r\nq\r\n"); }, Ending::CountError},
    {"NegativeNumber", [] { return Bytes("#-1,1,1\r\nq\r\nA\r\n"); }, Ending::ReadError},
    {"ItemCountOf2To31", [] { return Bytes("#1,2147483648,1\r\nq\r\nA\r\nB\r\n"); }, Ending::CountError},
    {"ItemCountOf2To31Less1", [] { return Bytes("#1,2147483647,1\r\nq\r\nA\r\nB\r\n"); },
     Ending::CountError},
    {"ItemCountOf2To32Plus2", [] { return Bytes("#1,4294967298,1\r\nq\r\nA\r\nB\r\n"); },
     Ending::Summary},
    {"ItemCountOfMinus2To32Plus1", [] { return Bytes("#1,-4294967295,1\r\nq\r\nA\r\n"); },
     Ending::Summary},
    {"NumberOf2To32Plus1", [] { return Bytes("#4294967297,1,1\r\nq\r\nA\r\n"); }, Ending::Summary},
    {"CorrectCountOf2To32Less1", [] { return Bytes("#1,1,4294967295\r\nq\r\nA\r\n"); },
     Ending::CountError},
    {"CorrectCountOf2To64Plus1", [] { return "#1,3,18446744073709551617\r\nq" + BODY_1_OF_3; },
     Ending::Summary},

    {"PictureNameOf200Bytes", [] { return "$1,2,1," + LongName("P") + "\r\nq\r\nA\r\nB\r\n"; },
     Ending::Summary},
    {"PictureNameOf200DoubleByteBytes", [] { return "$1,1,1," + LongName("問") + "\r\nq\r\nA\r\n"; },
     Ending::Summary},
    {"PictureNameOf200BytesOnTheWay",
     [] { return "$9,1,1," + LongName("P") + "\r\n$1,1,1,PIPELINE\r\nq\r\nA\r\n"; },
     Ending::ReadError},

    {"EndMarkAfterARecord",
     [] { return Bytes("#1,2,1\r\nq\r\nA\r\nB\r\n\x1a#2,1,1\r\nq\r\nA\r\n"); }, Ending::Summary},
    {"EndMarkInAnItemLine", [] { return Bytes("#1,2,1\r\nq\r\nA\x1a\r\nB\r\n"); },
     Ending::IncorrectMismatch},
    {"EndMarkInAHeader", [] { return Bytes("#1,2\x1a,1\r\nq\r\nA\r\nB\r\n"); }, Ending::ReadError},
    {"LoneEndMark", [] { return Bytes("\x1a"); }, Ending::Summary},
    {"EmptyFile", [] { return std::string(); }, Ending::Summary},
    {"OnlyCarriageReturns", [] { return std::string(5000, '\r'); }, Ending::Summary},
    {"OnlyZeroBytes", [] { return std::string(5000, '\0'); }, Ending::Summary},
    {"ZeroByteInText", [] { return Bytes("#1,1,1\r\nq\0#2,1,1\r\nA\r\n"); }, Ending::Summary},
    {"ZeroByteInItemLine", [] { return Bytes("#1,2,1\r\nq\r\nA\0,B\r\nC\r\n"); }, Ending::Summary},
    {"ZeroByteAfterHeaderMark", [] { return Bytes("#\0" "1,1,1\r\nq\r\nA\r\n"); }, Ending::ReadError},

    {"ThousandAndOneQuestions", [] { return SmallBank(1001); }, Ending::Summary},
    {"ThreeThousandHeadersOfQuestionZero", [] { return Repeat("#0,1,1\r\nq\r\nA\r\n", 3000); },
     Ending::ReadError},
};

void PrintTo(const BrokenBank& bank, std::ostream* out) { *out << bank.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// beside the one that StressRun already has.
class BrokenBankTest : public StressRun, public testing::WithParamInterface<BrokenBank> {};

// Without "OK" every question shown is unanswered, so a summary can only be
// that of all counted questions, each shown once.
TEST_P(BrokenBankTest, EndsInOneOfTheProgramsOwnBoxesWithExitCodeZero) {
    const BrokenBank& c = GetParam();
    const std::string bank = c.make();
    ASSERT_NO_FATAL_FAILURE(StartWithBank(bank));
    const int questions = CountedQuestions(bank);

    PressOutcome pressed = PRESS_HANDLED;
    int presses = 0;
    // The summary is due at press questions + 1. One press more is allowed, so a program that goes
    // on answering ends in a failed check, not in an endless loop.
    while (pressed == PRESS_HANDLED && presses < questions + 2) {
        ASSERT_TRUE(PressButton(app, IDC_NEXT, pressed)) << "press " << presses + 1 << ": " << app.failure;
        ++presses;
    }
    // Read for the message only. After a crash it shows the exception code; for a program that
    // still runs Windows gives 259.
    DWORD exitCode = 0;
    GetExitCodeProcess(app.process.hProcess, &exitCode);
    ASSERT_EQ(PRESS_OPENED_BOX, pressed) << "after " << presses << " presses: " << DescribeOutcome(pressed)
                                         << ", exit code 0x" << std::hex << exitCode;
    ShownBox box;
    ASSERT_NO_FATAL_FAILURE(CloseBoxAndExpectExitCodeZero(box));

    const std::string summary = Summary(questions, 0, questions);
    bool isSummary = box.caption == SUMMARY_CAPTION && box.text == summary;
    int fault = -1;
    for (int f = 0; f < 4; ++f)
        if (box.caption == ERROR_CAPTION && box.text == FAULT_TEXTS[f]) fault = f;
    switch (c.ending) {
        case Ending::Summary:
            EXPECT_EQ(SUMMARY_CAPTION, box.caption);
            EXPECT_EQ(summary, box.text);
            break;
        case Ending::AnyOwnBox:
            EXPECT_TRUE(isSummary || fault >= 0)
                << box.caption << ": " << box.text << " (the summary would be " << summary << ")";
            break;
        default:
            EXPECT_EQ(ERROR_CAPTION, box.caption);
            // CountError, for one, is 2 and picks FAULT_TEXTS[1].
            EXPECT_EQ(FAULT_TEXTS[static_cast<int>(c.ending) - 1], box.text);
            // A fault must stop the drill at the turn of a counted question; at press questions +
            // 1 only the summary may come.
            EXPECT_LE(presses, questions);
    }
}

INSTANTIATE_TEST_SUITE_P(Banks, BrokenBankTest, testing::ValuesIn(BROKEN_BANKS),
                         [](const testing::TestParamInfo<BrokenBank>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

// The real Morivane.exe, run in a folder of its own and driven from outside:
// only what its window, its message boxes and its exit code show counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/ids.h"
#include "drill/drill_state.h"
#include "tests/blackbox/morivane_driver.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_files.h"
#include "tests/support/test_paths.h"

using namespace bank;

namespace {

// Both drills check this prefix first and then read the number behind it, which the program pads
// with zeros to three digits, as in "001".
const char QUESTION_PREFIX[] = "問題番号";

// R items are correct, W items are not: the texts tell what to select.
const char THREE_QUESTIONS[] =
    "#1,3,1\r\nq1\r\nR1\r\nW1,W2\r\n"
    "#2,2,2\r\nq2\r\nR1,R2\r\n"
    "#3,3,0\r\nq3\r\nW1,W2,W3\r\n";

// Gives the zero-based indexes of the rows in the order shown, which is what SelectRows takes. For
// the rows "W1", "R1", "W2" and the letter R it gives {1}. Empty rows are skipped before their
// first character is read.
std::vector<int> RowsStartingWith(const std::vector<std::string>& rows, char first) {
    std::vector<int> picked;
    for (std::size_t row = 0; row < rows.size(); ++row)
        if (!rows[row].empty() && rows[row][0] == first) picked.push_back(static_cast<int>(row));
    return picked;
}

// Holds one program and one folder per test, as gtest builds a new fixture object for each. The
// helpers use ASSERT, which leaves only the helper itself, so a test either wraps the call in
// ASSERT_NO_FATAL_FAILURE or makes it its last step.
class ProgramRun : public testing::Test {
protected:
    // The folder is the program's current directory, so "data.txt" and the
    // sounds are found there and nowhere else.
    void StartWithBank(const char* bank) {
        ASSERT_TRUE(folder.Made()) << folder.Path();
        // Without a bank no file is written, so the program meets a folder that lacks "data.txt".
        if (bank) {
            ASSERT_TRUE(WriteFileBytes(folder.File("data.txt"), bank));
        }
        ASSERT_TRUE(StartMorivane(app, BuiltProgram(), folder.Path())) << app.failure;
    }

    // The box has to be closed before the exit is awaited, since the program stays in it until OK
    // is pressed. The owner is compared too: a box with another owner, or none, would not block
    // the main window.
    void ExpectBoxThenExit(const char* caption, const std::string& text) {
        ShownBox box;
        ASSERT_TRUE(WaitForMessageBox(app, box)) << app.failure;
        EXPECT_EQ(caption, box.caption);
        EXPECT_EQ(text, box.text);
        EXPECT_EQ(app.main, box.owner);
        ASSERT_TRUE(PressMessageBoxOk(app, box)) << app.failure;
        ExpectExitCodeZero();
    }

    void ExpectExitCodeZero() {
        // A value the program is not expected to return, so that an exit code never filled in
        // cannot pass for 0.
        DWORD exitCode = 0xDEAD;
        ASSERT_TRUE(WaitForExit(app, exitCode)) << app.failure;
        EXPECT_EQ(0u, exitCode);
    }

    // A failed test leaves no program running; the folder goes after it.
    void TearDown() override { StopMorivane(app); }

    ScratchFolder folder{"blackbox"};
    Morivane app;
};

// One case of a box that ends the program. With nextFirst the box is expected only after NEXT;
// without it, already at the start.
struct EndingBox {
    const char* name;
    const char* bank;  // none: the folder has no "data.txt"
    bool nextFirst;
    const char* caption;
    const char* text;
};

class EndingBoxTest : public ProgramRun, public testing::WithParamInterface<EndingBox> {};

TEST_P(EndingBoxTest, ShowsTheBoxThenEndsWithExitCodeZero) {
    const EndingBox& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartWithBank(c.bank));
    if (c.nextFirst) {
        // A press that opens a box also counts as a success here, and the box stays open for
        // ExpectBoxThenExit to read.
        ASSERT_TRUE(PressButton(app, IDC_NEXT)) << app.failure;
    }
    ExpectBoxThenExit(c.caption, c.text);
}

// The second bank's header promises three items, two of them correct, but its line of correct
// items holds only "A". The error is expected when NEXT loads that question, not at the start.
INSTANTIATE_TEST_SUITE_P(
    Boxes, EndingBoxTest,
    testing::Values(
        EndingBox{"WithoutBank", nullptr, false, "エラー", "ファイルオープンエラー"},
        EndingBox{"CorrectItemsShort", "#1,3,2\r\nq\r\nA\r\nB\r\n", true, "エラー",
                  "正解項目数がデータと一致しません"}),
    [](const testing::TestParamInfo<EndingBox>& info) { return std::string(info.param.name); });

struct Closing {
    const char* name;
    // Takes only the program, so that a button press and the close box can go through the same
    // test.
    bool (*press)(Morivane&);
};

class ClosingTest : public ProgramRun, public testing::WithParamInterface<Closing> {};

TEST_P(ClosingTest, RightAfterTheStartEndsWithExitCodeZero) {
    ASSERT_NO_FATAL_FAILURE(StartWithBank(THREE_QUESTIONS));
    // Before the first NEXT the caption is the bare name, without position or misses.
    EXPECT_EQ("Morivane", Caption(app));
    ASSERT_TRUE(GetParam().press(app)) << app.failure;
    // A box would hold the program open until the wait runs out.
    ExpectExitCodeZero();
}

// Gives PressButton, which also needs a button id, the signature that Closing asks for.
bool PressEnd(Morivane& app) { return PressButton(app, IDC_END); }

INSTANTIATE_TEST_SUITE_P(Ways, ClosingTest,
                         testing::Values(Closing{"EndButton", PressEnd},
                                         Closing{"CloseBox", PressCloseBox}),
                         [](const testing::TestParamInfo<Closing>& info) {
                             // gtest puts this name into the test's full name, so it may hold only
                             // letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// Starts the program by hand rather than through StartWithBank, which passes no options. No
// "other.txt" exists in the folder, so a program that took its bank from the command line could
// not show the three questions of "data.txt".
TEST_F(ProgramRun, StartsMinimisedWhenAskedAndReadsNoCommandLine) {
    ASSERT_TRUE(folder.Made()) << folder.Path();
    ASSERT_TRUE(WriteFileBytes(folder.File("data.txt"), THREE_QUESTIONS));
    StartOptions options;
    options.showCommand = SW_SHOWMINNOACTIVE;
    options.arguments = "other.txt /seed 1 --help";
    ASSERT_TRUE(StartMorivane(app, BuiltProgram(), folder.Path(), options)) << app.failure;
    EXPECT_TRUE(IsIconic(app.main));
    // The press goes to the window as a message, so it works while the window is minimised.
    ASSERT_TRUE(PressButton(app, IDC_NEXT)) << app.failure;
    EXPECT_EQ("Morivane   1/  3 miss:0", Caption(app)) << "the bank must still be data.txt";
    ASSERT_TRUE(PressButton(app, IDC_END)) << app.failure;
    ExpectExitCodeZero();
}

TEST_F(ProgramRun, ThreeQuestionsAnsweredRightEndWithAFlawlessSummary) {
    ASSERT_NO_FATAL_FAILURE(StartWithBank(THREE_QUESTIONS));
    const char* const captions[] = {"Morivane   1/  3 miss:0", "Morivane   2/  3 miss:0",
                                    "Morivane   3/  3 miss:0"};
    // Keyed by question number because the deal decides which question comes at which position.
    const std::map<char, std::vector<std::string>> items = {
        {'1', {"R1", "W1", "W2"}}, {'2', {"R1", "R2"}}, {'3', {"W1", "W2", "W3"}}};
    std::set<char> shown;
    for (const char* caption : captions) {
        ASSERT_TRUE(PressButton(app, IDC_NEXT)) << app.failure;
        EXPECT_EQ(caption, Caption(app));

        std::string text;
        ASSERT_TRUE(QuestionText(app, text)) << app.failure;
        std::string prefix = std::string(QUESTION_PREFIX) + "00";
        ASSERT_EQ(prefix, text.substr(0, prefix.size())) << text;
        char number = text[prefix.size()];
        // Checked before items.at below, which would throw for a number the bank does not have.
        ASSERT_EQ(1u, items.count(number)) << text;
        EXPECT_EQ(prefix + number + "\nq" + number + "\n", text);
        shown.insert(number);

        std::vector<std::string> rows;
        ASSERT_TRUE(ListRows(app, IDC_ANSWER_LIST, rows)) << app.failure;
        // The items may be shown in any order, so a sorted copy is compared; rows itself keeps the
        // shown order, which the selection and the marks depend on.
        std::vector<std::string> sorted = rows;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(items.at(number), sorted);

        // Question 3 has no R item, so nothing is selected and OK alone must count as the right
        // answer. The summary below would otherwise report a miss or an unanswered question.
        ASSERT_TRUE(SelectRows(app, RowsStartingWith(rows, 'R'))) << app.failure;
        ASSERT_TRUE(PressButton(app, IDC_OK)) << app.failure;
        std::vector<std::string> marks;
        ASSERT_TRUE(ListRows(app, IDC_MARK_LIST, marks)) << app.failure;
        std::vector<std::string> expected;
        for (const std::string& row : rows) expected.push_back(row[0] == 'R' ? "○" : "×");
        EXPECT_EQ(expected, marks) << "question " << number;
    }
    EXPECT_EQ(3u, shown.size()) << "a question was shown twice";

    // The fourth NEXT finds no question left and brings up the summary.
    ASSERT_TRUE(PressButton(app, IDC_NEXT)) << app.failure;
    ExpectBoxThenExit("全問終了しました", "問題数    3 : 誤答数    0: 無回答数    0");
}

// What the sample bank's generator says of each question: how many items
// it has and which are correct, from the key it writes beside the bank.
struct BankAnswer {
    // Compared with whole row texts, so an item must match its row byte for byte.
    std::set<std::string> correctItems;
    int itemCount = 0;
};

// Reads lines of tab-separated fields: number, item count, then the correct items. "7\t4\tA\tC\n"
// gives question 7 four items with A and C correct. Each line needs at least the first two fields
// and must end with a newline, as a last line without one is not read.
std::map<int32_t, BankAnswer> ReadAnswers(const std::string& keyPath) {
    std::map<int32_t, BankAnswer> answers;
    const std::string key = ReadFileBytes(keyPath);
    std::size_t start = 0;
    for (std::size_t end; (end = key.find('\n', start)) != std::string::npos; start = end + 1) {
        std::vector<std::string> fields;
        std::size_t from = start;
        // A tab found beyond this line's end, or none at all, stops the loop; the rest of the line
        // is then the last field.
        for (std::size_t tab; (tab = key.find('\t', from)) < end; from = tab + 1)
            fields.push_back(key.substr(from, tab - from));
        fields.push_back(key.substr(from, end - from));
        BankAnswer& answer = answers[std::atoi(fields[0].c_str())];
        answer.itemCount = std::atoi(fields[1].c_str());
        answer.correctItems.insert(fields.begin() + 2, fields.end());
    }
    return answers;
}

TEST_F(ProgramRun, SampleBankDrilledRightFromItsOwnCorrectLines) {
    ASSERT_TRUE(folder.Made()) << folder.Path();
    const std::string examples = PathFromEnvironment("MORIVANE_EXAMPLES");
    for (const std::string& name : FilesIn(examples)) {
        // TRUE makes the copy fail instead of overwriting a file already there.
        ASSERT_TRUE(CopyFileA((examples + "\\" + name).c_str(),
                              folder.File(name).c_str(), TRUE))
            << name;
    }
    const std::map<int32_t, BankAnswer> answers = ReadAnswers(PathFromEnvironment("MORIVANE_SAMPLE_KEY"));
    const int32_t questions = static_cast<int32_t>(answers.size());
    // Keeps an empty or cut key from letting the loop below pass with little or nothing checked.
    ASSERT_GE(questions, 40);
    ASSERT_TRUE(StartMorivane(app, BuiltProgram(), folder.Path())) << app.failure;

    std::set<int> shown;
    for (int position = 1; position <= questions; ++position) {
        ASSERT_TRUE(PressButton(app, IDC_NEXT)) << app.failure;
        char caption[64];
        // Numbers are padded with spaces to three places: position 7 of 45 gives "Morivane   7/ 45
        // miss:0". As the misses must stay 0, each caption also confirms the answers before it.
        wsprintfA(caption, "Morivane %3d/%3d miss:0", position, questions);
        ASSERT_EQ(caption, Caption(app));

        std::string text;
        ASSERT_TRUE(QuestionText(app, text)) << app.failure;
        int number = 0;
        ASSERT_EQ(0, text.compare(0, std::strlen(QUESTION_PREFIX), QUESTION_PREFIX)) << text;
        // Reads at most three digits as a decimal number, so "012" gives 12.
        ASSERT_EQ(1, std::sscanf(text.c_str() + std::strlen(QUESTION_PREFIX), "%3d", &number));
        ASSERT_EQ(1u, answers.count(number)) << text;
        shown.insert(number);
        const BankAnswer& answer = answers.at(number);

        std::vector<std::string> rows, marks, expectedMarks;
        std::vector<int> right;
        ASSERT_TRUE(ListRows(app, IDC_ANSWER_LIST, rows)) << app.failure;
        ASSERT_EQ(answer.itemCount, static_cast<int>(rows.size())) << "question " << number;
        for (std::size_t row = 0; row < rows.size(); ++row) {
            // Selection and expected marks come from the same lookup, row by row, so both follow
            // the order in which the program shows the items.
            bool correct = answer.correctItems.count(rows[row]) != 0;
            if (correct) right.push_back(static_cast<int>(row));
            expectedMarks.push_back(correct ? "○" : "×");
        }
        ASSERT_TRUE(SelectRows(app, right)) << app.failure;
        ASSERT_TRUE(PressButton(app, IDC_OK)) << app.failure;
        ASSERT_TRUE(ListRows(app, IDC_MARK_LIST, marks)) << app.failure;
        EXPECT_EQ(expectedMarks, marks) << "question " << number;
    }
    // There were as many presses as questions, so a smaller set means a repeated number.
    EXPECT_EQ(static_cast<std::size_t>(questions), shown.size()) << "a question was shown twice";

    ASSERT_TRUE(PressButton(app, IDC_NEXT)) << app.failure;
    char summary[128];
    wsprintfA(summary, "問題数%5d : 誤答数    0: 無回答数    0", questions);
    ExpectBoxThenExit("全問終了しました", summary);
}

// Unpacked as a user on Windows unpacks it, the package starts the drill on
// its own sample bank from its own folder.
TEST(PackagedProgram, DrillsItsSampleBankFromAnUnpackedCopy) {
    Morivane app;
    const std::string folder = PathFromEnvironment("MORIVANE_PACKAGE");
    BankFile bank;
    ASSERT_EQ(1, OpenBank(&bank, (folder + "\\data.txt").c_str())) << folder;
    char caption[64];
    // The total comes from the packaged bank itself, so the expected caption follows whatever bank
    // is packed. The bank is closed again before the program starts.
    wsprintfA(caption, "Morivane   1/%3d miss:0", CountQuestions(&bank));
    CloseBank(&bank);

    ASSERT_TRUE(StartMorivane(app, folder + "\\Morivane.exe", folder)) << app.failure;
    ASSERT_TRUE(PressButton(app, IDC_NEXT)) << app.failure;
    EXPECT_EQ(caption, Caption(app));
    std::string text;
    ASSERT_TRUE(QuestionText(app, text)) << app.failure;
    EXPECT_EQ(0, text.compare(0, std::strlen(QUESTION_PREFIX), QUESTION_PREFIX)) << text;
    ASSERT_TRUE(PressButton(app, IDC_END)) << app.failure;
    DWORD exitCode = 0xDEAD;
    // EXPECT rather than ASSERT, so that StopMorivane below still runs when the wait fails.
    EXPECT_TRUE(WaitForExit(app, exitCode)) << app.failure;
    EXPECT_EQ(0u, exitCode);
    StopMorivane(app);
}

}  // namespace

// The real Morivane.exe, run in a folder of its own and driven from outside:
// only what its window, its message boxes and its exit code show counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/ids.h"
#include "tests/blackbox/morivane_driver.h"

namespace {

const char QUESTION_PREFIX[] = "問題番号";

// R items are correct, W items are not: the texts tell what to select.
const char THREE_QUESTIONS[] =
    "#1,3,1\r\nq1\r\nR1\r\nW1,W2\r\n"
    "#2,2,2\r\nq2\r\nR1,R2\r\n"
    "#3,3,0\r\nq3\r\nW1,W2,W3\r\n";

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, file) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

std::string ReadBytes(const std::string& path) {
    std::string bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return bytes;
    char block[4096];
    std::size_t got;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) bytes.append(block, got);
    std::fclose(file);
    return bytes;
}

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

std::vector<int> RowsStartingWith(const std::vector<std::string>& rows, char first) {
    std::vector<int> picked;
    for (std::size_t row = 0; row < rows.size(); ++row)
        if (!rows[row].empty() && rows[row][0] == first) picked.push_back(static_cast<int>(row));
    return picked;
}

std::vector<int> RowsMarked(const std::vector<std::string>& marks, const std::string& mark) {
    std::vector<int> picked;
    for (std::size_t row = 0; row < marks.size(); ++row)
        if (marks[row] == mark) picked.push_back(static_cast<int>(row));
    return picked;
}

class ProgramRun : public testing::Test {
protected:
    // The folder is the program's current directory, so "data.txt" and the
    // sounds are found there and nowhere else.
    void MakeFolder() {
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        static int serial = 0;
        folder = std::string(temp) + "morivane_blackbox_" + std::to_string(GetCurrentProcessId()) +
                 "_" + std::to_string(++serial);
        ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr)) << folder;
    }

    void StartWithBank(const char* bank) {
        MakeFolder();
        if (bank) WriteBytes(folder + "\\data.txt", bank);
        ASSERT_TRUE(StartMorivane(app, MORIVANE_EXE, folder)) << app.failure;
    }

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
        DWORD exitCode = 0xDEAD;
        ASSERT_TRUE(WaitForExit(app, exitCode)) << app.failure;
        EXPECT_EQ(0u, exitCode);
    }

    // A failed test leaves no program running and no folder behind.
    void TearDown() override {
        StopMorivane(app);
        if (folder.empty()) return;
        for (const std::string& name : FilesIn(folder)) DeleteFileA((folder + "\\" + name).c_str());
        RemoveDirectoryA(folder.c_str());
    }

    Morivane app;
    std::string folder;
};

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
        ASSERT_TRUE(PressButton(app, IDC_NEXT)) << app.failure;
    }
    ExpectBoxThenExit(c.caption, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, EndingBoxTest,
    testing::Values(
        EndingBox{"WithoutBank", nullptr, false, "エラー", "ファイルオープンエラー"},
        EndingBox{"CorrectItemsShort", "#1,3,2\r\nq\r\nA\r\nB\r\n", true, "エラー",
                  "正解項目数がデータと一致しません"}),
    [](const testing::TestParamInfo<EndingBox>& info) { return std::string(info.param.name); });

struct Closing {
    const char* name;
    bool (*press)(Morivane&);
};

class ClosingTest : public ProgramRun, public testing::WithParamInterface<Closing> {};

TEST_P(ClosingTest, RightAfterTheStartEndsWithExitCodeZero) {
    ASSERT_NO_FATAL_FAILURE(StartWithBank(THREE_QUESTIONS));
    EXPECT_EQ("Morivane", Caption(app));
    ASSERT_TRUE(GetParam().press(app)) << app.failure;
    // A box would hold the program open until the wait runs out.
    ExpectExitCodeZero();
}

bool PressEnd(Morivane& app) { return PressButton(app, IDC_END); }

INSTANTIATE_TEST_SUITE_P(Ways, ClosingTest,
                         testing::Values(Closing{"EndButton", PressEnd},
                                         Closing{"CloseBox", PressCloseBox}),
                         [](const testing::TestParamInfo<Closing>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ProgramRun, ThreeQuestionsAnsweredRightEndWithAFlawlessSummary) {
    ASSERT_NO_FATAL_FAILURE(StartWithBank(THREE_QUESTIONS));
    const char* const captions[] = {"Morivane   1/  3 miss:0", "Morivane   2/  3 miss:0",
                                    "Morivane   3/  3 miss:0"};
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
        ASSERT_EQ(1u, items.count(number)) << text;
        EXPECT_EQ(prefix + number + "\nq" + number + "\n", text);
        shown.insert(number);

        std::vector<std::string> rows;
        ASSERT_TRUE(ListRows(app, IDC_ANSWER_LIST, rows)) << app.failure;
        std::vector<std::string> sorted = rows;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(items.at(number), sorted);

        ASSERT_TRUE(SelectRows(app, RowsStartingWith(rows, 'R'))) << app.failure;
        ASSERT_TRUE(PressButton(app, IDC_OK)) << app.failure;
        std::vector<std::string> marks;
        ASSERT_TRUE(ListRows(app, IDC_MARK_LIST, marks)) << app.failure;
        std::vector<std::string> expected;
        for (const std::string& row : rows) expected.push_back(row[0] == 'R' ? "○" : "×");
        EXPECT_EQ(expected, marks) << "question " << number;
    }
    EXPECT_EQ(3u, shown.size()) << "a question was shown twice";

    ASSERT_TRUE(PressButton(app, IDC_NEXT)) << app.failure;
    ExpectBoxThenExit("全問終了しました", "問題数    3 : 誤答数    0: 無回答数    0");
}

struct BankHeader {
    int items;
    int correct;
};

// The header lines of a bank by question number: "#n,items,correct" or
// "$n,items,correct,picture".
std::map<int, BankHeader> ReadHeaders(const std::string& bank, int& headerLines) {
    std::map<int, BankHeader> headers;
    headerLines = 0;
    std::size_t start = 0;
    while (start < bank.size()) {
        std::size_t end = bank.find('\n', start);
        if (end == std::string::npos) end = bank.size();
        if (bank[start] == '#' || bank[start] == '$') {
            ++headerLines;
            int number = 0;
            BankHeader header = {};
            if (std::sscanf(bank.c_str() + start + 1, "%d,%d,%d", &number, &header.items,
                            &header.correct) == 3)
                headers[number] = header;
        }
        start = end + 1;
    }
    return headers;
}

// The right rows are known only from the marks: a first "OK" on no selection
// reveals them, at the price of one miss where any row is right.
TEST_F(ProgramRun, SampleBankDrilledRightAfterAPeekAtTheMarks) {
    ASSERT_NO_FATAL_FAILURE(MakeFolder());
    for (const std::string& name : FilesIn(MORIVANE_EXAMPLES)) {
        ASSERT_TRUE(CopyFileA((std::string(MORIVANE_EXAMPLES) + "\\" + name).c_str(),
                              (folder + "\\" + name).c_str(), TRUE))
            << name;
    }
    int questions = 0;
    std::map<int, BankHeader> headers = ReadHeaders(ReadBytes(folder + "\\data.txt"), questions);
    ASSERT_EQ(48, questions);
    ASSERT_EQ(48u, headers.size());
    ASSERT_TRUE(StartMorivane(app, MORIVANE_EXE, folder)) << app.failure;

    int misses = 0;
    std::set<int> shown;
    for (int position = 1; position <= questions; ++position) {
        ASSERT_TRUE(PressButton(app, IDC_NEXT)) << app.failure;
        char caption[64];
        wsprintfA(caption, "Morivane %3d/%3d miss:%d", position, questions, misses);
        ASSERT_EQ(caption, Caption(app));

        std::string text;
        ASSERT_TRUE(QuestionText(app, text)) << app.failure;
        int number = 0;
        ASSERT_EQ(0, text.compare(0, std::strlen(QUESTION_PREFIX), QUESTION_PREFIX)) << text;
        ASSERT_EQ(1, std::sscanf(text.c_str() + std::strlen(QUESTION_PREFIX), "%3d", &number));
        ASSERT_EQ(1u, headers.count(number)) << text;
        shown.insert(number);
        const BankHeader& header = headers.at(number);

        std::vector<std::string> rows, marks;
        ASSERT_TRUE(ListRows(app, IDC_ANSWER_LIST, rows)) << app.failure;
        EXPECT_EQ(header.items, static_cast<int>(rows.size())) << "question " << number;
        ASSERT_TRUE(PressButton(app, IDC_OK)) << app.failure;
        ASSERT_TRUE(ListRows(app, IDC_MARK_LIST, marks)) << app.failure;
        std::vector<int> right = RowsMarked(marks, "○");
        EXPECT_EQ(rows.size(), right.size() + RowsMarked(marks, "×").size()) << "question " << number;
        EXPECT_EQ(header.correct, static_cast<int>(right.size())) << "question " << number;
        if (!right.empty()) ++misses;

        ASSERT_TRUE(SelectRows(app, right)) << app.failure;
        ASSERT_TRUE(PressButton(app, IDC_OK)) << app.failure;
    }
    EXPECT_EQ(static_cast<std::size_t>(questions), shown.size()) << "a question was shown twice";
    int withRightItems = 0;
    for (const auto& entry : headers) withRightItems += entry.second.correct > 0;
    EXPECT_EQ(withRightItems, misses);

    ASSERT_TRUE(PressButton(app, IDC_NEXT)) << app.failure;
    char summary[128];
    wsprintfA(summary, "問題数%5d : 誤答数%5d: 無回答数%5d", questions, withRightItems, 0);
    ExpectBoxThenExit("全問終了しました", summary);
}

}  // namespace

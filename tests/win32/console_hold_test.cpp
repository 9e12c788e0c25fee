// A bank tool started from Explorer, with a console of its own, waits for
// Enter before that console closes with it; started from a console that is
// there already, it never waits. The tools are given a bank as Explorer
// gives a file dropped onto them: as their argument.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"
#include "tests/support/test_files.h"
#include "tests/support/test_paths.h"
#include "tests/support/waits.h"

namespace {

struct Started {
    PROCESS_INFORMATION process{};
    bool ok = false;
    ~Started() {
        if (!ok) return;
        TerminateProcess(process.hProcess, 9);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
};

// Starts the program with the arguments, a command line in UTF-8.
void StartWith(const std::string& program, const std::string& arguments, DWORD flags, Started* started) {
    const std::string command = "\"" + program + "\" " + arguments;
    std::wstring wide(command.size() + 1, L'\0');
    wide.resize(MultiByteToWideChar(CP_UTF8, 0, command.data(), static_cast<int>(command.size()), &wide[0],
                                    static_cast<int>(wide.size())));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    started->ok = CreateProcessW(nullptr, &wide[0], nullptr, nullptr, FALSE, flags, nullptr, nullptr, &startup,
                                 &started->process) != 0;
}

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

std::string SampleBankArgument() { return Quoted(PathFromEnvironment("MORIVANE_SAMPLE_BANK")); }

// A console of the test's making, which it hands to a tool as Explorer
// hands a new one: the test keeps its handles of the console but leaves it
// before the tool starts, so that the tool finds itself alone on it. A tool
// that finds a second process on its console as it starts takes it for a
// console that it was started from, and neither asks nor waits for Enter.
class ToolConsole {
public:
    ToolConsole() = default;
    ~ToolConsole() {
        if (input != INVALID_HANDLE_VALUE) CloseHandle(input);
        if (output != INVALID_HANDLE_VALUE) CloseHandle(output);
    }
    ToolConsole(const ToolConsole&) = delete;
    ToolConsole& operator=(const ToolConsole&) = delete;

    // Starts the program on the console, as StartWith does.
    bool Start(const std::string& program, const std::string& arguments, Started* tool) {
        FreeConsole();
        if (!AllocConsole()) return false;
        input = CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
        output = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
        StartWith(program, arguments, CREATE_SUSPENDED, tool);
        FreeConsole();
        return tool->ok && ResumeThread(tool->process.hThread) != static_cast<DWORD>(-1) &&
               input != INVALID_HANDLE_VALUE && output != INVALID_HANDLE_VALUE;
    }

    // The characters that the console shows, row after row.
    std::wstring Text() const {
        std::wstring text;
        CONSOLE_SCREEN_BUFFER_INFO screen;
        if (!GetConsoleScreenBufferInfo(output, &screen)) return text;
        text.resize(static_cast<std::size_t>(screen.dwSize.X) * (screen.dwCursorPosition.Y + 1));
        DWORD read = 0;
        ReadConsoleOutputCharacterW(output, &text[0], static_cast<DWORD>(text.size()), COORD{0, 0}, &read);
        text.resize(read);
        return text;
    }

    // Waits until the console shows the text.
    bool Shows(const std::wstring& text) const {
        return WaitFor([&] { return Text().find(text) != std::wstring::npos; });
    }

    // Types the keys as the user would, "\r" being Enter.
    bool Type(const std::wstring& typed) const {
        std::vector<INPUT_RECORD> keys;
        for (wchar_t c : typed) {
            for (int down = 1; down >= 0; --down) {
                INPUT_RECORD key{};
                key.EventType = KEY_EVENT;
                key.Event.KeyEvent.bKeyDown = down;
                key.Event.KeyEvent.wRepeatCount = 1;
                key.Event.KeyEvent.wVirtualKeyCode = c == L'\r' ? VK_RETURN : 0;
                key.Event.KeyEvent.uChar.UnicodeChar = c;
                keys.push_back(key);
            }
        }
        DWORD written = 0;
        return WriteConsoleInputW(input, keys.data(), static_cast<DWORD>(keys.size()), &written) &&
               written == keys.size();
    }

    // Waits until the tool has taken every key typed, which it does only
    // while it reads.
    bool KeysTaken() const {
        return WaitFor([&] {
            DWORD waiting = 0;
            return GetNumberOfConsoleInputEvents(input, &waiting) && waiting == 0;
        });
    }

private:
    HANDLE input = INVALID_HANDLE_VALUE, output = INVALID_HANDLE_VALUE;
};

const wchar_t ENTER_PROMPT[] = L"Enter キーを押すと";

// The tool asks for Enter and waits for it: it takes a key typed then and
// reads on, until Enter ends it. Gives its exit status.
DWORD EndAfterEnter(const Started& tool, const ToolConsole& console) {
    EXPECT_TRUE(console.Shows(ENTER_PROMPT)) << "no prompt for Enter";
    EXPECT_TRUE(console.Type(L" ") && console.KeysTaken()) << "no wait for Enter";
    EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), WaitForSingleObject(tool.process.hProcess, 0))
        << "the tool ended before Enter";
    EXPECT_TRUE(console.Type(L"\r"));
    EXPECT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(tool.process.hProcess, WAIT_DEADLINE_MS));
    DWORD status = 99;
    GetExitCodeProcess(tool.process.hProcess, &status);
    return status;
}

TEST(ConsoleHold, AToolWithAConsoleOfItsOwnWaitsForEnter) {
    Started checker;
    ToolConsole console;
    ASSERT_TRUE(console.Start(PathFromEnvironment("MORIVANE_CHECK_EXE"), SampleBankArgument(), &checker));
    EXPECT_EQ(0u, EndAfterEnter(checker, console));
}

TEST(ConsoleHold, AToolStartedFromAConsoleNeverWaits) {
    AllocConsole();
    Started checker;
    StartWith(PathFromEnvironment("MORIVANE_CHECK_EXE"), SampleBankArgument(), 0, &checker);
    ASSERT_TRUE(checker.ok);
    EXPECT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(checker.process.hProcess, WAIT_DEADLINE_MS));
    FreeConsole();
}

std::string Utf8(const std::wstring& wide) {
    std::string bytes(wide.size() * 3, '\0');
    bytes.resize(WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &bytes[0],
                                     static_cast<int>(bytes.size()), nullptr, nullptr));
    return bytes;
}

// Japanese messages reach the console as the characters they are, whatever
// code page the console has, and a path ending in 表 (whose second
// Shift-JIS byte is '\') is named whole.
TEST(ConsoleText, AJapaneseMessageShowsInTheConsoleAsItsCharacters) {
    Started checker;
    ToolConsole console;
    ASSERT_TRUE(console.Start(PathFromEnvironment("MORIVANE_CHECK_EXE"), "成績表\\なし.txt --lang ja", &checker));
    EXPECT_TRUE(console.Shows(L"Enter キーを押すとこのウィンドウを閉じます。"));
    const std::wstring shown = console.Text();
    EXPECT_NE(shown.find(L"成績表\\なし.txt: error: 開けません: ファイルがありません"), std::wstring::npos)
        << Utf8(shown);
    EXPECT_EQ(2u, EndAfterEnter(checker, console));
}

std::string FullPath(const std::string& path) {
    char full[MAX_PATH];
    const DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    std::string text(full, length > 0 && length < sizeof full ? length : 0);
    CharLowerA(&text[0]);
    return text;
}

// For the length of a test, the program that opens a page is the recorder:
// ".html" names a file type of the test's own, whose "open" runs it. What
// ".html" named before comes back afterwards.
class PageOpener {
public:
    explicit PageOpener(const std::string& recorder) {
        char before[256];
        LONG size = sizeof before;
        hadType_ = RegQueryValueA(HKEY_CLASSES_ROOT, ".html", before, &size) == ERROR_SUCCESS;
        if (hadType_) typeBefore_ = before;
        const std::string command = "\"" + FullPath(recorder) + "\" \"%1\"";
        set_ = RegSetValueA(HKEY_CLASSES_ROOT, ".html", REG_SZ, TYPE, 0) == ERROR_SUCCESS &&
               RegSetValueA(HKEY_CLASSES_ROOT, TYPE_OPEN_COMMAND, REG_SZ, command.c_str(), 0) == ERROR_SUCCESS;
    }
    ~PageOpener() {
        if (hadType_)
            RegSetValueA(HKEY_CLASSES_ROOT, ".html", REG_SZ, typeBefore_.c_str(), 0);
        else
            RegDeleteKeyA(HKEY_CLASSES_ROOT, ".html");
        for (const char* key : {TYPE_OPEN_COMMAND, TYPE_OPEN, TYPE_SHELL, TYPE}) RegDeleteKeyA(HKEY_CLASSES_ROOT, key);
    }
    bool Set() const { return set_; }

private:
    static constexpr const char* TYPE = "MorivaneTestPage";
    static constexpr const char* TYPE_SHELL = "MorivaneTestPage\\shell";
    static constexpr const char* TYPE_OPEN = "MorivaneTestPage\\shell\\open";
    static constexpr const char* TYPE_OPEN_COMMAND = "MorivaneTestPage\\shell\\open\\command";
    bool hadType_ = false, set_ = false;
    std::string typeBefore_;
};

// The tools that write a page of a bank, and the page's name beside it.
struct PageTool {
    const char* exeVariable;
    const char* pageName;
};
const PageTool PAGE_TOOLS[] = {{"MORIVANE_PROOF_EXE", "proof.html"}, {"MORIVANE_WEB_EXE", "drill.html"}};

TEST(ExplorerStart, ABankDroppedOntoAPageToolGivesItsPageBesideItOpenedInTheBrowser) {
    for (const PageTool& tool : PAGE_TOOLS) {
        SCOPED_TRACE(tool.pageName);
        ScratchFolder folder(std::string(tool.pageName) + "-drop");
        ASSERT_TRUE(folder.Made());
        ASSERT_TRUE(WriteFileBytes(folder.File("data.txt"), ReadFileBytes(PathFromEnvironment("MORIVANE_SAMPLE_BANK"))));
        PageOpener opener(PathFromEnvironment("MORIVANE_RECORD_OPEN_EXE"));
        ASSERT_TRUE(opener.Set());
        const std::string record = folder.File("opened.txt");
        SetEnvironmentVariableA("MORIVANE_OPENED_RECORD", record.c_str());

        Started started;
        ToolConsole console;
        ASSERT_TRUE(console.Start(PathFromEnvironment(tool.exeVariable), Quoted(folder.File("data.txt")), &started));
        std::string opened;
        EXPECT_TRUE(WaitFor([&] { return !(opened = ReadFileBytes(record)).empty(); })) << "no page opened";
        EXPECT_EQ(FullPath(opened), FullPath(folder.File(tool.pageName)));
        EXPECT_EQ(ReadFileBytes(folder.File(tool.pageName)).compare(0, 15, "<!DOCTYPE html>"), 0);
        // The page is open; the console still waits for Enter.
        EXPECT_EQ(0u, EndAfterEnter(started, console));
        SetEnvironmentVariableA("MORIVANE_OPENED_RECORD", nullptr);
    }
}

// The class's records dropped onto morivane-stats with their bank, or the
// folder they were handed in to: the report goes beside the bank, opened in
// the browser, and the console waits for Enter. Explorer hands the files in
// the order of the user's selection, so a bank may come between records.
struct StatsDrop {
    const char* name;
    const char* records;   // the folder the records are put in, "" for the bank's
    const char* dropped;   // in the bank's folder, separated by '|'; "." for the folder itself
};
const StatsDrop STATS_DROPS[] = {
    {"the bank among its records", "",
     "aoi.morivane-record.json|data.txt|ben.morivane-record.json|chie.morivane-record.json"},
    {"a folder of records beside the bank", "handed-in", "handed-in"},
    {"the bank's folder, records and all", "", "."},
};
const char* const CLASS_RECORDS[] = {"aoi.morivane-record.json", "ben.morivane-record.json", "chie.morivane-record.json"};

// The folder in the scratch folder and its files, gone with the test.
struct RecordFolder {
    std::string path;
    bool made = false;
    explicit RecordFolder(const std::string& folder) : path(folder) {
        made = CreateDirectoryA(path.c_str(), nullptr) != FALSE;
    }
    ~RecordFolder() {
        if (!made) return;
        for (const char* name : CLASS_RECORDS) DeleteFileA((path + "\\" + name).c_str());
        RemoveDirectoryA(path.c_str());
    }
};

int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(ExplorerStart, RecordsDroppedOntoTheStatsGiveTheReportBesideTheBankOpenedInTheBrowser) {
    const std::string fixtures = PathFromEnvironment("MORIVANE_STATS_FIXTURES");
    for (const StatsDrop& drop : STATS_DROPS) {
        SCOPED_TRACE(drop.name);
        ScratchFolder folder("stats-drop");
        ASSERT_TRUE(folder.Made());
        ASSERT_TRUE(WriteFileBytes(folder.File("data.txt"), ReadFileBytes(fixtures + "\\class.txt")));
        std::unique_ptr<RecordFolder> own;
        std::string records = folder.Path();
        if (*drop.records) {
            own.reset(new RecordFolder(folder.File(drop.records)));
            ASSERT_TRUE(own->made);
            records = own->path;
        }
        for (const char* name : CLASS_RECORDS)
            ASSERT_TRUE(WriteFileBytes(records + "\\" + name, ReadFileBytes(fixtures + "\\" + name)));
        std::string arguments;
        const std::string dropped = drop.dropped;
        for (std::size_t at = 0; at <= dropped.size();) {
            std::size_t end = dropped.find('|', at);
            if (end == std::string::npos) end = dropped.size();
            const std::string part = dropped.substr(at, end - at);
            arguments += " " + Quoted(part == "." ? folder.Path() : folder.File(part));
            at = end + 1;
        }
        PageOpener opener(PathFromEnvironment("MORIVANE_RECORD_OPEN_EXE"));
        ASSERT_TRUE(opener.Set());
        const std::string opened = folder.File("opened.txt");
        SetEnvironmentVariableA("MORIVANE_OPENED_RECORD", opened.c_str());

        Started stats;
        ToolConsole console;
        ASSERT_TRUE(console.Start(PathFromEnvironment("MORIVANE_STATS_EXE"), arguments.substr(1), &stats));
        std::string shown;
        EXPECT_TRUE(WaitFor([&] { return !(shown = ReadFileBytes(opened)).empty(); })) << "no report opened";
        EXPECT_EQ(FullPath(shown), FullPath(folder.File("stats.html")));
        const std::string report = ReadFileBytes(folder.File("stats.html"));
        EXPECT_EQ(report.compare(0, 15, "<!DOCTYPE html>"), 0);
        // Every learner's record read and counted, none left out.
        EXPECT_EQ(3, CountOf(report, "<tr class=\"learner\">")) << arguments;
        EXPECT_EQ(0, CountOf(report, "class=\"file left-out\"")) << arguments;
        for (const char* name : CLASS_RECORDS) EXPECT_LE(1, CountOf(report, name)) << name;
        // The report is open; the console still waits for Enter.
        EXPECT_EQ(0u, EndAfterEnter(stats, console));
        SetEnvironmentVariableA("MORIVANE_OPENED_RECORD", nullptr);
    }
}

// A spreadsheet dropped onto the importer a second time: its folder holds
// the first import's data.txt, and the importer asks before it replaces it.
struct DroppedAgain {
    ScratchFolder folder{"import-drop"};
    std::string csv = folder.File("questions.csv");
    std::string bank = folder.File("questions\\data.txt");
    const std::string oldBank = "#1,1,1\r\nold\r\nA\r\n";
    Started importer;
    ToolConsole console;

    explicit DroppedAgain(const std::wstring& answer) {
        EXPECT_TRUE(folder.Made());
        EXPECT_TRUE(WriteFileBytes(csv, ReadFileBytes(PathFromEnvironment("MORIVANE_TEMPLATE_CSV"))));
        CreateDirectoryA(folder.File("questions").c_str(), nullptr);
        EXPECT_TRUE(WriteFileBytes(bank, oldBank));
        EXPECT_TRUE(console.Start(PathFromEnvironment("MORIVANE_IMPORT_EXE"), Quoted(csv), &importer));
        EXPECT_TRUE(console.Shows(L"data.txt.bak")) << "no question asked";
        EXPECT_TRUE(console.Type(answer + L"\r"));
    }
};

TEST(ExplorerStart, AFileDroppedAgainOntoTheImporterReplacesTheBankWhenAskedAndKeepsTheOld) {
    DroppedAgain drop(L"y");
    EXPECT_EQ(0u, EndAfterEnter(drop.importer, drop.console));
    EXPECT_EQ(drop.oldBank, ReadFileBytes(drop.bank + ".bak"));
    const std::string written = ReadFileBytes(drop.bank);
    EXPECT_EQ(0u, written.compare(0, 3, "#1,")) << written.substr(0, 20);
    EXPECT_NE(drop.oldBank, written);
}

TEST(ExplorerStart, AFileDroppedAgainOntoTheImporterLeavesTheBankWhenTheAnswerIsNo) {
    DroppedAgain drop(L"n");
    EXPECT_EQ(2u, EndAfterEnter(drop.importer, drop.console));
    EXPECT_EQ(drop.oldBank, ReadFileBytes(drop.bank));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((drop.bank + ".bak").c_str()));
}

std::wstring WideOf(const std::string& ansi) {
    std::wstring wide(ansi.size() + 1, L'\0');
    wide.resize(MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), &wide[0],
                                    static_cast<int>(wide.size())));
    return wide;
}

std::string ReadWideFileBytes(const std::wstring& path) {
    std::string bytes;
    if (std::FILE* file = _wfopen(path.c_str(), L"rb")) {
        char block[4096];
        for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;) bytes.append(block, got);
        std::fclose(file);
    }
    return bytes;
}

// The header lines of a bank, and those among them that carry a tag.
int HeaderLines(const std::string& bank, const std::string& tag) {
    int count = 0;
    for (std::size_t at = 0; at < bank.size();) {
        std::size_t end = bank.find('\n', at);
        if (end == std::string::npos) end = bank.size();
        const std::string line = bank.substr(at, end - at);
        if (!line.empty() && (line[0] == '#' || line[0] == '$') &&
            (tag.empty() || line.find(" " + tag) != std::string::npos))
            ++count;
        at = end + 1;
    }
    return count;
}

// A bank dropped onto the pick: it asks which questions, by numbers (typed
// in full width, as a Japanese input method gives them) or by a field, and
// writes them into a folder beside the bank named after the choice.
TEST(ExplorerStart, ABankDroppedOntoThePickAsksForTheQuestions) {
    const std::string sample = ReadFileBytes(PathFromEnvironment("MORIVANE_SAMPLE_BANK"));
    const std::string field = "\x8A\xEE\x91\x62\x97\x9D\x98\x5F";  // 基礎理論 in code page 932
    const struct {
        std::wstring typed;
        std::wstring folder;
        std::string tag;
        int questions;
    } picks[] = {
        {L"１，３、５", L"pick-1-3-5", "", 3},
        {L"基礎理論", L"pick-基礎理論", field, HeaderLines(sample, field)},
    };
    for (const auto& pick : picks) {
        ScratchFolder folder("pick-drop");
        ASSERT_TRUE(folder.Made());
        ASSERT_TRUE(WriteFileBytes(folder.File("data.txt"), sample));
        Started picker;
        ToolConsole console;
        ASSERT_TRUE(console.Start(PathFromEnvironment("MORIVANE_PICK_EXE"), Quoted(folder.File("data.txt")), &picker));
        EXPECT_TRUE(console.Shows(L"3,17,25")) << "no question asked";
        EXPECT_TRUE(console.Type(pick.typed + L"\r"));
        EXPECT_EQ(0u, EndAfterEnter(picker, console)) << Utf8(pick.folder);
        const std::string picked = ReadWideFileBytes(WideOf(folder.Path()) + L"\\" + pick.folder + L"\\data.txt");
        EXPECT_GT(pick.questions, 1);
        EXPECT_EQ(pick.questions, HeaderLines(picked, "")) << Utf8(pick.folder);
        if (!pick.tag.empty()) {
            EXPECT_EQ(pick.questions, HeaderLines(picked, pick.tag)) << Utf8(pick.folder);
        }
    }
}

}  // namespace

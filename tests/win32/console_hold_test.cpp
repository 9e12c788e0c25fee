// A bank tool started from Explorer, with a console of its own, waits for
// Enter before that console closes with it; started from a console that is
// there already, it never waits. The tools are given a bank as Explorer
// gives a file dropped onto them: as their argument.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/support/scratch_folder.h"
#include "tests/support/test_files.h"
#include "tests/support/test_paths.h"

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

void Start(const std::string& program, const std::string& bank, DWORD flags, Started* started) {
    StartWith(program, "\"" + bank + "\"", flags, started);
}

void StartChecker(DWORD flags, Started* started) {
    Start(PathFromEnvironment("MORIVANE_CHECK_EXE"), PathFromEnvironment("MORIVANE_SAMPLE_BANK"), flags, started);
}

// Presses Enter in the console of the process, as the user would.
bool PressEnterIn(DWORD processId) {
    FreeConsole();
    if (!AttachConsole(processId)) return false;
    HANDLE input = CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, 0, nullptr);
    INPUT_RECORD keys[2]{};
    for (int i = 0; i < 2; ++i) {
        keys[i].EventType = KEY_EVENT;
        keys[i].Event.KeyEvent.bKeyDown = i == 0;
        keys[i].Event.KeyEvent.wRepeatCount = 1;
        keys[i].Event.KeyEvent.wVirtualKeyCode = VK_RETURN;
        keys[i].Event.KeyEvent.uChar.AsciiChar = '\r';
    }
    DWORD written = 0;
    bool pressed = input != INVALID_HANDLE_VALUE && WriteConsoleInputA(input, keys, 2, &written) && written == 2;
    if (input != INVALID_HANDLE_VALUE) CloseHandle(input);
    FreeConsole();
    return pressed;
}

// The tool is still there after the time given, and Enter ends it with
// status 0.
void ExpectAWaitForEnter(const Started& tool, DWORD milliseconds) {
    EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), WaitForSingleObject(tool.process.hProcess, milliseconds));
    ASSERT_TRUE(PressEnterIn(tool.process.dwProcessId));
    ASSERT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(tool.process.hProcess, 10000));
    DWORD status = 99;
    GetExitCodeProcess(tool.process.hProcess, &status);
    EXPECT_EQ(0u, status);
}

TEST(ConsoleHold, AToolWithAConsoleOfItsOwnWaitsForEnter) {
    Started checker;
    StartChecker(CREATE_NEW_CONSOLE, &checker);
    ASSERT_TRUE(checker.ok);
    // The check of the sample bank takes milliseconds; the tool then waits.
    ExpectAWaitForEnter(checker, 3000);
}

TEST(ConsoleHold, AToolStartedFromAConsoleNeverWaits) {
    AllocConsole();
    Started checker;
    StartChecker(0, &checker);
    ASSERT_TRUE(checker.ok);
    EXPECT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(checker.process.hProcess, 10000));
    FreeConsole();
}

std::string Utf8(const std::wstring& wide) {
    std::string bytes(wide.size() * 3, '\0');
    bytes.resize(WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &bytes[0],
                                     static_cast<int>(bytes.size()), nullptr, nullptr));
    return bytes;
}

// The characters that the console of the process shows, row after row.
std::wstring ConsoleTextOf(DWORD processId) {
    FreeConsole();
    if (!AttachConsole(processId)) return L"";
    HANDLE output = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    std::wstring text;
    CONSOLE_SCREEN_BUFFER_INFO screen;
    if (output != INVALID_HANDLE_VALUE && GetConsoleScreenBufferInfo(output, &screen)) {
        text.resize(static_cast<std::size_t>(screen.dwSize.X) * (screen.dwCursorPosition.Y + 1));
        DWORD read = 0;
        ReadConsoleOutputCharacterW(output, &text[0], static_cast<DWORD>(text.size()), COORD{0, 0}, &read);
        text.resize(read);
    }
    if (output != INVALID_HANDLE_VALUE) CloseHandle(output);
    FreeConsole();
    return text;
}

// Japanese messages reach the console as the characters they are, whatever
// code page the console has, and a path ending in 表 (whose second
// Shift-JIS byte is '\') is named whole.
TEST(ConsoleText, AJapaneseMessageShowsInTheConsoleAsItsCharacters) {
    Started checker;
    StartWith(PathFromEnvironment("MORIVANE_CHECK_EXE"), "成績表\\なし.txt --lang ja", CREATE_NEW_CONSOLE,
              &checker);
    ASSERT_TRUE(checker.ok);
    const std::wstring prompt = L"Enter キーを押すとこのウィンドウを閉じます。";
    // Reading the console attaches this process to it, and a tool that
    // finds a second process on its console takes it for one started from a
    // console and never waits. So the console is read only once the tool has
    // looked and is waiting: it is still there after seconds whose check
    // took milliseconds.
    ASSERT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), WaitForSingleObject(checker.process.hProcess, 5000));
    std::wstring shown;
    // Wine may take seconds to give a new console to a process on a busy
    // machine: wait up to half a minute for the prompt.
    for (int wait = 0; wait < 300 && shown.find(prompt) == std::wstring::npos; ++wait) {
        Sleep(100);
        shown = ConsoleTextOf(checker.process.dwProcessId);
    }
    EXPECT_NE(shown.find(L"成績表\\なし.txt: error: 開けません: ファイルがありません"), std::wstring::npos)
        << Utf8(shown);
    EXPECT_NE(shown.find(prompt), std::wstring::npos);
    ASSERT_TRUE(PressEnterIn(checker.process.dwProcessId));
    ASSERT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(checker.process.hProcess, 10000));
    DWORD status = 99;
    GetExitCodeProcess(checker.process.hProcess, &status);
    EXPECT_EQ(2u, status);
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
        Start(PathFromEnvironment(tool.exeVariable), folder.File("data.txt"), CREATE_NEW_CONSOLE, &started);
        ASSERT_TRUE(started.ok);
        std::string opened;
        for (int wait = 0; wait < 100 && opened.empty(); ++wait) {
            Sleep(100);
            opened = ReadFileBytes(record);
        }
        EXPECT_EQ(FullPath(opened), FullPath(folder.File(tool.pageName)));
        EXPECT_EQ(ReadFileBytes(folder.File(tool.pageName)).compare(0, 15, "<!DOCTYPE html>"), 0);
        // The page is open; the console still waits for Enter.
        ExpectAWaitForEnter(started, 500);
        SetEnvironmentVariableA("MORIVANE_OPENED_RECORD", nullptr);
    }
}

}  // namespace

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

void Start(const std::string& program, const std::string& bank, DWORD flags, Started* started) {
    std::string command = "\"" + program + "\" \"" + bank + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    started->ok = CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, flags, nullptr, nullptr, &startup,
                                 &started->process) != 0;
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

TEST(ExplorerStart, ABankDroppedOntoTheProofGivesItsPageBesideItOpenedInTheBrowser) {
    ScratchFolder folder("proof-drop");
    ASSERT_TRUE(folder.Made());
    ASSERT_TRUE(WriteFileBytes(folder.File("data.txt"), ReadFileBytes(PathFromEnvironment("MORIVANE_SAMPLE_BANK"))));
    PageOpener opener(PathFromEnvironment("MORIVANE_RECORD_OPEN_EXE"));
    ASSERT_TRUE(opener.Set());
    const std::string record = folder.File("opened.txt");
    SetEnvironmentVariableA("MORIVANE_OPENED_RECORD", record.c_str());

    Started proof;
    Start(PathFromEnvironment("MORIVANE_PROOF_EXE"), folder.File("data.txt"), CREATE_NEW_CONSOLE, &proof);
    ASSERT_TRUE(proof.ok);
    std::string opened;
    for (int wait = 0; wait < 100 && opened.empty(); ++wait) {
        Sleep(100);
        opened = ReadFileBytes(record);
    }
    EXPECT_EQ(FullPath(opened), FullPath(folder.File("proof.html")));
    EXPECT_EQ(ReadFileBytes(folder.File("proof.html")).compare(0, 15, "<!DOCTYPE html>"), 0);
    // The page is open; the console still waits for Enter.
    ExpectAWaitForEnter(proof, 500);
    SetEnvironmentVariableA("MORIVANE_OPENED_RECORD", nullptr);
}

}  // namespace

// A bank tool started from Explorer, with a console of its own, waits for
// Enter before that console closes with it; started from a console that is
// there already, it never waits. The tool here is the built checker, given a
// bank as Explorer gives a file dropped onto it: as its argument.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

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

void StartChecker(DWORD flags, Started* started) {
    std::string command = "\"" + PathFromEnvironment("MORIVANE_CHECK_EXE") + "\" \"" +
                          PathFromEnvironment("MORIVANE_SAMPLE_BANK") + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    started->ok = CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, flags, nullptr, nullptr, &startup,
                                 &started->process) != 0;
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

TEST(ConsoleHold, AToolWithAConsoleOfItsOwnWaitsForEnter) {
    Started checker;
    StartChecker(CREATE_NEW_CONSOLE, &checker);
    ASSERT_TRUE(checker.ok);
    // The check of the sample bank takes milliseconds; the tool then waits.
    EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), WaitForSingleObject(checker.process.hProcess, 3000));
    ASSERT_TRUE(PressEnterIn(checker.process.dwProcessId));
    ASSERT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(checker.process.hProcess, 10000));
    DWORD status = 99;
    GetExitCodeProcess(checker.process.hProcess, &status);
    EXPECT_EQ(0u, status);
}

TEST(ConsoleHold, AToolStartedFromAConsoleNeverWaits) {
    AllocConsole();
    Started checker;
    StartChecker(0, &checker);
    ASSERT_TRUE(checker.ok);
    EXPECT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(checker.process.hProcess, 10000));
    FreeConsole();
}

}  // namespace

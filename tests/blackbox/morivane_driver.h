#pragma once
// Drives the real Morivane.exe from a process of its own, as a user at the
// window would: the buttons and the selection go in as window messages, and
// what the window shows is read back from its controls. Every wait is for
// the thing awaited, up to the deadline of tests/support/waits.h; a call that
// runs into it gives false and leaves in `failure` what it waited for.
#include <windows.h>

#include <string>
#include <vector>

struct Morivane {
    PROCESS_INFORMATION process = {};
    HWND main = nullptr;
    std::string failure;
};

struct ShownBox {
    HWND box = nullptr;
    HWND owner = nullptr;
    std::string caption;
    std::string text;
};

// How the program is started, as a shortcut or a command prompt could.
struct StartOptions {
    int showCommand = -1;   // the show state in the start-up info, or none
    std::string arguments;  // what follows the program's name
};

// Morivane.exe of this build, as the run names it in MORIVANE_EXE.
std::string BuiltProgram();

// Starts the program in the folder and waits until its main window answers.
bool StartMorivane(Morivane& app, const std::string& program, const std::string& folder,
                   const StartOptions& options = StartOptions());

enum PressOutcome { PRESS_HANDLED, PRESS_OPENED_BOX, PRESS_ENDED_PROGRAM };

// Returns once the command has run, or once it has opened a message box or
// ended the program, which are the two ways a command can keep the program
// from answering; outcome says which. False when the program did not answer.
bool PressButton(Morivane& app, int id, PressOutcome& outcome);
bool PressButton(Morivane& app, int id);
const char* DescribeOutcome(PressOutcome outcome);
// The caption's close box, as DefWindowProc gets it from a click.
bool PressCloseBox(Morivane& app);
// Selects exactly these rows of the answer list.
bool SelectRows(Morivane& app, const std::vector<int>& rows);

bool ListRows(Morivane& app, int listId, std::vector<std::string>& rows);
bool QuestionText(Morivane& app, std::string& text);
std::string Caption(const Morivane& app);
bool ControlHeight(Morivane& app, int id, int& height);

// Waits for a visible message box of the program's process.
bool WaitForMessageBox(Morivane& app, ShownBox& box);
bool PressMessageBoxOk(Morivane& app, const ShownBox& box);

bool WaitForExit(Morivane& app, DWORD& exitCode);
// Kills the program if it still runs; always safe to call.
void StopMorivane(Morivane& app);

// A 24-bit BMP of the main window as it is on the screen, caption included.
bool SaveScreenshot(Morivane& app, const std::string& path);
// The same of a message box, together with the main window when that shows.
bool SaveScreenshot(Morivane& app, const ShownBox& box, const std::string& path);

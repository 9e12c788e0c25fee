/*
 * Runs the program's own main window inside the test process and drives it by messages. The
 * constructor prepares the scratch folder, the seed and the hook before it creates the window,
 * since creation may already read the bank or raise a box; the destructor undoes this in turn. The
 * hook reaches the running instance through the global current, so one DrillWindow may exist at a
 * time.
 */
#include "tests/win32/drill_window.h"

#include <gtest/gtest.h>


#include "app/ids.h"
#include "app/main_window.h"
#include "drill/drill_state.h"
#include "drill/random.h"
#include "tests/support/test_files.h"

using namespace bank;

namespace {

DrillWindow* current = nullptr;
uint32_t fixedSeed = 0;

// The seed travels through a global because the function that stands in as the seed source takes
// no argument.
uint32_t FixedSeed() { return fixedSeed; }

std::string WindowText(HWND window) {
    char text[4096] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// Only the boxes of this thread are the program's. When a window of ours
// closes, Wine looks for the next window to activate among those of every
// process on the desktop, and calls this hook for the one it tries: a box
// of another program, which this hook must neither count nor close.
LRESULT CALLBACK AnswerBoxes(int code, WPARAM wParam, LPARAM lParam) {
    HWND box = reinterpret_cast<HWND>(wParam);
    char className[64] = "";
    if (code == HCBT_ACTIVATE && current && GetWindowThreadProcessId(box, nullptr) == GetCurrentThreadId() &&
        GetClassNameA(box, className, sizeof className) &&
        std::string(className) == "#32770" && !GetPropA(box, "captured")) {
        // A box can be activated more than once before it closes; the mark keeps it from being
        // recorded twice.
        SetPropA(box, "captured", reinterpret_cast<HANDLE>(1));
        char text[2048] = "";
        GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
        // Until the constructor has filled main, a box is recorded with an empty question text and
        // a list height of 0.
        current->boxes.push_back(CapturedBox{WindowText(box), text, GetWindow(box, GW_OWNER),
                                             current->QuestionText(),
                                             current->ListHeight(IDC_ANSWER_LIST)});
        // Posted rather than sent, as the box is still being activated here; its own message loop
        // picks up the OK and closes it.
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

BOOL CALLBACK FindMainWindow(HWND window, LPARAM found) {
    char className[16] = "";
    GetClassNameA(window, className, sizeof className);
    if (std::string(className) != "FILE01") return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

}  // namespace

DrillWindow::DrillWindow(const char* bank, uint32_t seed) : folder("window") {
    // Static, because registering the same class a second time in one process fails.
    static ATOM mainClass = RegisterMainClass(GetModuleHandleA(nullptr));
    EXPECT_NE(0, mainClass) << "the main class was not registered";

    EXPECT_TRUE(folder.Made()) << folder.Path();
    GetCurrentDirectoryA(sizeof previousFolder, previousFolder);
    SetCurrentDirectoryA(folder.Path().c_str());
    if (bank) {
        EXPECT_TRUE(WriteFileBytes(folder.File("data.txt"), bank));
    }

    // The drill state is global and would otherwise carry over from the test before.
    drill = DrillState{};
    fixedSeed = seed;
    drillSeedSource = FixedSeed;
    current = this;
    hook = SetWindowsHookExA(WH_CBT, AnswerBoxes, nullptr, GetCurrentThreadId());

    EXPECT_EQ(1, CreateMainWindow(GetModuleHandleA(nullptr), SW_SHOWNORMAL));
    // Other test processes may have main windows of their own open.
    EnumThreadWindows(GetCurrentThreadId(), FindMainWindow, reinterpret_cast<LPARAM>(&main));
    Flush();
}

DrillWindow::~DrillWindow() {
    // The window goes while the hook is still in place, so that a box raised on closing is
    // answered too.
    if (Alive()) DestroyWindow(main);
    Flush();
    if (drill.bankFile.stream) CloseBank(&drill.bankFile);
    UnhookWindowsHookEx(hook);
    current = nullptr;
    drillSeedSource = ClockSeed;
    // The folder goes after this, once it is no longer the current one.
    SetCurrentDirectoryA(previousFolder);
}

void DrillWindow::Flush() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        // A quit is noted instead of ending the loop, so messages still queued behind it are
        // dispatched.
        if (message.message == WM_QUIT) {
            quitPosted = true;
            quitCode = message.wParam;
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// The command goes straight to the main window, so it arrives even if the control is disabled. A
// modal box opened by it has closed when SendMessageA returns.
void DrillWindow::Press(int id, int notification) {
    SendMessageA(main, WM_COMMAND, MAKEWPARAM(id, notification), 0);
    Flush();
}

void DrillWindow::SelectRows(const std::vector<int>& rows) {
    HWND list = GetDlgItem(main, IDC_ANSWER_LIST);
    // Row -1 addresses the whole list and clears the earlier selection.
    SendMessageA(list, LB_SETSEL, FALSE, -1);
    for (int row : rows) SendMessageA(list, LB_SETSEL, TRUE, row);
}

void DrillWindow::SelectRowsStartingWith(char prefix) {
    std::vector<int> rows;
    std::vector<std::string> texts = Rows(IDC_ANSWER_LIST);
    for (std::size_t row = 0; row < texts.size(); ++row)
        if (!texts[row].empty() && texts[row][0] == prefix) rows.push_back(static_cast<int>(row));
    SelectRows(rows);
}

std::string DrillWindow::Caption() const { return WindowText(main); }

std::string DrillWindow::QuestionText() const {
    char text[4096] = "";
    GetDlgItemTextA(main, IDC_QUESTION_TEXT, text, sizeof text);
    return text;
}

std::vector<std::string> DrillWindow::Rows(int listId) const {
    HWND list = GetDlgItem(main, listId);
    std::vector<std::string> rows;
    LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT row = 0; row < count; ++row) {
        char text[256] = "";
        SendMessageA(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text));
        rows.emplace_back(text);
    }
    return rows;
}

RECT DrillWindow::ControlRect(int id) const {
    RECT place = {};
    HWND control = GetDlgItem(main, id);
    GetWindowRect(control, &place);
    // A RECT is mapped as two points, from screen to client: a left edge at 110 becomes 10 if the
    // client area starts at 100.
    MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

int DrillWindow::ListHeight(int listId) const {
    RECT place = ControlRect(listId);
    return place.bottom - place.top;
}

int DrillWindow::ItemHeight() const {
    return static_cast<int>(SendMessageA(GetDlgItem(main, IDC_ANSWER_LIST), LB_GETITEMHEIGHT, 0, 0));
}

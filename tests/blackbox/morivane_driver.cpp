#include "tests/blackbox/morivane_driver.h"

#include <cstdio>

#include "app/ids.h"
#include "tests/support/test_paths.h"
#include "tests/support/waits.h"


namespace {

// Returns false so that a caller can record the reason and give up in one statement. A later
// failure replaces an earlier one.
bool Fail(Morivane& app, const std::string& what) {
    app.failure = what;
    return false;
}

// A wait of 0 ms only looks at the state. The handle stays valid after the process has ended,
// until StopMorivane closes it.
bool Exited(const Morivane& app) {
    return WaitForSingleObject(app.process.hProcess, 0) == WAIT_OBJECT_0;
}

// The replies to our own SendMessageCallbackA arrive as messages to us.
void PumpOwnMessages() {
    // The system calls NotePressAnswered from within PeekMessageA, while this thread looks for
    // messages. The loop ends as soon as nothing is pending and does not wait.
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

bool RoundTrip(Morivane& app, const char* after) {
    DWORD_PTR result = 0;
    if (SendMessageTimeoutA(app.main, WM_NULL, 0, 0, SMTO_NORMAL, WAIT_DEADLINE_MS, &result))
        return true;
    return Fail(app, std::string("the main window did not answer after ") + after);
}

// Walks the top-level windows of this class, each search going on behind the window found last,
// and returns the first that belongs to the process, or null.
HWND FindWindowOfProcess(const char* className, DWORD processId, bool visibleOnly) {
    HWND window = nullptr;
    while ((window = FindWindowExA(nullptr, window, className, nullptr))) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == processId && (!visibleOnly || IsWindowVisible(window))) return window;
    }
    return nullptr;
}

// "#32770" is the system's class for dialogs, message boxes included. Only visible ones count, so
// a box still being built is not taken too early.
HWND FindMessageBox(const Morivane& app) {
    return FindWindowOfProcess("#32770", app.process.dwProcessId, true);
}

// Converts to Shift-JIS, code page 932, the encoding of the program's texts. The longest text from
// ReadControlText has 2047 characters of at most two bytes each, so with its terminator it needs
// 4095 bytes and fits.
std::string FromUtf16(const wchar_t* text) {
    char bytes[4096] = "";
    WideCharToMultiByte(932, 0, text, -1, bytes, sizeof bytes, nullptr, nullptr);
    return bytes;
}

// Wine 8 answers WM_GETTEXT and LB_GETTEXT from another process in UTF-16
// whichever form was sent, so the W form is the one that reads them right.
bool ReadControlText(Morivane& app, HWND control, std::string& text) {
    wchar_t buffer[2048] = L"";
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(control, WM_GETTEXT, 2048, reinterpret_cast<LPARAM>(buffer),
                             SMTO_NORMAL, WAIT_DEADLINE_MS, &length))
        return Fail(app, "a control did not give its text");
    text = FromUtf16(buffer);
    return true;
}

bool SendToControl(Morivane& app, HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                   LRESULT& result) {
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutA(control, message, wParam, lParam, SMTO_NORMAL, WAIT_DEADLINE_MS,
                             &answer))
        return Fail(app, "a control did not answer message " + std::to_string(message));
    result = static_cast<LRESULT>(answer);
    return true;
}

// The reply to a press that opened a box comes only once the box is closed,
// long after the press has returned: so it names its press by number rather
// than pointing into a stack frame that has ended.
ULONG_PTR lastPressAnswered = 0;

// The number only ever rises, so a late reply to press 4 cannot undo the reply to press 5.
VOID CALLBACK NotePressAnswered(HWND, UINT, ULONG_PTR press, LRESULT) {
    if (press > lastPressAnswered) lastPressAnswered = press;
}

// Writes file header, info header and pixels without gaps, so the pixels start at byte 54. The
// caller must have filled in biSizeImage, which gives both the file size and the amount of pixel
// data.
bool WriteBitmapFile(const std::string& path, const BITMAPINFOHEADER& header, const void* pixels) {
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + header.biSizeImage;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    bool written = std::fwrite(&file, sizeof file, 1, out) == 1 &&
                   std::fwrite(&header, sizeof header, 1, out) == 1 &&
                   std::fwrite(pixels, header.biSizeImage, 1, out) == 1;
    // fclose stands first so that the file is closed even after a failed write; its own result
    // counts because buffered data may reach the disk only then.
    return std::fclose(out) == 0 && written;
}

// Copies this part of the screen into pixels laid out as the header says.
bool CopyScreen(const BITMAPINFOHEADER& header, const RECT& place, std::string& pixels) {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, reinterpret_cast<const BITMAPINFO*>(&header),
                                      DIB_RGB_COLORS, &bits, nullptr, 0);
    bool copied = false;
    if (bitmap) {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        copied = BitBlt(memory, 0, 0, header.biWidth, header.biHeight, screen, place.left,
                        place.top, SRCCOPY) != FALSE;
        GdiFlush();
        SelectObject(memory, previous);
        if (copied) pixels.assign(static_cast<const char*>(bits), header.biSizeImage);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return copied;
}

// Copies this part of the screen into a 24-bit BMP, once what the program
// has drawn has reached the screen.
bool SaveScreenArea(Morivane& app, const RECT& place, const std::string& path) {
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof header;
    header.biWidth = place.right - place.left;
    header.biHeight = place.bottom - place.top;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biSizeImage = ((header.biWidth * 3 + 3) & ~3) * header.biHeight;

    // The picture band is drawn only by WM_PAINT. Wine hands what a program
    // has painted to the X server once the program waits for its next
    // message, as it does after each answer to us: so the area is copied
    // after each round trip, until two copies in a row agree.
    RedrawWindow(app.main, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    std::string shown, before;
    bool answered = true, copied = true;
    bool settled = WaitFor([&] {
        before.swap(shown);
        answered = RoundTrip(app, "the repaint");
        copied = answered && CopyScreen(header, place, shown);
        return !copied || shown == before;
    });
    if (!answered) return false;
    if (!copied) return Fail(app, "the screen could not be copied");
    if (!settled) return Fail(app, "the screen did not settle");
    if (!WriteBitmapFile(path, header, shown.data())) return Fail(app, "cannot write " + path);
    return true;
}

}  // namespace

std::string BuiltProgram() { return PathFromEnvironment("MORIVANE_EXE"); }

bool StartMorivane(Morivane& app, const std::string& program, const std::string& folder,
                   const StartOptions& options) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    if (options.showCommand >= 0) {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = static_cast<WORD>(options.showCommand);
    }
    std::string commandLine = "\"" + program + "\" " + options.arguments;
    if (!CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &app.process))
        return Fail(app, "cannot start " + program + ", error " + std::to_string(GetLastError()));
    // Other copies of the program may be running; only this one's window counts.
    // It exists, hidden, while its creation still shows the open error.
    if (!WaitFor([&] {
            app.main = FindWindowOfProcess("FILE01", app.process.dwProcessId, false);
            return app.main || Exited(app);
        }))
        return Fail(app, "no main window appeared");
    if (!app.main) return Fail(app, "the program ended before its main window appeared");
    return RoundTrip(app, "its start");
}

bool PressButton(Morivane& app, int id, PressOutcome& outcome) {
    // Not posted: a WM_NULL sent behind a posted command is answered before
    // the command runs, so only the reply to the command itself shows that
    // it has run.
    static ULONG_PTR press = 0;
    ++press;
    if (!SendMessageCallbackA(app.main, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0,
                              NotePressAnswered, press)) {
        if (!Exited(app)) return Fail(app, "button " + std::to_string(id) + " could not be pressed");
        outcome = PRESS_ENDED_PROGRAM;
        return true;
    }
    if (!WaitFor([&] {
            PumpOwnMessages();
            if (lastPressAnswered >= press)
                outcome = PRESS_HANDLED;
            else if (FindMessageBox(app))
                outcome = PRESS_OPENED_BOX;
            else if (Exited(app))
                outcome = PRESS_ENDED_PROGRAM;
            else
                return false;
            return true;
        }))
        return Fail(app, "button " + std::to_string(id) + " was not handled");
    return true;
}

// For callers that judge by what follows: true covers all three outcomes, even a program that has
// ended.
bool PressButton(Morivane& app, int id) {
    PressOutcome outcome;
    return PressButton(app, id, outcome);
}

const char* DescribeOutcome(PressOutcome outcome) {
    switch (outcome) {
    case PRESS_HANDLED: return "the press was handled without a box";
    case PRESS_OPENED_BOX: return "a box opened";
    case PRESS_ENDED_PROGRAM: return "the program ended without a box";
    }
    return "";
}

// Posted, so it returns before the program has reacted; WaitForExit shows whether it closed.
// SC_CLOSE is the command that the close box in the title bar gives.
bool PressCloseBox(Morivane& app) {
    if (!PostMessageA(app.main, WM_SYSCOMMAND, SC_CLOSE, 0))
        return Fail(app, "the close box could not be pressed");
    return true;
}

bool SelectRows(Morivane& app, const std::vector<int>& rows) {
    HWND list = GetDlgItem(app.main, IDC_ANSWER_LIST);
    LRESULT result = 0;
    // Index -1 with FALSE clears every row, so that in the end exactly the given rows are
    // selected, and none for an empty vector.
    if (!SendToControl(app, list, LB_SETSEL, FALSE, -1, result)) return false;
    for (int row : rows)
        if (!SendToControl(app, list, LB_SETSEL, TRUE, row, result) || result == LB_ERR)
            return Fail(app, "row " + std::to_string(row) + " could not be selected");
    return true;
}

bool ListRows(Morivane& app, int listId, std::vector<std::string>& rows) {
    HWND list = GetDlgItem(app.main, listId);
    if (!list) return Fail(app, "no list " + std::to_string(listId));
    LRESULT count = 0;
    if (!SendToControl(app, list, LB_GETCOUNT, 0, 0, count)) return false;
    rows.clear();
    for (LRESULT row = 0; row < count; ++row) {
        // The UTF-16 answer of Wine 8 across processes, as for WM_GETTEXT.
        wchar_t text[512] = L"";
        DWORD_PTR length = 0;
        if (!SendMessageTimeoutW(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text),
                                 SMTO_NORMAL, WAIT_DEADLINE_MS, &length))
            return Fail(app, "list " + std::to_string(listId) + " did not give a row");
        rows.push_back(FromUtf16(text));
    }
    return true;
}

bool QuestionText(Morivane& app, std::string& text) {
    HWND control = GetDlgItem(app.main, IDC_QUESTION_TEXT);
    if (!control) return Fail(app, "no question text");
    return ReadControlText(app, control, text);
}

// For a top-level window of another process GetWindowTextA reads the stored title without asking
// the program, so it cannot hang. It is empty when there is no title or no window.
std::string Caption(const Morivane& app) {
    char text[1024] = "";
    GetWindowTextA(app.main, text, sizeof text);
    return text;
}

bool ControlHeight(Morivane& app, int id, int& height) {
    RECT place;
    // A missing control gives a null handle, for which GetWindowRect fails, so one test covers
    // both cases.
    if (!GetWindowRect(GetDlgItem(app.main, id), &place))
        return Fail(app, "no control " + std::to_string(id));
    height = place.bottom - place.top;
    return true;
}

bool WaitForMessageBox(Morivane& app, ShownBox& box) {
    if (!WaitFor([&] { return (box.box = FindMessageBox(app)) || Exited(app); }))
        return Fail(app, "no message box appeared");
    if (!box.box) return Fail(app, "the program ended without a message box");
    box.owner = GetWindow(box.box, GW_OWNER);
    char caption[1024] = "";
    GetWindowTextA(box.box, caption, sizeof caption);
    box.caption = caption;
    HWND text = GetDlgItem(box.box, 0xFFFF);
    if (!text) return Fail(app, "the message box has no text");
    return ReadControlText(app, text, box.text);
}

bool PressMessageBoxOk(Morivane& app, const ShownBox& box) {
    if (!PostMessageA(box.box, WM_COMMAND, IDOK, 0)) {
        if (IsWindow(box.box)) return Fail(app, "the message box's OK could not be pressed");
        return Fail(app, Exited(app) ? "the program ended before OK was pressed on its box"
                                     : "the message box closed before its OK was pressed");
    }
    if (!WaitFor([&] { return !IsWindow(box.box); })) return Fail(app, "the message box stayed open");
    return true;
}

bool WaitForExit(Morivane& app, DWORD& exitCode) {
    if (WaitForSingleObject(app.process.hProcess, WAIT_DEADLINE_MS) != WAIT_OBJECT_0)
        return Fail(app, "the program did not end");
    GetExitCodeProcess(app.process.hProcess, &exitCode);
    return true;
}

void StopMorivane(Morivane& app) {
    if (!app.process.hProcess) return;
    if (!Exited(app)) {
        TerminateProcess(app.process.hProcess, 1);
        WaitForSingleObject(app.process.hProcess, WAIT_DEADLINE_MS);
    }
    CloseHandle(app.process.hThread);
    CloseHandle(app.process.hProcess);
    app.process = PROCESS_INFORMATION{};
    app.main = nullptr;
}

bool SaveScreenshot(Morivane& app, const std::string& path) {
    RECT place;
    if (!GetWindowRect(app.main, &place)) return Fail(app, "the main window is gone");
    return SaveScreenArea(app, place, path);
}

bool SaveScreenshot(Morivane& app, const ShownBox& box, const std::string& path) {
    RECT place;
    if (!GetWindowRect(box.box, &place)) return Fail(app, "the message box is gone");
    // A box at the start stands alone: the main window is still hidden then.
    RECT window;
    // Widens the area to the smallest rectangle around both windows: a box from 300 to 900 across
    // and a window from 100 to 700 give 100 to 900.
    if (IsWindowVisible(app.main) && GetWindowRect(app.main, &window))
        UnionRect(&place, &place, &window);
    return SaveScreenArea(app, place, path);
}

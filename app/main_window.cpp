/*
 * Registers the window class, creates the main window with its child controls and pumps messages
 * until a quit message ends the loop. The class must be registered first, since the window is
 * created by the class name. WM_CREATE arrives while CreateWindowExA is still running, so the
 * controls exist and the drill has been started before the window is shown. Button presses come
 * back as WM_COMMAND and go to the drill's handlers; the handles of the two lists are kept in the
 * shared drill state.
 */
#include "app/main_window.h"

#include "app/ids.h"
#include "bank/question_box.h"
#include "drill/box_texts.h"
#include "drill/drill_commands.h"
#include "drill/drill_state.h"
#include "drill/random.h"
#include "picture/layouts.h"
#include "picture/paint.h"

using namespace bank;

namespace {

const char MAIN_CLASS_NAME[] = "FILE01";
// There is no sizing border and no maximize box, so the user cannot resize the window and the
// fixed control coordinates keep fitting.
const DWORD MAIN_WINDOW_STYLE = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;  // 0xCA0000

// For a child window the menu argument carries the control ID, the value that WM_COMMAND later
// brings in the low word of wParam.
HWND CreateControl(HWND mainWindow, HINSTANCE instance, const char* className,
                   const char* text, DWORD style, const ListRect& place, int id) {
    return CreateWindowExA(0, className, text, style, place.x, place.y, place.width,
                           place.height, mainWindow, reinterpret_cast<HMENU>(id), instance,
                           nullptr);
}

void OnCreate(HWND mainWindow, const CREATESTRUCTA* creation) {
    // The seed comes first, before anything that could draw from the source.
    SeedRandom(drillSeedSource());

    HINSTANCE instance = creation->hInstance;
    const DWORD child = WS_CHILD | WS_VISIBLE;
    // LBS_MULTIPLESEL lets a click toggle one row without clearing the others, so several answers
    // can stay marked at once.
    drill.answerList = CreateControl(mainWindow, instance, "LISTBOX", nullptr,
                                     child | WS_BORDER | LBS_NOTIFY | LBS_MULTIPLESEL,
                                     FULL_ANSWER_LIST, IDC_ANSWER_LIST);
    // SS_NOPREFIX: a bank's "&" is text, not the mark of a keyboard shortcut.
    CreateControl(mainWindow, instance, "STATIC", nullptr, child | WS_BORDER | SS_NOPREFIX,
                  ListRect{QUESTION_BOX_X, QUESTION_BOX_Y, QUESTION_BOX_WIDTH, QUESTION_BOX_HEIGHT},
                  IDC_QUESTION_TEXT);
    drill.markList = CreateControl(mainWindow, instance, "LISTBOX", nullptr, child | WS_BORDER,
                                   FULL_MARK_LIST, IDC_MARK_LIST);
    CreateControl(mainWindow, instance, "BUTTON", "OK", child, ListRect{625, 100, 95, 100}, IDC_OK);
    CreateControl(mainWindow, instance, "BUTTON", "NEXT", child, ListRect{625, 210, 95, 100},
                  IDC_NEXT);
    CreateControl(mainWindow, instance, "BUTTON", "End", child, ListRect{625, 390, 95, 70},
                  IDC_END);

    // The drill starts last, when the controls exist and both list handles are stored.
    StartDrill(mainWindow);
}

void OnClose(HWND mainWindow) {
    // The stream is null when no bank is open, and closing is skipped then. DestroyWindow below
    // sends WM_DESTROY, which posts the quit message.
    if (drill.bankFile.stream) CloseBank(&drill.bankFile);
    DestroyWindow(mainWindow);
}

LRESULT OnCommand(HWND mainWindow, WPARAM wParam, LPARAM lParam) {
    // Only the ID counts: any notification code of the three buttons runs it.
    switch (LOWORD(wParam)) {
    case IDC_OK: return OnOk(mainWindow);
    case IDC_NEXT: return OnNext(mainWindow);
    case IDC_END: return OnEnd(mainWindow);
    }
    return DefWindowProcA(mainWindow, WM_COMMAND, wParam, lParam);
}

}  // namespace

ATOM RegisterMainClass(HINSTANCE instance) {
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = MainWndProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = static_cast<HICON>(
        LoadImageA(nullptr, IDI_APPLICATION, IMAGE_ICON, 0, 0, LR_SHARED | LR_DEFAULTSIZE));
    windowClass.hCursor = static_cast<HCURSOR>(
        LoadImageA(nullptr, IDC_ARROW, IMAGE_CURSOR, 0, 0, LR_SHARED | LR_DEFAULTSIZE));
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = MAIN_CLASS_NAME;
    windowClass.hIconSm = static_cast<HICON>(
        LoadImageA(nullptr, IDI_APPLICATION, IMAGE_ICON, 0, 0, LR_SHARED | LR_DEFAULTSIZE));
    return RegisterClassExA(&windowClass);
}

int CreateMainWindow(HINSTANCE instance, int showCommand) {
    // 730 by 505 is the outer size, caption and borders included. The buttons reach x = 625 + 95 =
    // 720, which leaves 10 pixels of the width for both side borders.
    HWND mainWindow = CreateWindowExA(0, MAIN_CLASS_NAME, MAIN_CAPTION, MAIN_WINDOW_STYLE,
                                      CW_USEDEFAULT, CW_USEDEFAULT, 730, 505, nullptr, nullptr,
                                      instance, nullptr);
    if (!mainWindow) return 0;
    ShowWindow(mainWindow, showCommand);
    // Sends WM_PAINT at once if anything needs painting, without waiting for the message loop.
    UpdateWindow(mainWindow);
    return 1;
}

int RunMessageLoop() {
    // Zeroed, so that a retrieval failing before any message has arrived
    // still ends the program with exit code 0.
    MSG message = {};
    for (;;) {
        BOOL got = GetMessageA(&message, nullptr, 0, 0);
        // GetMessageA gives 0 for WM_QUIT and -1 for an error, so its result cannot be tested as a
        // plain truth value.
        if (got == 0) return static_cast<int>(message.wParam);
        if (got == -1) {
            MessageBoxA(nullptr, "GetMessageエラー", "Error", MB_OK);
            return static_cast<int>(message.wParam);
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

LRESULT CALLBACK MainWndProc(HWND mainWindow, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        OnCreate(mainWindow, reinterpret_cast<const CREATESTRUCTA*>(lParam));
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_PAINT:
        return PaintPictureBand(mainWindow);
    case WM_CLOSE:
        OnClose(mainWindow);
        return 0;
    case WM_COMMAND:
        return OnCommand(mainWindow, wParam, lParam);
    }
    return DefWindowProcA(mainWindow, message, wParam, lParam);
}

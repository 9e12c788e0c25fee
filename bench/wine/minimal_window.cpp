// The least a program can do to show a window like Morivane's and go away
// again: its class name, style and size, and nothing inside. Built with
// WITH_CONTROLS it also creates Morivane's six child controls, so that the
// cost of the controls themselves can be told from the cost of the drill.
#include <windows.h>

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    // The driver finds the main window by Morivane's class name.
    windowClass.lpszClassName = "FILE01";
    if (!RegisterClassExA(&windowClass)) return 1;
    HWND window = CreateWindowExA(0, "FILE01", "minimal", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                  CW_USEDEFAULT, CW_USEDEFAULT, 730, 505, nullptr, nullptr,
                                  instance, nullptr);
    if (!window) return 1;
#ifdef WITH_CONTROLS
    const struct {
        const char* className;
        const char* text;
        DWORD style;
        int x, y, width, height;
    } controls[] = {
        {"LISTBOX", nullptr, 0x50800009, 35, 100, 585, 370}, {"STATIC", nullptr, 0x50800000, 35, 0, 685, 95},
        {"LISTBOX", nullptr, 0x50800000, 5, 100, 25, 370},   {"BUTTON", "OK", 0x50000000, 625, 100, 95, 100},
        {"BUTTON", "NEXT", 0x50000000, 625, 210, 95, 100},   {"BUTTON", "End", 0x50000000, 625, 390, 95, 70},
    };
    int id = 1;
    for (const auto& c : controls)
        CreateWindowExA(0, c.className, c.text, c.style, c.x, c.y, c.width, c.height, window,
                        reinterpret_cast<HMENU>(id++), instance, nullptr);
#endif
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}

#pragma once
#include <windows.h>

ATOM RegisterMainClass(HINSTANCE instance);

// 1 when the main window exists and has been shown, 0 when it could not be
// created.
int CreateMainWindow(HINSTANCE instance, int showCommand);

// Gives the exit code that the quit message carries.
int RunMessageLoop();

LRESULT CALLBACK MainWndProc(HWND mainWindow, UINT message, WPARAM wParam, LPARAM lParam);

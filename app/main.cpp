#include <windows.h>

#include "app/main_window.h"


// The command line is not read: the program has nothing to configure.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    if (!RegisterMainClass(instance)) return 0;
    if (!CreateMainWindow(instance, showCommand)) return 0;
    return RunMessageLoop();
}

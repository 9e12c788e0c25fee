#pragma once
#include <windows.h>

// Draws the picture named by pictureName into the picture band. Every paint
// of the main window comes here, so it begins and ends the paint itself.
LRESULT PaintPictureBand(HWND mainWindow);

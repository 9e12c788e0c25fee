#include "picture/paint.h"

#include "drill/drill_state.h"
#include "picture/layouts.h"

#include <algorithm>

using namespace bank;

LRESULT PaintPictureBand(HWND mainWindow) {
    PAINTSTRUCT paint;
    HDC window = BeginPaint(mainWindow, &paint);
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongA(mainWindow, GWL_HINSTANCE));
    // Resource names ignore case, so "mm1" finds MM1 as well.
    HBITMAP picture = drill.pictureName[0] ? LoadBitmapA(instance, drill.pictureName) : nullptr;
    BITMAP size;
    if (picture && GetObjectA(picture, sizeof size, &size)) {
        // Copy only what lies inside the picture: outside it a memory
        // context has no pixels to give, and the band must keep its white.
        HDC memory = CreateCompatibleDC(window);
        SelectObject(memory, picture);
        BitBlt(window, PICTURE_BAND.x, PICTURE_BAND.y, std::min<LONG>(size.bmWidth, PICTURE_BAND.width),
               std::min<LONG>(size.bmHeight, PICTURE_BAND.height), memory, 0, 0, SRCCOPY);
        DeleteDC(memory);
    }
    if (picture) DeleteObject(picture);
    EndPaint(mainWindow, &paint);
    return 0;
}

#pragma once
// The picture band and the two layouts of the answer and mark lists. In
// FullLayout the lists cover the band; in PictureLayout they end above it.
#include "picture/picture_set.h"

struct ListRect {
    int x, y, width, height;
};

const ListRect PICTURE_BAND = {35, 270, PICTURE_BAND_WIDTH, PICTURE_BAND_HEIGHT};
const ListRect FULL_ANSWER_LIST = {35, 100, 585, 370};
const ListRect FULL_MARK_LIST = {5, 100, 25, 370};
const ListRect PICTURE_ANSWER_LIST = {35, 100, 585, 168};
const ListRect PICTURE_MARK_LIST = {5, 100, 25, 168};

// The layout in force is read back from the answer list's client height:
// at most 166 in PictureLayout, far above this in FullLayout.
inline bool IsPictureLayout(int answerListClientHeight) { return answerListClientHeight < 220; }

#ifdef _WIN32
#include <windows.h>

void EnterPictureLayout(HWND mainWindow, HWND answerList, HWND markList);

// Moves the lists back only while PictureLayout is in force.
void ReturnToFullLayout(HWND answerList, HWND markList);
#endif

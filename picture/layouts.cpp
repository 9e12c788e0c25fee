#include "picture/layouts.h"


namespace {

void MoveList(HWND list, const ListRect& place) {
    MoveWindow(list, place.x, place.y, place.width, place.height, TRUE);
}

}  // namespace

void EnterPictureLayout(HWND mainWindow, HWND answerList, HWND markList) {
    // The shrinking lists uncover the band; filling it with the background
    // first means the next paint draws the new picture on clean white.
    RECT band = {PICTURE_BAND.x, PICTURE_BAND.y, PICTURE_BAND.x + PICTURE_BAND.width,
                 PICTURE_BAND.y + PICTURE_BAND.height};
    InvalidateRect(mainWindow, &band, TRUE);
    MoveList(answerList, PICTURE_ANSWER_LIST);
    MoveList(markList, PICTURE_MARK_LIST);
}

void ReturnToFullLayout(HWND answerList, HWND markList) {
    RECT client = {0, 0, 0, 0};
    if (!GetClientRect(answerList, &client) || !IsPictureLayout(client.bottom)) return;
    MoveList(answerList, FULL_ANSWER_LIST);
    MoveList(markList, FULL_MARK_LIST);
}

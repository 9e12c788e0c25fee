#pragma once
// The built-in picture set: each picture is a 1-bit bitmap resource of the
// program under its name, 200 pixels high.
#include <string_view>

struct PictureEntry {
    const char* name;
    int width;
};

const int PICTURE_COUNT = 21;
const int PICTURE_HEIGHT = 200;

// The band of the drill's window that shows a picture, one picture high.
// It shows at most this many columns, from the picture's left edge, at the
// picture's own size: what the proof draws, the drill's layout places.
const int PICTURE_BAND_WIDTH = 585;
const int PICTURE_BAND_HEIGHT = PICTURE_HEIGHT;

const PictureEntry PICTURE_SET[PICTURE_COUNT] = {
    {"16SINNSU", 600},      {"ARROWDIAGRAM", 580},  {"AVERAGERESPONSE", 580},
    {"CARNOT", 600},        {"DFD_DATAST", 580},    {"DFD_LASTDATA", 580},
    {"DFD_PROCESS", 580},   {"DUALSYSTEM", 580},    {"DUPLEXSYSTEM", 580},
    {"HEIRETSU", 600},      {"HISHIGATA", 580},     {"INDEXREGISTER", 580},
    {"MEIREIMOURA", 580},   {"MM1", 600},           {"ORDER", 580},
    {"PIPELINE", 600},      {"SIMPLEXSYSTEM", 580}, {"TANDEMSYSTEM", 580},
    {"TOUHIGUTAI", 580},    {"TOUHIKOUSIKI", 580},  {"UNYOUKANRI", 580},
};

// The picture of the set that a picture name finds, or null. The drill's
// resources are found by name whatever the case of its ASCII letters, and of
// those only: "mm1" finds MM1.
const PictureEntry* FindPicture(std::string_view name);

// The picture set inside the program, and what the paint puts into the band.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/ids.h"
#include "drill/drill_state.h"
#include "picture/layouts.h"
#include "picture/picture_set.h"
#include "tests/support/test_files.h"
#include "tests/support/test_paths.h"
#include "tests/win32/drill_window.h"

using namespace bank;

namespace {

const std::size_t FILE_HEADER_SIZE = 14;
const std::size_t PICTURE_SIZE = 15248;  // info header, colour table, 200 rows of 76 bytes

// The picture files and the program are opened before any test moves into
// its scratch folder: their paths are relative to the folder that the run
// starts in, and the way back to it is lost when its name holds a letter that
// the ANSI code page cannot spell.
std::map<std::string, std::string> ReadPictureFiles() {
    const std::string folder = PathFromEnvironment("MORIVANE_RES_DIR");
    std::map<std::string, std::string> files;
    for (const PictureEntry& picture : PICTURE_SET)
        files[picture.name] = ReadFileBytes(folder + "/" + picture.name + ".bmp");
    return files;
}
const std::map<std::string, std::string> PICTURE_FILES = ReadPictureFiles();
const HMODULE PROGRAM =
    LoadLibraryExA(PathFromEnvironment("MORIVANE_EXE").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);

std::string ReadPictureFile(const std::string& name) {
    auto file = PICTURE_FILES.find(name);
    return file == PICTURE_FILES.end() ? std::string() : file->second;
}

TEST(PictureSet, TheProgramCarriesEveryPictureFileUnderItsName) {
    HMODULE program = PROGRAM;
    ASSERT_NE(nullptr, program) << "cannot open the program named in MORIVANE_EXE";
    for (const PictureEntry& picture : PICTURE_SET) {
        HRSRC resource = FindResourceA(program, picture.name, MAKEINTRESOURCEA(2) /* RT_BITMAP */);
        ASSERT_NE(nullptr, resource) << picture.name;
        ASSERT_EQ(PICTURE_SIZE, SizeofResource(program, resource)) << picture.name;
        const unsigned char* bytes =
            static_cast<const unsigned char*>(LockResource(LoadResource(program, resource)));
        std::string file = ReadPictureFile(picture.name);
        ASSERT_EQ(FILE_HEADER_SIZE + PICTURE_SIZE, file.size()) << picture.name;
        EXPECT_EQ(file.substr(FILE_HEADER_SIZE), std::string(reinterpret_cast<const char*>(bytes), PICTURE_SIZE))
            << picture.name << ": the resource differs from its file";
        const BITMAPINFOHEADER* header = reinterpret_cast<const BITMAPINFOHEADER*>(bytes);
        EXPECT_EQ(picture.width, header->biWidth) << picture.name;
        EXPECT_EQ(PICTURE_HEIGHT, header->biHeight) << picture.name;
        EXPECT_EQ(1, header->biBitCount) << picture.name;
    }
}

// The band as the screen shows it: true where a pixel is black.
std::vector<bool> ReadBand(HWND mainWindow) {
    UpdateWindow(mainWindow);
    HDC window = GetDC(mainWindow);
    HDC memory = CreateCompatibleDC(window);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = PICTURE_BAND.width;
    info.bmiHeader.biHeight = -PICTURE_BAND.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP copy = CreateDIBSection(window, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, copy);
    BitBlt(memory, 0, 0, PICTURE_BAND.width, PICTURE_BAND.height, window, PICTURE_BAND.x,
           PICTURE_BAND.y, SRCCOPY);
    GdiFlush();
    const DWORD* pixels = static_cast<const DWORD*>(bits);
    std::vector<bool> black(PICTURE_BAND.width * PICTURE_BAND.height);
    for (std::size_t i = 0; i < black.size(); ++i) black[i] = (pixels[i] & 0xFFFFFF) == 0;
    SelectObject(memory, previous);
    DeleteObject(copy);
    DeleteDC(memory);
    ReleaseDC(mainWindow, window);
    return black;
}

// The band that a picture file should give: its columns 0 to 584, white
// where a 580-wide picture ends.
std::vector<bool> ExpectedBand(const std::string& name) {
    std::string file = ReadPictureFile(name);
    std::vector<bool> black(PICTURE_BAND.width * PICTURE_BAND.height, false);
    if (file.size() != FILE_HEADER_SIZE + PICTURE_SIZE) return black;
    const int width = *reinterpret_cast<const int32_t*>(&file[FILE_HEADER_SIZE + 4]);
    const unsigned char* rows = reinterpret_cast<const unsigned char*>(&file[FILE_HEADER_SIZE + 40 + 8]);
    for (int y = 0; y < PICTURE_BAND.height; ++y) {
        const unsigned char* row = rows + (PICTURE_BAND.height - 1 - y) * 76;
        for (int x = 0; x < PICTURE_BAND.width && x < width; ++x)
            black[y * PICTURE_BAND.width + x] = !(row[x / 8] & (0x80 >> (x % 8)));
    }
    return black;
}

int CountDifferences(const std::vector<bool>& expected, const std::vector<bool>& got) {
    int differences = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) differences += expected[i] != got[i];
    return differences;
}

int CountBlack(const std::vector<bool>& band) {
    int count = 0;
    for (bool black : band) count += black;
    return count;
}

TEST(PictureBand, ShowsEachPicturePixelForPixel) {
    // One 600-wide picture, cut to the band's 585 columns, and one 580-wide
    // picture, whose last five band columns keep the background.
    for (const char* name : {"CARNOT", "ORDER"}) {
        std::string bank = std::string("$1,2,1,") + name + "\nq\nR\nW\n";
        DrillWindow w(bank.c_str(), 1);
        w.Press(IDC_NEXT);
        std::vector<bool> expected = ExpectedBand(name);
        ASSERT_GT(CountBlack(expected), 100) << name;
        EXPECT_EQ(0, CountDifferences(expected, ReadBand(w.main))) << name;

        // Covered and uncovered again, the band shows the same picture.
        InvalidateRect(w.main, nullptr, TRUE);
        EXPECT_EQ(0, CountDifferences(expected, ReadBand(w.main))) << name << " after a repaint";
    }
}

TEST(PictureBand, FindsAPictureWhateverTheCaseOfItsName) {
    DrillWindow w("$1,2,1,Mm1\nq\nR\nW\n", 1);
    w.Press(IDC_NEXT);
    EXPECT_EQ(0, CountDifferences(ExpectedBand("MM1"), ReadBand(w.main)));
}

TEST(PictureBand, StaysWhiteForAnUnknownName) {
    DrillWindow w("$1,2,1,NOSUCHPICTURE\nq\nR\nW\n", 1);
    w.Press(IDC_NEXT);
    EXPECT_LT(w.ListHeight(IDC_ANSWER_LIST), 200) << "a picture question shortens the lists";
    EXPECT_EQ(0, CountBlack(ReadBand(w.main)));
    EXPECT_TRUE(w.boxes.empty()) << "an unknown picture is not reported";
}

TEST(PictureBand, ShowsOnlyTheCurrentQuestionsPicture) {
    // Seed 1 deals three questions as 3, 1, 2.
    DrillWindow w("$1,2,1,MM1\nq\nR\nW\n"
                  "#2,2,1\nq\nR\nW\n"
                  "$3,2,1,HISHIGATA\nq\nR\nW\n",
                  1);
    w.Press(IDC_NEXT);
    EXPECT_EQ(0, CountDifferences(ExpectedBand("HISHIGATA"), ReadBand(w.main)));
    w.Press(IDC_NEXT);
    EXPECT_EQ(0, CountDifferences(ExpectedBand("MM1"), ReadBand(w.main)))
        << "nothing of the first picture may remain";
    w.Press(IDC_NEXT);
    std::vector<bool> band = ReadBand(w.main);
    const std::vector<bool> mm1 = ExpectedBand("MM1");
    EXPECT_GT(CountDifferences(mm1, band), CountBlack(mm1) / 2)
        << "a plain question must not show the picture still named";
    EXPECT_GT(w.ListHeight(IDC_ANSWER_LIST), 300);
}

}  // namespace

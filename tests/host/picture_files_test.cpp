// Checks the picture files that the resource script carries into the program.
// LoadBitmapA and the 585-column copy into the picture band rely on one exact
// layout: a 1-bit bottom-up DIB with black at index 0 and white at index 1,
// nothing drawn in the columns that the band cuts off.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "picture/picture_set.h"
#include "tests/support/test_paths.h"

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
// 14 + 40 + 8 = 62: the last 8 bytes are the palette, two entries of 4 bytes.
constexpr std::size_t kPixelOffset = kFileHeaderSize + kInfoHeaderSize + 8;
constexpr std::int32_t kHeight = 200;
constexpr std::size_t kRowBytes = 76;  // 600 bits rounded up to 4 bytes
constexpr std::size_t kImageSize = kRowBytes * kHeight;
// 76 * 200 = 15200 bytes of pixels, so a file has 62 + 15200 = 15262 bytes.
constexpr std::size_t kFileSize = kPixelOffset + kImageSize;
constexpr std::int32_t kBandColumns = 585;  // columns the band shows

// A file that cannot be opened gives an empty vector, so each test asserts the size before it
// indexes a byte.
std::vector<unsigned char> ReadPicture(const std::string& name) {
    std::ifstream in(PathFromEnvironment("MORIVANE_RES_DIR") + "/" + name + ".bmp",
                     std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in),
                                      std::istreambuf_iterator<char>());
}

// Little-endian, as BMP stores its fields. Nothing checks the range here: at + 1 must lie inside
// b.
std::uint32_t U16(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8);
}

std::uint32_t U32(const std::vector<unsigned char>& b, std::size_t at) {
    return U16(b, at) | (U16(b, at + 2) << 16);
}

// The height of a DIB is signed: a top-down picture would hold -200 and fail against kHeight.
std::int32_t I32(const std::vector<unsigned char>& b, std::size_t at) {
    return static_cast<std::int32_t>(U32(b, at));
}

// Rows as stored: row 0 is the bottom row of the picture.
bool IsWhite(const std::vector<unsigned char>& b, int storedRow, int column) {
    const unsigned char byte =
        b[kPixelOffset + storedRow * kRowBytes + column / 8];
    // Bit 7 of a byte is its leftmost pixel: column 10 lies in byte 1 and is shifted down by 7 - 2
    // = 5. A set bit selects colour index 1.
    return (byte >> (7 - column % 8)) & 1;
}

class PictureFile : public ::testing::TestWithParam<PictureEntry> {};

TEST_P(PictureFile, HasTheExactBitmapLayout) {
    const PictureEntry pic = GetParam();
    const std::vector<unsigned char> b = ReadPicture(pic.name);
    ASSERT_EQ(kFileSize, b.size()) << pic.name << ": missing or wrong size";

    EXPECT_EQ('B', b[0]) << pic.name;
    EXPECT_EQ('M', b[1]) << pic.name;
    EXPECT_EQ(kFileSize, U32(b, 2)) << pic.name << ": bfSize";
    // The two reserved 16-bit words, read as one value.
    EXPECT_EQ(0u, U32(b, 6)) << pic.name << ": bfReserved";
    EXPECT_EQ(kPixelOffset, U32(b, 10)) << pic.name << ": bfOffBits";

    const std::size_t h = kFileHeaderSize;
    EXPECT_EQ(kInfoHeaderSize, U32(b, h)) << pic.name << ": biSize";
    // A 76-byte row fits every width from 577 to 608, so the file size alone does not prove the
    // width.
    EXPECT_EQ(pic.width, I32(b, h + 4)) << pic.name << ": biWidth";
    EXPECT_EQ(kHeight, I32(b, h + 8)) << pic.name << ": biHeight (bottom-up)";
    EXPECT_EQ(1u, U16(b, h + 12)) << pic.name << ": biPlanes";
    EXPECT_EQ(1u, U16(b, h + 14)) << pic.name << ": biBitCount";
    EXPECT_EQ(0u, U32(b, h + 16)) << pic.name << ": biCompression";
    EXPECT_EQ(kImageSize, U32(b, h + 20)) << pic.name << ": biSizeImage";
    EXPECT_EQ(0, I32(b, h + 24)) << pic.name << ": biXPelsPerMeter";
    EXPECT_EQ(0, I32(b, h + 28)) << pic.name << ": biYPelsPerMeter";
    EXPECT_EQ(2u, U32(b, h + 32)) << pic.name << ": biClrUsed";
    EXPECT_EQ(2u, U32(b, h + 36)) << pic.name << ": biClrImportant";

    const std::size_t t = h + kInfoHeaderSize;
    // A palette entry is stored as blue, green, red and a reserved byte, so read little-endian it
    // is 0x00RRGGBB, and the reserved byte must be 0 too.
    EXPECT_EQ(0x00000000u, U32(b, t)) << pic.name << ": colour 0 is black";
    EXPECT_EQ(0x00FFFFFFu, U32(b, t + 4)) << pic.name << ": colour 1 is white";
}

// Counts over all rows and checks the totals at the end, so a bad picture gives one failure with
// its total instead of one for each pixel.
TEST_P(PictureFile, DrawsInsideTheBandAndPadsWithZero) {
    const PictureEntry pic = GetParam();
    const std::vector<unsigned char> b = ReadPicture(pic.name);
    ASSERT_EQ(kFileSize, b.size()) << pic.name;

    int blackPixels = 0;
    int blackBeyondBand = 0;
    int paddingBitsSet = 0;
    for (int row = 0; row < kHeight; ++row) {
        for (int column = 0; column < pic.width; ++column) {
            const bool white = IsWhite(b, row, column);
            if (!white) ++blackPixels;
            if (!white && column >= kBandColumns) ++blackBeyondBand;
        }
        // A stored row is 608 bits wide: a picture 600 pixels wide leaves columns 600 to 607 as
        // padding. IsWhite serves here as a plain bit test.
        for (int column = pic.width; column < int(kRowBytes * 8); ++column)
            if (IsWhite(b, row, column)) ++paddingBitsSet;
    }
    EXPECT_LT(0, blackPixels) << pic.name << ": picture is blank";
    EXPECT_EQ(0, blackBeyondBand)
        << pic.name << ": black in columns the band never shows";
    EXPECT_EQ(0, paddingBitsSet) << pic.name << ": row padding must be 0";
}

// The count of black pixels does not catch a picture whose rows are all alike, such as one of
// vertical stripes; here at least one row must differ from the top one.
TEST_P(PictureFile, IsNotASolidFill) {
    const PictureEntry pic = GetParam();
    const std::vector<unsigned char> b = ReadPicture(pic.name);
    ASSERT_EQ(kFileSize, b.size()) << pic.name;

    int rowsUnlikeTheTop = 0;
    // Rows are stored from the bottom up, so the top row is the last one, index 199, and the loop
    // stops before it.
    const unsigned char* top = &b[kPixelOffset + (kHeight - 1) * kRowBytes];
    for (int row = 0; row < kHeight - 1; ++row) {
        const unsigned char* r = &b[kPixelOffset + row * kRowBytes];
        if (!std::equal(r, r + kRowBytes, top)) ++rowsUnlikeTheTop;
    }
    EXPECT_LT(0, rowsUnlikeTheTop) << pic.name << ": every row is the same";
}

INSTANTIATE_TEST_SUITE_P(
    BuiltInSet, PictureFile, ::testing::ValuesIn(PICTURE_SET),
    [](const ::testing::TestParamInfo<PictureEntry>& info) {
        // The entry's name becomes part of the test's name, where GoogleTest takes only letters,
        // digits and underscores, and no name twice.
        return std::string(info.param.name);
    });

}  // namespace

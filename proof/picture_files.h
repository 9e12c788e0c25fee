#pragma once
// The picture files of res/, built into the proof so that its page needs no
// other file: each one the very bitmap that the drill's resources carry.
#include <cstddef>

namespace proof {

struct PictureFile {
    const char* name;            // the file name without ".bmp": the picture's name
    const unsigned char* bytes;  // the whole .bmp file
    std::size_t size;
    const unsigned char* deflated;  // the same as a raw deflate stream, for a page to unpack
    std::size_t deflatedSize;
};

extern const PictureFile PICTURE_FILES[];
extern const int PICTURE_FILE_COUNT;

// The file of the picture that the drill paints for a picture name (see
// FindPicture), or null when it paints none.
const PictureFile* FindPictureFile(const char* pictureName);

// Where a picture file keeps its rows of pixels, and their two colours, as
// its headers say: what a page needs to draw the file pixel for pixel
// without reading a bitmap's headers itself.
struct PictureRows {
    std::size_t top;              // where the picture's top row starts in the file
    long step;                    // from a row to the one below it: negative in a bottom-up file
    unsigned char colours[2][3];  // the red, green and blue of the pixels 0 and 1
};

// False unless the file is an uncompressed 1-bit bitmap that holds every
// row its headers tell of.
bool ReadPictureRows(const PictureFile& file, PictureRows* rows);

}  // namespace proof

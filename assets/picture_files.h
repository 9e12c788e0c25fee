#pragma once
// The picture files of res/, built into the tools so that their pages need
// no other file: each one the very bitmap that the drill's resources carry.
#include <cstddef>

#include "assets/embedded_file.h"

namespace assets {

// Under the picture's name, the file name without ".bmp".
extern const EmbeddedFile PICTURE_FILES[];
extern const int PICTURE_FILE_COUNT;

// The file of the picture that the drill paints for a picture name (see
// FindPicture), or null when it paints none.
const EmbeddedFile* FindPictureFile(const char* pictureName);

// Where a picture file keeps its rows of pixels, and their two colours, as
// its headers say: what a page needs to draw the file pixel for pixel
// without reading a bitmap's headers itself.
struct PictureRows {
    std::size_t top;              // where the picture's top row starts in the file
    long step;                    // from a row to the one below it: negative in a bottom-up file
    unsigned char colours[2][3];  // the red, green and blue of the pixels 0 and 1
};

// False unless the file's whole bytes are built in and make an
// uncompressed 1-bit bitmap that holds every row its headers tell of.
bool ReadPictureRows(const EmbeddedFile& file, PictureRows* rows);

}  // namespace assets

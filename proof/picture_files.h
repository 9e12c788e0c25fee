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

}  // namespace proof

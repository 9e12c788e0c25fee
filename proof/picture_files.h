#pragma once
// The picture files of res/, built into the proof so that its page needs no
// other file: each one the very bitmap that the drill's resources carry.
#include <cstddef>

struct PictureFile {
    const char* name;            // the file name without ".bmp": the picture's name
    const unsigned char* bytes;  // the whole .bmp file
    std::size_t size;
};

extern const PictureFile PICTURE_FILES[];
extern const int PICTURE_FILE_COUNT;

// The picture that the drill paints for a picture name, or null when it
// paints none. Resource names ignore case, so "mm1" finds MM1 as well.
const PictureFile* FindPictureFile(const char* pictureName);

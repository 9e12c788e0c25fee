/*
 * Looks a picture name up in PICTURE_FILES, ignoring ASCII case, and returns the first match.
 */
#include "proof/picture_files.h"

namespace {

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameResourceName(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (AsciiUpper(*a) != AsciiUpper(*b)) return false;
    // At least one name has ended here, so a mere prefix does not match.
    return *a == *b;
}

}  // namespace

const PictureFile* FindPictureFile(const char* pictureName) {
    for (int k = 0; k < PICTURE_FILE_COUNT; ++k)
        if (SameResourceName(PICTURE_FILES[k].name, pictureName)) return &PICTURE_FILES[k];
    return nullptr;
}

/*
 * Finds a picture's entry by walking the set and comparing names with their ASCII letters in
 * capitals; other bytes must match exactly, whatever the locale.
 */
#include "picture/picture_set.h"

namespace {

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameResourceName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    return true;
}

}  // namespace

// The pointer leads into this file's own copy of PICTURE_SET, a const array with internal linkage,
// so nobody has to free it.
const PictureEntry* FindPicture(std::string_view name) {
    for (const PictureEntry& picture : PICTURE_SET)
        if (SameResourceName(picture.name, name)) return &picture;
    return nullptr;
}

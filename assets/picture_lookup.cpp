/*
 * Matches a drill picture with its embedded file by the name in the entry that FindPicture gives,
 * not the name asked for.
 */
#include "assets/picture_files.h"

#include <cstring>

#include "picture/picture_set.h"

namespace assets {

const EmbeddedFile* FindPictureFile(const char* pictureName) {
    const PictureEntry* picture = FindPicture(pictureName);
    if (!picture) return nullptr;
    for (int k = 0; k < PICTURE_FILE_COUNT; ++k)
        if (std::strcmp(PICTURE_FILES[k].name, picture->name) == 0) return &PICTURE_FILES[k];
    return nullptr;
}

}  // namespace assets

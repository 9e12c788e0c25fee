#pragma once
// The picture files of res/, built into the tools so that their pages need
// no other file: each one the very bitmap that the drill's resources carry.
#include "assets/embedded_file.h"

namespace assets {

// Under the picture's name, the file name without ".bmp".
extern const EmbeddedFile PICTURE_FILES[];
extern const int PICTURE_FILE_COUNT;

// The file of the picture that the drill paints for a picture name (see
// FindPicture), or null when it paints none.
const EmbeddedFile* FindPictureFile(const char* pictureName);

}  // namespace assets

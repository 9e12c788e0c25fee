#pragma once
// The two sounds of a drill folder, the sample's, carried inside the tools
// that make one (and the drill page), so that a new folder drills with
// sound wherever the tool was copied to.
#include "assets/embedded_file.h"

namespace assets {

// Under their file names.
const int DRILL_SOUND_COUNT = 2;
extern const EmbeddedFile DRILL_SOUNDS[DRILL_SOUND_COUNT];

}  // namespace assets

#pragma once
// The two sounds of a drill folder, carried inside the tools that make one
// (and the drill page), so that a new folder drills with sound wherever the
// tool was copied to.
#include <cstddef>

namespace exchange {

struct DrillSound {
    const char* fileName;
    const unsigned char* bytes;
    std::size_t size;
    const unsigned char* deflated;  // the same as a raw deflate stream, for a page to unpack
    std::size_t deflatedSize;
};

const int DRILL_SOUND_COUNT = 2;
extern const DrillSound DRILL_SOUNDS[DRILL_SOUND_COUNT];

}  // namespace exchange

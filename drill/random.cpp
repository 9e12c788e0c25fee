/*
 * Steps a 32-bit state by unsigned arithmetic that wraps, and gives bits 16 to 30 as the draw.
 */
#include "drill/random.h"

#include <ctime>

namespace {
uint32_t randomState = 1;
}

uint32_t (*drillSeedSource)() = ClockSeed;

void SeedRandom(uint32_t seed) { randomState = seed; }

int NextRandom() {
    // From state 1 the next state is 2745024 and the draw 41.
    randomState = randomState * 214013u + 2531011u;
    return static_cast<int>((randomState >> 16) & 0x7FFFu);
}

uint32_t RandomState() { return randomState; }

uint32_t ClockSeed() { return static_cast<uint32_t>(std::time(nullptr)); }

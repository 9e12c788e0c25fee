#pragma once
// The one random source of the drill: a linear congruential generator over a
// 32-bit state. Only the deal of the question order and the item shuffle draw
// from it, so a fixed seed fixes the whole drill.
#include <cstdint>

void SeedRandom(uint32_t seed);

// One draw, 0 to 32767.
int NextRandom();

// The state that the next draw starts from: SeedRandom of it draws on alike.
uint32_t RandomState();

// The whole seconds since 1970-01-01 00:00:00 UTC, cut to 32 bits.
uint32_t ClockSeed();

// Where the window's creation takes its seed from: the clock, unless a test
// fixes it.
extern uint32_t (*drillSeedSource)();

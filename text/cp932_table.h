#pragma once
// Code page 932 as tables, for a platform without a conversion of its own
// (WebAssembly's wasi-libc has no iconv). They are generated at build time
// by make_cp932_table.cpp from the host's own conversion, the one the native
// build uses, so both read every code alike.
#include <cstdint>

namespace text {

const char16_t CP932_NO_CHARACTER = 0xFFFF;

// The character of each single byte that is no lead byte.
extern const char16_t CP932_SINGLE_BYTES[256];

// The character of each pair: a lead byte and a trail byte from 0x40.
const int CP932_FIRST_TRAIL = 0x40;
const int CP932_TRAIL_SPAN = 0xFD - CP932_FIRST_TRAIL;
const int CP932_LEAD_COUNT = (0x9F - 0x81 + 1) + (0xFC - 0xE0 + 1);
extern const char16_t CP932_PAIRS[CP932_LEAD_COUNT][CP932_TRAIL_SPAN];

// The row of CP932_PAIRS of a lead byte (IsCp932LeadByte).
inline int Cp932LeadRow(unsigned char lead) { return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + (0x9F - 0x81 + 1); }

// The code the conversion writes for each character that has one, in the
// order of the characters.
struct Cp932Code {
    char16_t character;
    uint16_t code;  // a single byte below 0x100
};
extern const Cp932Code CP932_CODES[];
extern const int CP932_CODE_COUNT;

}  // namespace text

// Code page 932 from the generated tables (cp932_table.h), for the
// WebAssembly build.
#include <algorithm>

#include "text/cp932.h"
#include "text/cp932_backend.h"
#include "text/cp932_table.h"

namespace text {

namespace {

// The lead byte must pass IsCp932LeadByte, because the row is not checked here; the trail may be
// any byte. The pair 0x82 0xA0, for example, is read from row 1, column 0x60.
char16_t PairCharacter(unsigned char lead, unsigned char trail) {
    if (trail < CP932_FIRST_TRAIL || trail >= CP932_FIRST_TRAIL + CP932_TRAIL_SPAN) return CP932_NO_CHARACTER;
    return CP932_PAIRS[Cp932LeadRow(lead)][trail - CP932_FIRST_TRAIL];
}

}  // namespace

// On failure text keeps the characters decoded before the bad code, so its content counts only
// when this returns true.
bool Cp932ToUtf16(const char* bytes, std::size_t length, std::u16string* text) {
    text->clear();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < length;) {
        char16_t character;
        if (IsCp932LeadByte(p[i])) {
            if (i + 1 >= length) return false;
            character = PairCharacter(p[i], p[i + 1]);
            i += 2;
        } else {
            character = CP932_SINGLE_BYTES[p[i]];
            i += 1;
        }
        if (character == CP932_NO_CHARACTER) return false;
        text->push_back(character);
    }
    return true;
}

bool Utf16ToCp932(const char16_t* text, std::size_t length, std::string* bytes) {
    bytes->clear();
    const Cp932Code* end = CP932_CODES + CP932_CODE_COUNT;
    for (std::size_t i = 0; i < length; ++i) {
        // The search relies on CP932_CODES ascending by character. It stops at the first entry not
        // below the wanted one, so an absent character lands on a larger entry or on the end.
        const Cp932Code* found = std::lower_bound(
            CP932_CODES, end, text[i], [](const Cp932Code& entry, char16_t c) { return entry.character < c; });
        if (found == end || found->character != text[i]) return false;
        if (found->code >= 0x100) bytes->push_back(static_cast<char>(found->code >> 8));
        bytes->push_back(static_cast<char>(found->code & 0xFF));
    }
    return true;
}

}  // namespace text

// Writes the tables of cp932_table.h, as C++, from the host's code page 932
// conversion (cp932_iconv.cpp): the very answers that the native build gets.
//
// Usage: make_cp932_table > cp932_table_data.cpp
#include <cstdio>
#include <string>

#include "text/cp932.h"
#include "text/cp932_backend.h"
#include "text/cp932_table.h"

using namespace text;

namespace {

// The one character a code decodes to, or none.
char16_t Decode(const std::string& code) {
    // A code that decodes to several characters counts as none, since a table cell holds a single
    // UTF-16 unit.
    std::u16string decoded;
    if (!Cp932ToUtf16(code.data(), code.size(), &decoded) || decoded.size() != 1) return CP932_NO_CHARACTER;
    return decoded[0];
}

void PrintCharacter(char16_t character, int index) {
    std::printf("%s0x%04X,", index % 12 ? " " : "\n    ", static_cast<unsigned>(character));
}

}  // namespace

int main() {
    // The generated file has to include the header: a const array at namespace scope is private to
    // its file unless an extern declaration comes first.
    std::printf("// Made by text/make_cp932_table.cpp from the host's conversion.\n"
                "#include \"text/cp932_table.h\"\n\nnamespace text {\n\n");

    std::printf("const char16_t CP932_SINGLE_BYTES[256] = {");
    // A lead byte is no character by itself, so its cell is filled without asking the conversion.
    for (int c = 0; c < 256; ++c)
        PrintCharacter(IsCp932LeadByte(static_cast<unsigned char>(c)) ? CP932_NO_CHARACTER
                                                                       : Decode(std::string(1, static_cast<char>(c))),
                       c);
    std::printf("\n};\n\n");

    std::printf("const char16_t CP932_PAIRS[CP932_LEAD_COUNT][CP932_TRAIL_SPAN] = {");
    // Rows come out in the order that Cp932LeadRow counts them: 0x81-0x9F are rows 0 to 30 and
    // 0xE0-0xFC are rows 31 to 59.
    for (int lead = 0x81; lead < 0x100; ++lead) {
        if (!IsCp932LeadByte(static_cast<unsigned char>(lead))) continue;
        std::printf("\n  {  // 0x%02X", static_cast<unsigned>(lead));
        // The span includes 0x7F, which is no trail byte. It still gets a cell, so that a column
        // is always the trail byte less 0x40.
        for (int trail = CP932_FIRST_TRAIL; trail < CP932_FIRST_TRAIL + CP932_TRAIL_SPAN; ++trail) {
            const std::string code = {static_cast<char>(lead), static_cast<char>(trail)};
            PrintCharacter(IsCp932TrailByte(static_cast<unsigned char>(trail)) ? Decode(code) : CP932_NO_CHARACTER, trail - CP932_FIRST_TRAIL);
        }
        std::printf("\n  },");
    }
    std::printf("\n};\n\n");

    std::printf("const Cp932Code CP932_CODES[] = {");
    int count = 0;
    // Counting upwards leaves CP932_CODES sorted by character, which the binary search in
    // cp932_table.cpp needs.
    for (int c = 0; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;  // halves of a pair, no characters
        const char16_t character = static_cast<char16_t>(c);
        std::string bytes;
        if (!Utf16ToCp932(&character, 1, &bytes) || bytes.empty() || bytes.size() > 2) continue;
        // The first byte goes in the high half, so 0x82 0xA0 becomes 0x82A0, while a single byte
        // stays below 0x100. The reader tells the two widths apart by that.
        const unsigned code = bytes.size() == 1 ? static_cast<unsigned char>(bytes[0])
                                                : static_cast<unsigned char>(bytes[0]) << 8 | static_cast<unsigned char>(bytes[1]);
        std::printf("%s{0x%04X, 0x%04X},", count % 6 ? " " : "\n    ", static_cast<unsigned>(c), code);
        ++count;
    }
    std::printf("\n};\nconst int CP932_CODE_COUNT = %d;\n\n}  // namespace text\n", count);
    return 0;
}

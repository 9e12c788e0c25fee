#include "text/cp932.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "text/cp932_backend.h"
#include "text/unicode.h"

namespace text {

namespace {

// ASCII and the half-width katakana. Windows also gives 0x80, 0xA0 and
// 0xFD-0xFF control and private-use code points, and Wine only some of them;
// none is a character that a text means, so both builds refuse all five.
bool IsCp932SingleByteCharacter(unsigned char c) {
    return c < 0x80 || (c >= 0xA1 && c <= 0xDF);
}

std::size_t Cp932CharacterLength(const unsigned char* p, std::size_t left) {
    return IsCp932LeadByte(p[0]) && left >= 2 && IsCp932TrailByte(p[1]) ? 2 : 1;
}

// The form that code page 932 holds for a character that other input
// methods write with another code point.
char32_t WindowsForm(char32_t c) {
    switch (c) {
    case 0x301C: return 0xFF5E;  // wave dash
    case 0x2016: return 0x2225;  // double vertical line
    case 0x2212: return 0xFF0D;  // minus
    case 0x00A2: return 0xFFE0;  // cent
    case 0x00A3: return 0xFFE1;  // pound
    case 0x00AC: return 0xFFE2;  // not sign
    default: return c;
    }
}

const char16_t NO_CHARACTER = 0xFFFF;  // a noncharacter, which no code gives

// A code's character and its UTF-8 bytes.
struct Cp932Character {
    char16_t character = NO_CHARACTER;
    unsigned char length = 0;  // of utf8; 0 for a code that is no character
    char utf8[3] = {};
};

// What the platform decodes every single byte and every pair to, asked once
// for each row of pairs (one lead byte) when a text first holds it. A bank
// touches a few dozen rows, and one conversion a row costs less than one a
// line: the conversion's own call costs more than the characters it converts.
class Cp932Characters {
public:
    Cp932Characters() {
        std::string singles;
        for (int c = 0; c < 256; ++c)
            if (IsCp932SingleByteCharacter(static_cast<unsigned char>(c))) singles.push_back(static_cast<char>(c));
        Load(singles, 1, singles_.data());
    }

    // The code at p, of 1 or 2 bytes.
    const Cp932Character& Of(const unsigned char* p, std::size_t taken) {
        if (taken == 1) return singles_[p[0]];
        std::unique_ptr<Row>& row = rows_[p[0]];
        if (!row) row = LoadRow(p[0]);
        return (*row)[p[1]];
    }

private:
    using Row = std::array<Cp932Character, 256>;

    // Out of line, so that the decoding loop keeps its values in registers.
    [[gnu::noinline]] static std::unique_ptr<Row> LoadRow(unsigned char lead) {
        std::string pairs;
        for (int trail = 0; trail < 256; ++trail) {
            if (!IsCp932TrailByte(static_cast<unsigned char>(trail))) continue;
            pairs.push_back(static_cast<char>(lead));
            pairs.push_back(static_cast<char>(trail));
        }
        std::unique_ptr<Row> row(new Row);
        Load(pairs, 2, row->data());
        return row;
    }

    // Decodes the codes of one width in one conversion, or one by one when
    // some of them are no character; stores each at its last byte.
    static void Load(const std::string& codes, std::size_t width, Cp932Character* characters) {
        std::u16string text;
        const std::size_t count = codes.size() / width;
        const bool whole = Cp932ToUtf16(codes.data(), codes.size(), &text) && text.size() == count;
        for (std::size_t i = 0; i < count; ++i) {
            const char* code = codes.data() + i * width;
            if (!whole && !(Cp932ToUtf16(code, width, &text) && text.size() == 1)) continue;
            Cp932Character& entry = characters[static_cast<unsigned char>(code[width - 1])];
            entry.character = text[whole ? i : 0];
            std::string utf8;
            AppendUtf8(entry.character, &utf8);
            entry.length = static_cast<unsigned char>(utf8.size());
            utf8.copy(entry.utf8, utf8.size());
        }
    }

    std::array<Cp932Character, 256> singles_;
    std::array<std::unique_ptr<Row>, 256> rows_;
};

Cp932Characters& Characters() {
    static Cp932Characters characters;
    return characters;
}

bool IsNecSelectedLeadByte(unsigned char c) { return c == 0xED || c == 0xEE; }

// The IBM extension (lead bytes 0xFA-0xFC) repeats most of the NEC-selected
// rows (0xED-0xEE). Windows writes such a character with its IBM code, as
// glibc does; Wine writes the NEC-selected one. The codes are taken from the
// platform's own decoding, once.
const std::unordered_map<char16_t, std::string>& IbmExtensionCodes() {
    static const std::unordered_map<char16_t, std::string> codes = [] {
        std::unordered_map<char16_t, std::string> found;
        for (int lead = 0xFA; lead <= 0xFC; ++lead) {
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                const unsigned char code[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
                const char16_t character = IsCp932TrailByte(code[1]) ? Characters().Of(code, 2).character : NO_CHARACTER;
                if (character != NO_CHARACTER)
                    found.emplace(character, std::string(reinterpret_cast<const char*>(code), 2));
            }
        }
        return found;
    }();
    return codes;
}

// The code that Windows writes for a character of the first plane, asked of
// the platform once for each character: empty when code page 932 has none
// of its own.
class Cp932Codes {
public:
    Cp932Codes() : codes_(0x10000, NOT_ASKED) {}

    bool Append(char16_t character, std::string* bytes) {
        uint16_t& code = codes_[character];
        if (code == NOT_ASKED) code = Ask(character);
        if (code == LACKING) return false;
        if (code >= 0x100) bytes->push_back(static_cast<char>(code >> 8));
        bytes->push_back(static_cast<char>(code & 0xFF));
        return true;
    }

private:
    // No pair has 0xFE or 0xFF as its second byte.
    static constexpr uint16_t NOT_ASKED = 0xFFFF, LACKING = 0xFFFE;

    static uint16_t Ask(char16_t character) {
        std::string run;
        if (!Utf16ToCp932(&character, 1, &run) || run.empty() || run.size() > 2) return LACKING;
        const unsigned char* p = reinterpret_cast<const unsigned char*>(run.data());
        // Only a code of its own reads back as the very character.
        if (Cp932CharacterLength(p, run.size()) != run.size() || Characters().Of(p, run.size()).character != character)
            return LACKING;
        if (IsNecSelectedLeadByte(p[0])) {
            auto ibm = IbmExtensionCodes().find(character);
            if (ibm != IbmExtensionCodes().end()) p = reinterpret_cast<const unsigned char*>(ibm->second.data());
        }
        return run.size() == 1 ? p[0] : static_cast<uint16_t>(p[0] << 8 | p[1]);
    }

    std::vector<uint16_t> codes_;
};

}  // namespace

std::string DecodeCp932(const char* bytes, std::size_t length,
                        std::vector<std::size_t>* badOffsets) {
    static const char REPLACEMENT_UTF8[3] = {'\xEF', '\xBF', '\xBD'};  // U+FFFD
    // Every code, and every byte that is none, gives at most three bytes, so
    // three can always be written and the unused ones written over.
    std::string utf8(3 * length, '\0');
    char* out = &utf8[0];
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
    Cp932Characters& characters = Characters();
    for (std::size_t at = 0; at < length;) {
        const std::size_t taken = Cp932CharacterLength(p + at, length - at);
        const Cp932Character& character = characters.Of(p + at, taken);
        const char* from = character.length > 0 ? character.utf8 : REPLACEMENT_UTF8;
        out[0] = from[0];
        out[1] = from[1];
        out[2] = from[2];
        out += character.length > 0 ? character.length : 3;
        if (character.length == 0 && badOffsets) badOffsets->push_back(at);
        at += taken;
    }
    utf8.resize(static_cast<std::size_t>(out - utf8.data()));
    return utf8;
}

void FindBadCp932(const char* bytes, std::size_t length, std::vector<std::size_t>* badOffsets) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
    Cp932Characters& characters = Characters();
    for (std::size_t at = 0; at < length;) {
        const std::size_t taken = Cp932CharacterLength(p + at, length - at);
        if (characters.Of(p + at, taken).length == 0) badOffsets->push_back(at);
        at += taken;
    }
}

bool EncodeCp932(const char* utf8, std::size_t length, std::string* bytes,
                 std::vector<Cp932Unmappable>* unmappable) {
    static Cp932Codes codes;
    bytes->clear();
    // No character has more bytes in code page 932 than in UTF-8.
    bytes->reserve(length);
    bool whole = true;
    for (std::size_t at = 0; at < length;) {
        char32_t c;
        bool valid;
        const std::size_t taken = ReadUtf8(utf8 + at, length - at, &c, &valid);
        c = WindowsForm(c);
        // Code page 932 has no character beyond the first plane and none
        // for a byte that is not UTF-8.
        if (!valid || c > 0xFFFF || !codes.Append(static_cast<char16_t>(c), bytes)) {
            if (unmappable) unmappable->push_back({at, c});
            whole = false;
        }
        at += taken;
    }
    return whole;
}

}  // namespace text

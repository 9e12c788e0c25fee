#include "text/cp932.h"

#include <unordered_map>

#include "text/cp932_backend.h"
#include "text/unicode.h"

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

// The IBM extension (lead bytes 0xFA-0xFC) repeats most of the NEC-selected
// rows (0xED-0xEE). Windows writes such a character with its IBM code, as
// glibc does; Wine writes the NEC-selected one. The codes are taken from the
// platform's own decoding, once.
const std::unordered_map<char16_t, std::string>& IbmExtensionCodes() {
    static const std::unordered_map<char16_t, std::string> codes = [] {
        std::unordered_map<char16_t, std::string> found;
        std::u16string text;
        for (int lead = 0xFA; lead <= 0xFC; ++lead) {
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                const char code[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                if (IsCp932TrailByte(static_cast<unsigned char>(trail)) &&
                    Cp932ToUtf16(code, 2, &text) && text.size() == 1) {
                    found.emplace(text[0], std::string(code, 2));
                }
            }
        }
        return found;
    }();
    return codes;
}

bool IsNecSelectedLeadByte(unsigned char c) { return c == 0xED || c == 0xEE; }

// Writes the bytes in place: a text is mostly characters of two or three
// bytes, and one call per byte would cost more than the conversion itself.
void AppendUtf16AsUtf8(const std::u16string& text, std::string* utf8) {
    std::size_t at = utf8->size();
    utf8->resize(at + 3 * text.size());  // a unit gives at most 3 bytes, a pair 4
    char* out = &(*utf8)[0];
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t unit = text[i];
        if (unit < 0x80) {
            out[at++] = static_cast<char>(unit);
        } else if (unit < 0x800) {
            out[at++] = static_cast<char>(0xC0 | (unit >> 6));
            out[at++] = static_cast<char>(0x80 | (unit & 0x3F));
        } else if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                   text[i + 1] <= 0xDFFF) {
            unit = 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
            out[at++] = static_cast<char>(0xF0 | (unit >> 18));
            out[at++] = static_cast<char>(0x80 | ((unit >> 12) & 0x3F));
            out[at++] = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            out[at++] = static_cast<char>(0x80 | (unit & 0x3F));
        } else {
            out[at++] = static_cast<char>(0xE0 | (unit >> 12));
            out[at++] = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            out[at++] = static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
    utf8->resize(at);
}

bool HasBadCharacter(const char* bytes, std::size_t length) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
    for (std::size_t at = 0; at < length;) {
        const std::size_t taken = Cp932CharacterLength(p + at, length - at);
        if (taken == 1 && !IsCp932SingleByteCharacter(p[at])) return true;
        at += taken;
    }
    return false;
}

// A whole run is converted at once; only a run that fails is halved, down to
// the one character that fails, so a long text with one fault costs a few
// dozen conversions rather than one per character.
class Cp932Decoder {
public:
    Cp932Decoder(const char* bytes, std::size_t length,
                 std::vector<std::size_t>* badOffsets)
        : bytes_(bytes), badOffsets_(badOffsets) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
        starts_.reserve(length + 1);
        badBefore_.reserve(length + 1);
        badBefore_.push_back(0);
        for (std::size_t at = 0; at < length;) {
            std::size_t taken = Cp932CharacterLength(p + at, length - at);
            bool bad = taken == 1 && !IsCp932SingleByteCharacter(p[at]);
            starts_.push_back(at);
            badBefore_.push_back(badBefore_.back() + (bad ? 1 : 0));
            at += taken;
        }
        starts_.push_back(length);
    }

    void Decode(std::size_t first, std::size_t last, std::string* utf8) {
        std::size_t from = starts_[first], to = starts_[last];
        bool anyBad = badBefore_[last] != badBefore_[first];
        if (!anyBad && Cp932ToUtf16(bytes_ + from, to - from, &text_)) {
            AppendUtf16AsUtf8(text_, utf8);
        } else if (last - first == 1) {
            AppendUtf8(REPLACEMENT_CHARACTER, utf8);
            if (badOffsets_) badOffsets_->push_back(from);
        } else {
            std::size_t middle = first + (last - first) / 2;
            Decode(first, middle, utf8);
            Decode(middle, last, utf8);
        }
    }

    std::size_t Count() const { return starts_.size() - 1; }

private:
    const char* bytes_;
    std::vector<std::size_t>* badOffsets_;
    std::vector<std::size_t> starts_;     // of every character, and the end
    std::vector<std::size_t> badBefore_;  // bad characters before each one
    std::u16string text_;
};

class Cp932Encoder {
public:
    Cp932Encoder(const char* utf8, std::size_t length,
                 std::vector<Cp932Unmappable>* unmappable)
        : unmappable_(unmappable) {
        lackingBefore_.push_back(0);
        for (std::size_t at = 0; at < length;) {
            char32_t c;
            bool valid;
            std::size_t taken = ReadUtf8(utf8 + at, length - at, &c, &valid);
            c = WindowsForm(c);
            // Code page 932 has no character beyond the first plane and
            // none for a byte that is not UTF-8.
            bool lacking = !valid || c > 0xFFFF;
            offsets_.push_back(at);
            codePoints_.push_back(c);
            text_.push_back(lacking ? u'?' : static_cast<char16_t>(c));
            lackingBefore_.push_back(lackingBefore_.back() + (lacking ? 1 : 0));
            at += taken;
        }
    }

    bool Encode(std::size_t first, std::size_t last, std::string* bytes) {
        bool anyLacking = lackingBefore_[last] != lackingBefore_[first];
        if (!anyLacking && Utf16ToCp932(text_.data() + first, last - first, &run_) &&
            AppendWindowsCodes(first, bytes)) {
            return true;
        }
        if (last - first == 1) {
            if (unmappable_) unmappable_->push_back({offsets_[first], codePoints_[first]});
            return false;
        }
        std::size_t middle = first + (last - first) / 2;
        bool firstHalf = Encode(first, middle, bytes);
        bool secondHalf = Encode(middle, last, bytes);
        return firstHalf && secondHalf;
    }

    std::size_t Count() const { return codePoints_.size(); }

private:
    // Appends run_, the codes of the characters from first on, one code each,
    // as Windows writes them; false when one is no character of its own.
    bool AppendWindowsCodes(std::size_t first, std::string* bytes) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(run_.data());
        std::size_t keep = bytes->size();
        for (std::size_t at = 0, i = first; at < run_.size(); ++i) {
            std::size_t taken = Cp932CharacterLength(p + at, run_.size() - at);
            if (taken == 1 && !IsCp932SingleByteCharacter(p[at])) {
                bytes->resize(keep);
                return false;
            }
            auto ibm = IsNecSelectedLeadByte(p[at]) ? IbmExtensionCodes().find(text_[i])
                                                    : IbmExtensionCodes().end();
            if (ibm != IbmExtensionCodes().end()) {
                bytes->append(ibm->second);
            } else {
                bytes->append(run_, at, taken);
            }
            at += taken;
        }
        return true;
    }

    std::vector<Cp932Unmappable>* unmappable_;
    std::vector<std::size_t> offsets_;
    std::vector<char32_t> codePoints_;
    std::u16string text_;
    std::vector<std::size_t> lackingBefore_;  // lacking characters before each
    std::string run_;
};

}  // namespace

std::string DecodeCp932(const char* bytes, std::size_t length,
                        std::vector<std::size_t>* badOffsets) {
    std::string utf8;
    utf8.reserve(length + length / 2);
    // Nearly every text is whole: it takes one conversion and no tables.
    std::u16string text;
    if (!HasBadCharacter(bytes, length) && Cp932ToUtf16(bytes, length, &text)) {
        AppendUtf16AsUtf8(text, &utf8);
        return utf8;
    }
    Cp932Decoder decoder(bytes, length, badOffsets);
    if (decoder.Count() > 0) decoder.Decode(0, decoder.Count(), &utf8);
    return utf8;
}

bool EncodeCp932(const char* utf8, std::size_t length, std::string* bytes,
                 std::vector<Cp932Unmappable>* unmappable) {
    bytes->clear();
    Cp932Encoder encoder(utf8, length, unmappable);
    return encoder.Count() == 0 || encoder.Encode(0, encoder.Count(), bytes);
}

// The checker's look at the file's encoding, whole: UTF-8, UTF-16 and byte
// marks, bytes that are not Shift-JIS and zero bytes; and the full-width
// forms of the marks and digits that a header line needs.
#include <cstring>

#include "check/checker_state.h"
#include "cli/bank_text.h"
#include "text/cp932.h"
#include "text/unicode.h"

namespace check {

using namespace bank;
using namespace cli;
using namespace text;

namespace {

std::string HexBytes(const char* bytes, std::size_t count) {
    std::string hex;
    for (std::size_t i = 0; i < count; ++i) hex += (i ? " " : "") + ByteName(static_cast<unsigned char>(bytes[i]));
    return hex;
}

// Most lines of a bank are ASCII, or empty: nothing to decode.
bool IsAscii(const char* bytes, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i)
        if (static_cast<unsigned char>(bytes[i]) >= 0x80) return false;
    return true;
}

// The full-width forms of the marks and digits that a header line needs:
// U+FF03 "＃", U+FF04 "＄", U+FF10 to U+FF19 "０" to "９". A bank is meant to
// be code page 932, but a first one is often UTF-8, so both are looked for.
char32_t FullWidthCharacterAt(const char* bytes, std::size_t left, std::size_t* width) {
    if (left >= 2) {
        std::string character = DecodeCp932(bytes, 2, nullptr);
        char32_t codePoint;
        bool valid;
        if (ReadUtf8(character.data(), character.size(), &codePoint, &valid) == character.size() && valid &&
            codePoint >= 0xFF01 && codePoint <= 0xFF5E) {
            *width = 2;
            return codePoint;
        }
    }
    char32_t codePoint;
    bool valid;
    std::size_t length = ReadUtf8(bytes, left, &codePoint, &valid);
    if (valid && length == 3 && codePoint >= 0xFF01 && codePoint <= 0xFF5E) {
        *width = 3;
        return codePoint;
    }
    return 0;
}

}  // namespace

void BankChecker::State::CheckEncoding(const WalkedLine& line) {
    const void* zeroByte = std::memchr(line.bytes, '\0', line.length);
    const std::size_t zero = zeroByte ? static_cast<const char*>(zeroByte) - line.bytes : std::string::npos;
    if (line.number == 1 && line.length >= 3 && std::memcmp(line.bytes, "\xEF\xBB\xBF", 3) == 0)
        byteOrderMark = true;
    // Notepad's "Unicode" and "Unicode big endian" begin with these marks.
    if (line.number == 1 && line.length >= 2 && std::memcmp(line.bytes, "\xFF\xFE", 2) == 0) utf16Mark = "0xFF 0xFE";
    if (line.number == 1 && line.length >= 2 && std::memcmp(line.bytes, "\xFE\xFF", 2) == 0) utf16Mark = "0xFE 0xFF";
    if (zero == std::string::npos && utf8Carry.empty() && shiftJisCarry.empty() &&
        IsAscii(line.bytes, line.length))
        return;
    if (zero != std::string::npos)
        Add(GROUP_ENCODING, NOT_UTF16_FILE, &line, line.number, CharacterColumn(line.bytes, zero), DIAGNOSTIC_WARNING,
            CHECK_ZERO_BYTE, {{"at", std::to_string(zero + 1)}});

    // UTF-8: every byte of the file must fit, a character split by the cut
    // of a long line included.
    if (utf8Valid) {
        std::string bytes = utf8Carry + std::string(line.bytes, line.length);
        utf8Carry.clear();
        for (std::size_t at = 0; at < bytes.size();) {
            char32_t codePoint;
            bool valid;
            std::size_t width = ReadUtf8(bytes.data() + at, bytes.size() - at, &codePoint, &valid);
            if (!valid) {
                if (line.cut && bytes.size() - at < 4) {
                    utf8Carry = bytes.substr(at);
                    break;
                }
                utf8Valid = false;
                break;
            }
            if (codePoint >= 0x80 && firstNonAsciiLine == 0) firstNonAsciiLine = line.number;
            at += width;
        }
    }

    // Shift-JIS: one finding a line is enough to find it. A byte-order mark
    // has a finding of its own.
    const std::size_t skipped = line.number == 1 && byteOrderMark ? 3 : 0;
    std::string bytes = shiftJisCarry + std::string(line.bytes + skipped, line.length - skipped);
    const std::size_t carried = shiftJisCarry.size();
    shiftJisCarry.clear();
    std::vector<std::size_t> bad;
    FindBadCp932(bytes.data(), bytes.size(), &bad);
    for (std::size_t offset : bad) {
        const unsigned char c = static_cast<unsigned char>(bytes[offset]);
        const bool lead = IsCp932LeadByte(c);
        if (lead && offset + 1 == bytes.size() && line.cut) {
            shiftJisCarry = bytes.substr(offset);
            break;
        }
        const std::size_t at = (offset >= carried ? offset - carried : 0) + skipped;
        const std::string columnAt = std::to_string(at + 1);
        if (lead && offset + 1 == bytes.size())
            Add(GROUP_ENCODING, SHIFT_JIS_FILE, &line, line.number, CharacterColumn(line.bytes, at),
                DIAGNOSTIC_WARNING, CHECK_NOT_SHIFT_JIS_AT_END,
                {{"at", columnAt}, {"bytes", HexBytes(&bytes[offset], 1)}});
        else
            Add(GROUP_ENCODING, SHIFT_JIS_FILE, &line, line.number, CharacterColumn(line.bytes, at),
                DIAGNOSTIC_WARNING, CHECK_NOT_SHIFT_JIS,
                {{"at", columnAt}, {"bytes", HexBytes(&bytes[offset], lead && offset + 1 < bytes.size() ? 2 : 1)}});
        break;
    }
}

void BankChecker::State::CheckFullWidthMark(const WalkedLine& line) {
    if (line.isHeader || line.length < 2 || static_cast<unsigned char>(line.bytes[0]) < 0x80) return;
    std::size_t width;
    const char32_t mark = FullWidthCharacterAt(line.bytes, line.length, &width);
    const char* ascii = mark == 0xFF03 ? "#" : mark == 0xFF04 ? "$" : nullptr;
    if (!ascii) return;
    // A header meant with the wrong mark goes on with its number and a comma,
    // as "＃3,4,1" or "＃３，４，１"; a text such as "＄5 の商品" or "＃ 補足"
    // is just text.
    std::size_t at = width;
    auto skipBlanks = [&] {
        while (at < line.length && IsBankSpace(static_cast<unsigned char>(line.bytes[at]))) ++at;
    };
    auto fullWidthAt = [&](std::size_t* wide) {
        return at < line.length ? FullWidthCharacterAt(line.bytes + at, line.length - at, wide) : 0;
    };
    skipBlanks();
    const std::size_t numberAt = at;
    for (std::size_t wide = 0;;) {
        if (at < line.length && IsBankDigit(static_cast<unsigned char>(line.bytes[at])))
            ++at;
        else if (const char32_t digit = fullWidthAt(&wide); digit >= 0xFF10 && digit <= 0xFF19)
            at += wide;
        else
            break;
    }
    if (at == numberAt) return;
    skipBlanks();
    std::size_t wide = 0;
    if (!(at < line.length && line.bytes[at] == FIELD_SEPARATOR) && fullWidthAt(&wide) != 0xFF0C) return;
    Add(GROUP_ENCODING, ALWAYS, &line, line.number, 1, DIAGNOSTIC_WARNING, CHECK_FULL_WIDTH_MARK,
        {{"written", width == 3 ? QuoteUtf8Text(line.bytes, width) : QuoteBankText(line.bytes, width)},
         {"ascii", ascii}});
}

void BankChecker::State::CheckFullWidthDigits(const WalkedLine& line, std::size_t column) {
    const HeaderLineDescription& header = line.header;
    if (header.stop != HEADER_STOP_NO_DIGITS) return;
    std::string ascii;
    std::size_t at = header.stopAt, width = 0;
    for (char32_t digit; (digit = FullWidthCharacterAt(line.bytes + at, line.length - at, &width)) >= 0xFF10 &&
                         digit <= 0xFF19;
         at += width)
        ascii += static_cast<char>('0' + (digit - 0xFF10));
    if (ascii.empty()) return;
    const char* written = line.bytes + header.stopAt;
    const std::size_t length = at - header.stopAt;
    Add(GROUP_RECORD, ALWAYS, &line, line.number, column, DIAGNOSTIC_WARNING, CHECK_FULL_WIDTH_DIGITS,
        {{"field", Field(header.fieldsRead)},
         {"written", width == 3 ? QuoteUtf8Text(written, length) : QuoteBankText(written, length)},
         {"ascii", ascii}},
        line.number);
}

}  // namespace check

/*
 * Makes bank bytes, UTF-8 text and finished messages fit to print, and turns byte offsets into
 * character positions. Bank bytes are stepped through as code page 932, so that the second byte of
 * a character is not taken for one of its own. On Windows quoted text stays in that code page;
 * elsewhere it becomes UTF-8.
 */
#include "cli/bank_text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bank/bank_file.h"
#include "text/cp932.h"

namespace cli {

using namespace text;

namespace {

std::string Escape(unsigned char c) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\x%02X", c);
    return escape;
}

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

}  // namespace

std::string ByteName(unsigned char byte) {
    char name[8];
    std::snprintf(name, sizeof name, "0x%02X", byte);
    return name;
}

std::string QuoteBankText(const char* bytes, std::size_t length) {
    std::vector<std::size_t> bad;
    FindBadCp932(bytes, length, &bad);
    std::string quoted = "'";
    for (std::size_t at = 0; at < length;) {
        const unsigned char c = static_cast<unsigned char>(bytes[at]);
        std::size_t width = IsCp932LeadByte(c) && at + 1 < length ? 2 : 1;
        // A bad byte is taken alone, so the byte after it is judged by itself. The search needs
        // the offsets in rising order.
        if (std::binary_search(bad.begin(), bad.end(), at)) width = 1;
        // Only single bytes are escaped: in 83 5C the second byte equals a backslash but belongs
        // to one character.
        if (width == 1 && (IsControl(c) || std::binary_search(bad.begin(), bad.end(), at) ||
                           c == '\\' || c == '\'')) {
            quoted += c == '\\' || c == '\'' ? std::string("\\") + static_cast<char>(c) : Escape(c);
        } else {
#ifdef _WIN32
            quoted.append(bytes + at, width);
#else
            quoted += DecodeCp932(bytes + at, width, nullptr);
#endif
        }
        at += width;
    }
    return quoted + "'";
}

std::string EscapeControls(const std::string& message) {
    std::string shown;
    shown.reserve(message.size());
    for (std::size_t at = 0; at < message.size(); ++at) {
        const unsigned char c = static_cast<unsigned char>(message[at]);
#ifndef _WIN32
        // On the host the message is UTF-8, where C2 80-9F is a C1 control;
        // in code page 932 the bytes 0x80-0x9F only lead double-byte characters.
        const unsigned char next = at + 1 < message.size() ? static_cast<unsigned char>(message[at + 1]) : 0;
        if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {
            shown += Escape(c) + Escape(next);
            ++at;
            continue;
        }
#endif
        // Line ends are escaped too, so a message stays on one line.
        if (IsControl(c)) {
            shown += Escape(c);
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

std::string QuoteUtf8Text(const char* bytes, std::size_t length) {
#ifdef _WIN32
    std::string local;
    EncodeCp932(bytes, length, &local, nullptr);
    return QuoteBankText(local.data(), local.size());
#else
    return "'" + std::string(bytes, length) + "'";
#endif
}

std::string ProgramTextToUtf8(const char* text) {
#ifdef _WIN32
    return text::DecodeCp932(text, std::strlen(text), nullptr);
#else
    return text;
#endif
}

std::string ConsoleText(const std::string& utf8) {
    std::string bytes;
    std::vector<Cp932Unmappable> lacking;
    if (EncodeCp932(utf8.data(), utf8.size(), &bytes, &lacking)) {
#ifdef _WIN32
        return bytes;
#else
        return utf8;
#endif
    }
    std::string shown;
    std::size_t at = 0;
    // Each character that code page 932 lacks becomes its code, such as U+00E9, and its UTF-8
    // continuation bytes are skipped.
    for (const Cp932Unmappable& missing : lacking) {
        shown += utf8.substr(at, missing.offset - at);
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(missing.codePoint));
        shown += code;
        at = missing.offset + 1;
        while (at < utf8.size() && (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80) ++at;
    }
    shown += utf8.substr(at);
    // The codes put in are plain ASCII, so the second pass can encode them.
    return ConsoleText(shown);
}

// Columns start at 1. For 82 A0 41, offset 2 gives column 2 and offset 3 gives column 3. A lead
// byte right before the offset counts as one character, so no step goes past it.
std::size_t CharacterColumn(const char* line, std::size_t offset) {
    std::size_t column = 1;
    for (std::size_t at = 0; at < offset; ++column)
        at += IsCp932LeadByte(static_cast<unsigned char>(line[at])) && at + 1 < offset ? 2 : 1;
    return column;
}

std::size_t CharacterCount(const char* bytes, std::size_t length) { return CharacterColumn(bytes, length) - 1; }

}  // namespace cli

/*
 * Writes UTF-8 text as CP932 with as little loss as it can. The text is tried as it stands, then
 * with its combining marks composed, and only then are the characters still lacking replaced by a
 * close form from a table or by the caller's mark.
 */
#include "text/close_letters.h"

#include <algorithm>
#include <vector>

#include "text/cp932.h"
#include "text/unicode.h"

namespace text {

// The binary search needs CLOSE_LETTERS sorted by character.
const CloseLetter* FindCloseLetter(char32_t character) {
    const CloseLetter* end = CLOSE_LETTERS + CLOSE_LETTER_COUNT;
    const CloseLetter* found = std::lower_bound(
        CLOSE_LETTERS, end, character, [](const CloseLetter& entry, char32_t c) { return entry.character < c; });
    return found != end && found->character == character ? found : nullptr;
}

std::string ComposeMarks(const std::string& utf8) {
    std::string composed;
    char32_t last = 0;
    std::size_t lastAt = 0;
    const Composition* end = COMPOSITIONS + COMPOSITION_COUNT;
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t c;
        bool valid;
        const std::size_t length = ReadUtf8(utf8.data() + at, utf8.size() - at, &c, &valid);
        const Composition* found = std::lower_bound(
            COMPOSITIONS, end, Composition{last, c, 0}, [](const Composition& a, const Composition& b) {
                return a.first != b.first ? a.first < b.first : a.second < b.second;
            });
        // The composed character becomes the new last one, still at lastAt, so a further mark can
        // join it as well.
        if (valid && last && found != end && found->first == last && found->second == c) {
            composed.erase(lastAt);
            AppendUtf8(found->composed, &composed);
            last = found->composed;
        } else {
            lastAt = composed.size();
            composed.append(utf8, at, length);
            // Invalid bytes are copied as they are, and the 0 keeps a mark after them from
            // composing.
            last = valid ? c : 0;
        }
        at += length;
    }
    return composed;
}

CloseEncoding EncodeCp932Closely(const std::string& utf8, const char* mark, std::string* bytes) {
    CloseEncoding written;
    if (EncodeCp932(utf8.data(), utf8.size(), bytes, nullptr)) return written;
    const std::string composed = ComposeMarks(utf8);
    std::vector<Cp932Unmappable> lacking;
    if (EncodeCp932(composed.data(), composed.size(), bytes, &lacking)) return written;
    std::string closer;
    std::size_t from = 0;
    // The offsets point into composed, not utf8, and have to ascend for the text between them to
    // be copied once.
    for (const Cp932Unmappable& missing : lacking) {
        closer.append(composed, from, missing.offset - from);
        char32_t c;
        bool valid;
        from = missing.offset +
               ReadUtf8(composed.data() + missing.offset, composed.size() - missing.offset, &c, &valid);
        const CloseLetter* close = valid ? FindCloseLetter(missing.codePoint) : nullptr;
        // An entry of kind CLOSE_NONE counts as having no form and gets the mark.
        const bool hasForm = close && close->kind != CLOSE_NONE;
        closer += hasForm ? close->form : mark;
        ++(hasForm ? written.closeForms : written.marked);
    }
    closer.append(composed, from, std::string::npos);
    EncodeCp932(closer.data(), closer.size(), bytes, nullptr);
    return written;
}

}  // namespace text

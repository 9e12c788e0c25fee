/*
 * Looks characters up by binary search in two sorted tables: one gives a close form, the other
 * joins a character and the mark after it, which the encoder tries first.
 */
#include "exchange/source_text/close_letters.h"

#include <algorithm>

#include "text/unicode.h"

namespace exchange {

const CloseLetter* FindCloseLetter(char32_t character) {
    const CloseLetter* end = CLOSE_LETTERS + CLOSE_LETTER_COUNT;
    const CloseLetter* found = std::lower_bound(
        CLOSE_LETTERS, end, character, [](const CloseLetter& entry, char32_t c) { return entry.character < c; });
    // The search stops at the first entry not below the character, which may be a larger one.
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
        const std::size_t length = text::ReadUtf8(utf8.data() + at, utf8.size() - at, &c, &valid);
        const Composition* found = std::lower_bound(
            COMPOSITIONS, end, Composition{last, c, 0}, [](const Composition& a, const Composition& b) {
                return a.first != b.first ? a.first < b.first : a.second < b.second;
            });
        if (valid && last && found != end && found->first == last && found->second == c) {
            // The last character is always the tail: for "xe" and U+0301, lastAt is 1, so "x"
            // stays and é follows. lastAt still holds for a further mark.
            composed.erase(lastAt);
            text::AppendUtf8(found->composed, &composed);
            last = found->composed;
        } else {
            lastAt = composed.size();
            composed.append(utf8, at, length);
            // Nothing composes across an unreadable byte, which is copied unchanged.
            last = valid ? c : 0;
        }
        at += length;
    }
    return composed;
}

}  // namespace exchange

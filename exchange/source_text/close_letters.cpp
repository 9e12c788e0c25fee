#include "exchange/source_text/close_letters.h"

#include <algorithm>

namespace exchange {

const CloseLetter* FindCloseLetter(char32_t character) {
    const CloseLetter* end = CLOSE_LETTERS + CLOSE_LETTER_COUNT;
    const CloseLetter* found = std::lower_bound(
        CLOSE_LETTERS, end, character, [](const CloseLetter& entry, char32_t c) { return entry.character < c; });
    return found != end && found->character == character ? found : nullptr;
}

}  // namespace exchange

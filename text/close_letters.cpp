#include "text/close_letters.h"

#include <algorithm>
#include <vector>

#include "text/cp932.h"
#include "text/unicode.h"

namespace text {

const CloseLetter* FindCloseLetter(char32_t character) {
    const CloseLetter* end = CLOSE_LETTERS + CLOSE_LETTER_COUNT;
    const CloseLetter* found = std::lower_bound(
        CLOSE_LETTERS, end, character, [](const CloseLetter& entry, char32_t c) { return entry.character < c; });
    return found != end && found->character == character ? found : nullptr;
}

CloseEncoding EncodeCp932Closely(const std::string& utf8, const char* mark, std::string* bytes) {
    CloseEncoding written;
    std::vector<Cp932Unmappable> lacking;
    if (EncodeCp932(utf8.data(), utf8.size(), bytes, &lacking)) return written;
    std::string closer;
    std::size_t from = 0;
    for (const Cp932Unmappable& missing : lacking) {
        closer.append(utf8, from, missing.offset - from);
        char32_t c;
        bool valid;
        from = missing.offset + ReadUtf8(utf8.data() + missing.offset, utf8.size() - missing.offset, &c, &valid);
        const CloseLetter* close = valid ? FindCloseLetter(missing.codePoint) : nullptr;
        closer += close ? close->form : mark;
        ++(close ? written.closeForms : written.marked);
    }
    closer.append(utf8, from, std::string::npos);
    EncodeCp932(closer.data(), closer.size(), bytes, nullptr);
    return written;
}

}  // namespace text

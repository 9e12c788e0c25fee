/*
 * Folds a UTF-8 text so that names which differ only in width, case or form come out as equal
 * bytes. Text with a byte outside ASCII is decoded one code point at a time, each replaced through
 * the sorted fold table and joined to the kana before it where it is a voiced mark, then encoded
 * again.
 */
#include "exchange/source_text/name_fold.h"

#include <algorithm>
#include <vector>

#include "exchange/source_text/name_fold_table.h"
#include "text/unicode.h"

namespace exchange {

namespace {

// The binary search relies on the table's order by code point. A code point without an entry
// stands for itself; an entry may give several code points, which are decoded from its UTF-8.
void AppendFolded(char32_t codePoint, std::vector<char32_t>* folded) {
    const NameFold* end = NAME_FOLDS + NAME_FOLD_COUNT;
    const NameFold* fold = std::lower_bound(NAME_FOLDS, end, codePoint,
                                            [](const NameFold& f, char32_t c) { return f.codePoint < c; });
    if (fold == end || fold->codePoint != codePoint) {
        folded->push_back(codePoint);
        return;
    }
    const std::string utf8 = fold->folded;
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t c;
        bool valid;
        at += text::ReadUtf8(utf8.data() + at, utf8.size() - at, &c, &valid);
        folded->push_back(c);
    }
}

// Joins a voiced sound mark to the kana before it, as NFKC's composition does.
void JoinVoicedMark(std::vector<char32_t>* folded) {
    if (folded->size() < 2) return;
    const char32_t mark = folded->back(), kana = (*folded)[folded->size() - 2];
    for (std::size_t i = 0; i < VOICED_KANA_COUNT; ++i) {
        if (VOICED_KANA[i].kana == kana && VOICED_KANA[i].mark == mark) {
            folded->pop_back();
            folded->back() = VOICED_KANA[i].joined;
            return;
        }
    }
}

}  // namespace

std::string FoldName(const std::string& utf8) {
    // ASCII, the most of what is folded, only needs its capitals made small.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::string small = utf8;
        for (char& c : small) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        return small;
    }
    std::vector<char32_t> folded;
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t c;
        bool valid;
        at += text::ReadUtf8(utf8.data() + at, utf8.size() - at, &c, &valid);
        const std::size_t before = folded.size();
        AppendFolded(c, &folded);
        // Joining has to follow the folding: half-width U+FF76 and U+FF9E fold one by one to
        // U+30AB and U+3099, and only then match the pair that makes U+30AC. A fold that appended
        // nothing brings no new mark to join.
        if (folded.size() > before) JoinVoicedMark(&folded);
    }
    std::string out;
    for (char32_t c : folded) text::AppendUtf8(c, &out);
    return out;
}

}  // namespace exchange

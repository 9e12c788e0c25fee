#pragma once
// The table that the build writes from Unicode's data (see
// cmake/make-name-fold-table.py), in the order of the code points.
#include <cstddef>

namespace exchange {

struct NameFold {
    char32_t codePoint;
    const char* folded;  // UTF-8
};
extern const NameFold NAME_FOLDS[];
extern const std::size_t NAME_FOLD_COUNT;

// A kana and a voiced sound mark (U+3099 or U+309A) that make one character.
struct VoicedKana {
    char32_t kana;
    char32_t mark;
    char32_t joined;
};
extern const VoicedKana VOICED_KANA[];
extern const std::size_t VOICED_KANA_COUNT;

}  // namespace exchange

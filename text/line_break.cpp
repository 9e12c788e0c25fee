/*
 * Finds a character's line break class by binary search over the sorted ranges.
 */
#include "text/line_break.h"

#include <algorithm>

namespace text {

LineBreakClass LineBreakClassOf(char32_t character) {
    const LineBreakRange* end = LINE_BREAK_RANGES + LINE_BREAK_RANGE_COUNT;
    const LineBreakRange* range = std::upper_bound(
        LINE_BREAK_RANGES, end, character, [](char32_t c, const LineBreakRange& r) { return c < r.first; });
    if (range == LINE_BREAK_RANGES) return LINE_BREAK_AL;
    // The range before the first one that starts later is the only one that can hold the
    // character.
    --range;
    return character <= range->last ? range->lineBreak : LINE_BREAK_AL;
}

}  // namespace text

#pragma once
// The line break class of a character, as Unicode's line breaking algorithm
// (UAX #14) names it: Windows breaks the lines of a text control between
// two characters by these classes. The table is the build's, written from
// Unicode's LineBreak.txt (cmake/line-break-classes.cmake).
#include <cstddef>

namespace text {

enum LineBreakClass {
    LINE_BREAK_AL,  // ordinary letters and signs: the class of every character the table does not list
    LINE_BREAK_AI, LINE_BREAK_B2, LINE_BREAK_BA, LINE_BREAK_BB, LINE_BREAK_BK, LINE_BREAK_CB,
    LINE_BREAK_CJ, LINE_BREAK_CL, LINE_BREAK_CM, LINE_BREAK_CP, LINE_BREAK_CR, LINE_BREAK_EB,
    LINE_BREAK_EM, LINE_BREAK_EX, LINE_BREAK_GL, LINE_BREAK_H2, LINE_BREAK_H3, LINE_BREAK_HL,
    LINE_BREAK_HY, LINE_BREAK_ID, LINE_BREAK_IN, LINE_BREAK_IS, LINE_BREAK_JL, LINE_BREAK_JT,
    LINE_BREAK_JV, LINE_BREAK_LF, LINE_BREAK_NL, LINE_BREAK_NS, LINE_BREAK_NU, LINE_BREAK_OP,
    LINE_BREAK_PO, LINE_BREAK_PR, LINE_BREAK_QU, LINE_BREAK_RI, LINE_BREAK_SA, LINE_BREAK_SG,
    LINE_BREAK_SP, LINE_BREAK_SY, LINE_BREAK_WJ, LINE_BREAK_XX, LINE_BREAK_ZW, LINE_BREAK_ZWJ,
};

struct LineBreakRange {
    char32_t first, last;
    LineBreakClass lineBreak;
};

// The ranges of the Basic Multilingual Plane whose class is not AL, in order.
extern const LineBreakRange LINE_BREAK_RANGES[];
extern const std::size_t LINE_BREAK_RANGE_COUNT;

LineBreakClass LineBreakClassOf(char32_t character);

}  // namespace text

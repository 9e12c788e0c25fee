#pragma once
// The question box (QuestionText): a static text control with a one-pixel
// border, in the system font of a Japanese Windows, that breaks its text
// into lines at its line breaks and, where a line is full, at the last place
// between two characters where Windows may break one, and shows the lines
// that fit its height whole. Its size and the font's cells live here, and
// the window is made with them; a test under Wine holds what this works out
// against what the real box shows.
#include <cstddef>
#include <string>
#include <vector>

namespace bank {

// Where the box stands in the main window's client area, in pixels.
const int QUESTION_BOX_X = 35;
const int QUESTION_BOX_Y = 0;
const int QUESTION_BOX_WIDTH = 685;
const int QUESTION_BOX_HEIGHT = 95;
const int QUESTION_BOX_BORDER = 1;  // WS_BORDER, on each side

// The system font of a Japanese Windows, which a control without a font of
// its own shows (Wine's stands in with IPAGothic at the same cells): every
// single-byte character of code page 932 is a half-width cell, every
// double-byte one a full-width cell, and a tab goes on to the next stop of
// eight half-width cells.
const int SYSTEM_FONT_LINE_HEIGHT = 18;
const int SYSTEM_FONT_HALF_WIDTH = 8;
const int SYSTEM_FONT_FULL_WIDTH = 16;
const int SYSTEM_FONT_TAB_WIDTH = 8 * SYSTEM_FONT_HALF_WIDTH;

const int QUESTION_BOX_TEXT_WIDTH = QUESTION_BOX_WIDTH - 2 * QUESTION_BOX_BORDER;
const int QUESTION_BOX_TEXT_HEIGHT = QUESTION_BOX_HEIGHT - 2 * QUESTION_BOX_BORDER;
// The lines the box shows whole, the label line with the number included:
// the next one shows only its top.
const int QUESTION_BOX_LINES = QUESTION_BOX_TEXT_HEIGHT / SYSTEM_FONT_LINE_HEIGHT;

// One line of the box: bytes of the text it was given, its line break not
// included.
struct BoxLine {
    std::size_t begin, end;
    int width;  // in pixels, from the box's left edge to the end of its last character
};

// The lines of a text (code page 932, as the drill composes the question
// area: ComposeQuestionText) as the box breaks it.
std::vector<BoxLine> BreakIntoBoxLines(const std::string& text);

struct BoxFit {
    int linesNeeded;  // up to the last line that shows anything but blanks
    // The byte of the text where the first line the box does not show whole
    // begins: the rest is hidden. The text's size when every line shows.
    std::size_t hiddenFrom;
    bool Fits() const { return linesNeeded <= QUESTION_BOX_LINES; }
};

BoxFit FitQuestionBox(const std::string& text);

// The first characters that the box hides, as a warning names the place:
// at most ten, and none past a line break.
std::string HiddenTextStart(const std::string& text, const BoxFit& fit);

}  // namespace bank

#pragma once
// Question texts with what the question box shows of them, worked out by
// hand: the box is 683 by 93 pixels inside, so a line holds 42 full-width
// cells of 16 pixels or 85 half-width ones of 8, and five lines of 18
// pixels show whole, the number's line and four of the text. A line breaks
// at the last place before the first character that does not fit where a
// break may come: not before "。" or a wide blank, not after "「", not
// inside a word of letters but after "/". A tab goes on to the next stop of
// eight half-width cells (64 pixels), so ten tabs reach 640 and leave room
// for five half-width letters; it is no place to break, and a line breaks
// only between its last tab and the character that overflows. The texts are
// code page 932 bytes.
#include <cstddef>
#include <string>
#include <vector>

struct BoxCase {
    const char* name;
    std::string text;  // the question text line, without its line feed
    int linesNeeded;   // the number's line included
    // The characters of the text before the first that the box hides; -1
    // when it shows the whole text.
    int hiddenAfterCharacters;
};

inline std::string Repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

inline std::vector<BoxCase> BoxCases() {
    const std::string a = "\x82\xA0", fullStop = "\x81\x42", openingBracket = "\x81\x75", wideSpace = "\x81\x40";
    const std::string halfWidthA = "\xB1";
    const std::string lines[] = {"\x88\xEA\x8D\x73\x96\xDA", "\x93\xF1\x8D\x73\x96\xDA", "\x8E\x4F\x8D\x73\x96\xDA",
                                 "\x8E\x6C\x8D\x73\x96\xDA", "\x8C\xDC\x8D\x73\x96\xDA"};  // 一行目 to 五行目
    return {
        {"a short text", "\x92\x5A\x82\xA2\x96\xE2\x91\xE8\x95\xB6\x81\x42", 2, -1},
        {"42 full-width characters fill one line", Repeated(a, 42), 2, -1},
        {"the 43rd goes on the next line", Repeated(a, 43), 3, -1},
        {"a full stop never begins a line: the character before it goes along", Repeated(a, 42) + fullStop, 3,
         -1},
        {"an opening bracket never ends a line", Repeated(a, 41) + openingBracket + a, 3, -1},
        {"four full lines fit", Repeated(a, 4 * 42), 5, -1},
        {"one character more is hidden", Repeated(a, 4 * 42 + 1), 6, 4 * 42},
        {"85 half-width characters fill one line", Repeated(halfWidthA, 85), 2, -1},
        {"the 86th half-width one goes on the next line", Repeated(halfWidthA, 86), 3, -1},
        {"words break at their blanks", Repeated("abcd ", 34), 3, -1},
        {"a word without a place to break runs past the edge", Repeated("x", 100) + " end", 3, -1},
        {"a slash is a place to break", "http://example.jp/" + Repeated("x", 100) + " end", 4, -1},
        {"carriage returns break lines", lines[0] + "\r" + lines[1] + "\r" + lines[2] + "\r" + lines[3] + "\r" + lines[4],
         6, 4 * 3 + 4},
        {"ten tabs and a word of five letters fill one line", Repeated("\t", 10) + "xxxxx", 2, -1},
        {"ten tabs and a word of six letters: the word runs past the edge", Repeated("\t", 10) + "xxxxxx", 2, -1},
        {"a word that runs past the edge ends its line before the next tab", Repeated("x", 100) + "\tyy", 3, -1},
        {"after ten tabs, the line breaks at the blank within the overflowing piece", Repeated("\t", 10) + "xxx xxxxxx", 3,
         -1},
        {"a piece that begins past the edge stays on its line", Repeated("w ", 40) + "\t" + Repeated("x", 8), 2, -1},
        {"full-width characters after a tab break where they reach the edge", Repeated(a, 35) + "\t" + Repeated(a, 10), 3,
         -1},
        {"a wide blank never begins a line, and blanks that wrap show nothing",
         Repeated(a, 42) + Repeated(wideSpace, 4 * 42), 3, -1},
    };
}

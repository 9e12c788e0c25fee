#include "bank/question_box.h"

#include "text/cp932.h"
#include "text/line_break.h"
#include "text/unicode.h"

namespace bank {

using namespace text;

namespace {

struct BoxCharacter {
    std::size_t begin, end;  // its bytes
    int width;
    LineBreakClass lineBreak;
    bool isTab;
    bool isBlank;  // a half- or full-width space, which shows nothing
};

const char FULL_WIDTH_SPACE[] = "\x81\x40";

// The class that a break between two characters looks at: those that need
// a context no text of code page 932 gives, or a dictionary, break as
// letters do; a small kana or the prolonged sound mark does not begin a
// line.
LineBreakClass Resolved(LineBreakClass lineBreak) {
    switch (lineBreak) {
    case LINE_BREAK_AI:
    case LINE_BREAK_SG:
    case LINE_BREAK_XX:
    case LINE_BREAK_SA:
    case LINE_BREAK_BK:
    case LINE_BREAK_NL:
        return LINE_BREAK_AL;
    case LINE_BREAK_CJ:
        return LINE_BREAK_NS;
    default:
        return lineBreak;
    }
}

char32_t CodePointOf(const char* bytes, std::size_t length) {
    const unsigned char first = static_cast<unsigned char>(bytes[0]);
    if (length == 1) {
        if (first < 0x80) return first;
        if (first >= 0xA1 && first <= 0xDF) return 0xFF61 + (first - 0xA1);  // half-width katakana
        return 0xFFFD;
    }
    const std::string utf8 = DecodeCp932(bytes, length, nullptr);
    char32_t codePoint = 0xFFFD;
    bool valid;
    ReadUtf8(utf8.data(), utf8.size(), &codePoint, &valid);
    return valid ? codePoint : 0xFFFD;
}

bool Has(LineBreakClass c, std::initializer_list<LineBreakClass> classes) {
    for (LineBreakClass one : classes)
        if (c == one) return true;
    return false;
}

// Whether a line may break before characters[at] (at > 0) of one run of
// characters without a line break: the pair rules of Unicode's line breaking
// algorithm, as Windows's text controls apply them.
bool MayBreakBefore(const std::vector<BoxCharacter>& characters, std::size_t at) {
    const LineBreakClass after = characters[at].lineBreak;
    const LineBreakClass before = characters[at - 1].lineBreak;
    std::size_t last = at - 1;
    while (last > 0 && characters[last].lineBreak == LINE_BREAK_SP) --last;
    const LineBreakClass beforeBlanks = characters[last].lineBreak;  // the last one that is no blank
    if (after == LINE_BREAK_SP || (after == LINE_BREAK_CM && before != LINE_BREAK_SP)) return false;
    if (before == LINE_BREAK_WJ || after == LINE_BREAK_WJ || before == LINE_BREAK_GL) return false;
    if (after == LINE_BREAK_GL && !Has(before, {LINE_BREAK_SP, LINE_BREAK_BA, LINE_BREAK_HY})) return false;
    if (Has(after, {LINE_BREAK_CL, LINE_BREAK_CP, LINE_BREAK_EX, LINE_BREAK_IS, LINE_BREAK_SY})) return false;
    if (beforeBlanks == LINE_BREAK_OP) return false;
    if (beforeBlanks == LINE_BREAK_QU && after == LINE_BREAK_OP) return false;
    if (Has(beforeBlanks, {LINE_BREAK_CL, LINE_BREAK_CP}) && after == LINE_BREAK_NS) return false;
    if (beforeBlanks == LINE_BREAK_B2 && after == LINE_BREAK_B2) return false;
    if (before == LINE_BREAK_SP) return true;
    if (before == LINE_BREAK_QU || after == LINE_BREAK_QU) return false;
    if (before == LINE_BREAK_CB || after == LINE_BREAK_CB) return true;
    if (Has(after, {LINE_BREAK_BA, LINE_BREAK_HY, LINE_BREAK_NS}) || before == LINE_BREAK_BB) return false;
    if (after == LINE_BREAK_IN &&
        Has(before, {LINE_BREAK_AL, LINE_BREAK_HL, LINE_BREAK_ID, LINE_BREAK_IN, LINE_BREAK_NU}))
        return false;
    const bool beforeLetter = Has(before, {LINE_BREAK_AL, LINE_BREAK_HL});
    const bool afterLetter = Has(after, {LINE_BREAK_AL, LINE_BREAK_HL});
    if ((beforeLetter && after == LINE_BREAK_NU) || (before == LINE_BREAK_NU && afterLetter)) return false;
    if (before == LINE_BREAK_PR && after == LINE_BREAK_ID) return false;
    if (before == LINE_BREAK_ID && after == LINE_BREAK_PO) return false;
    if (Has(before, {LINE_BREAK_PR, LINE_BREAK_PO}) && afterLetter) return false;
    if (Has(before, {LINE_BREAK_CL, LINE_BREAK_CP, LINE_BREAK_NU}) && Has(after, {LINE_BREAK_PO, LINE_BREAK_PR}))
        return false;
    if (Has(before, {LINE_BREAK_PO, LINE_BREAK_PR}) && after == LINE_BREAK_OP) return false;
    if (Has(before, {LINE_BREAK_PO, LINE_BREAK_PR, LINE_BREAK_HY, LINE_BREAK_IS, LINE_BREAK_NU, LINE_BREAK_SY}) &&
        after == LINE_BREAK_NU)
        return false;
    if (beforeLetter && afterLetter) return false;
    if (before == LINE_BREAK_IS && afterLetter) return false;
    if (Has(before, {LINE_BREAK_AL, LINE_BREAK_HL, LINE_BREAK_NU}) && after == LINE_BREAK_OP) return false;
    if (before == LINE_BREAK_CP && Has(after, {LINE_BREAK_AL, LINE_BREAK_HL, LINE_BREAK_NU})) return false;
    return true;
}

// The characters of one run between line breaks.
std::vector<BoxCharacter> ReadRun(const std::string& text, std::size_t begin, std::size_t end) {
    std::vector<BoxCharacter> characters;
    for (std::size_t at = begin; at < end;) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        const std::size_t length = IsCp932LeadByte(c) && at + 1 < end ? 2 : 1;
        BoxCharacter character{at, at + length, length == 2 ? SYSTEM_FONT_FULL_WIDTH : SYSTEM_FONT_HALF_WIDTH,
                               Resolved(LineBreakClassOf(CodePointOf(&text[at], length))), c == '\t',
                               c == ' ' || text.compare(at, length, FULL_WIDTH_SPACE) == 0};
        characters.push_back(character);
        at += length;
    }
    return characters;
}

// Where the piece of a run that holds characters[at] ends: at its next tab,
// or at the run's end.
std::size_t PieceEnd(const std::vector<BoxCharacter>& characters, std::size_t at) {
    while (at < characters.size() && !characters[at].isTab) ++at;
    return at;
}

// The lines of one run: each as long as the box is wide, broken at the last
// place before the first character that does not fit where a break may
// come, blanks that do not fit included; a word with no place to break it
// goes on past the edge, and the box cuts it. Windows measures a line in
// pieces between its tabs and breaks it only inside the piece that
// overflows: a tab goes on to its stop, past the edge too, and never breaks
// a line itself; a word that runs on stops at the end of its piece; and a
// piece of which not even the first character fits stays whole on the line.
void BreakRun(const std::string& text, std::size_t begin, std::size_t end, std::vector<BoxLine>* lines) {
    const std::vector<BoxCharacter> characters = ReadRun(text, begin, end);
    const std::size_t count = characters.size();
    std::size_t first = 0;
    do {
        int x = 0;
        std::size_t pieceStart = first, at = first;
        bool pieceTakenWhole = false;
        for (; at < count; ++at) {
            if (characters[at].isTab) {
                x = (x / SYSTEM_FONT_TAB_WIDTH + 1) * SYSTEM_FONT_TAB_WIDTH;
                pieceStart = at + 1;
                pieceTakenWhole = false;
                continue;
            }
            const bool fits = x + characters[at].width <= QUESTION_BOX_TEXT_WIDTH;
            if (!fits && at == pieceStart && at > first) pieceTakenWhole = true;
            if (!fits && !pieceTakenWhole && at > first) break;
            x += characters[at].width;
        }
        std::size_t lineEnd = at;
        if (at < count) {
            while (lineEnd > pieceStart && !MayBreakBefore(characters, lineEnd)) --lineEnd;
            if (lineEnd == pieceStart) {
                // No place to break within the piece: the word runs on.
                const std::size_t pieceEnd = PieceEnd(characters, at);
                lineEnd = at;
                while (lineEnd < pieceEnd && !MayBreakBefore(characters, lineEnd)) ++lineEnd;
            }
        }
        int width = 0, lastInk = 0;
        for (std::size_t i = first; i < lineEnd; ++i) {
            width = characters[i].isTab ? (width / SYSTEM_FONT_TAB_WIDTH + 1) * SYSTEM_FONT_TAB_WIDTH
                                        : width + characters[i].width;
            if (!characters[i].isTab && !characters[i].isBlank) lastInk = width;
        }
        const std::size_t lineBegin = first < count ? characters[first].begin : end;
        lines->push_back({lineBegin, lineEnd < count ? characters[lineEnd].begin : end, lastInk});
        first = lineEnd;
    } while (first < count);
}

const std::size_t HIDDEN_TEXT_QUOTED_CHARACTERS = 10;

}  // namespace

std::vector<BoxLine> BreakIntoBoxLines(const std::string& text) {
    std::vector<BoxLine> lines;
    const std::size_t size = text.find('\0') == std::string::npos ? text.size() : text.find('\0');
    std::size_t begin = 0;
    for (;;) {
        std::size_t end = begin;
        while (end < size && text[end] != '\n' && text[end] != '\r') ++end;
        BreakRun(text, begin, end, &lines);
        if (end >= size) break;
        // A carriage return and a line feed, in either order, are one break.
        std::size_t next = end + 1;
        if (next < size && (text[next] == '\n' || text[next] == '\r') && text[next] != text[end]) ++next;
        if (next >= size) break;
        begin = next;
    }
    return lines;
}

BoxFit FitQuestionBox(const std::string& text) {
    const std::vector<BoxLine> lines = BreakIntoBoxLines(text);
    BoxFit fit{0, text.size()};
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].width > 0) fit.linesNeeded = static_cast<int>(i) + 1;
    if (!fit.Fits()) fit.hiddenFrom = lines[QUESTION_BOX_LINES].begin;
    return fit;
}

std::string HiddenTextStart(const std::string& text, const BoxFit& fit) {
    std::size_t end = fit.hiddenFrom;
    for (std::size_t characters = 0; characters < HIDDEN_TEXT_QUOTED_CHARACTERS && end < text.size() &&
                                     text[end] != '\n' && text[end] != '\r' && text[end] != '\0';
         ++characters)
        end += IsCp932LeadByte(static_cast<unsigned char>(text[end])) && end + 1 < text.size() ? 2 : 1;
    return text.substr(fit.hiddenFrom, end - fit.hiddenFrom);
}

}  // namespace bank

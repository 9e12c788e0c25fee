// The question area of the real main window: the number and the text as
// the drill cuts them, every ampersand as written, and the lines that the
// bank counts, read back pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ids.h"
#include "bank/question_box.h"
#include "drill/drill_state.h"
#include "tests/core/question_box_cases.h"
#include "tests/win32/drill_window.h"

using namespace bank;

namespace {

TEST(ShowQuestion, DealsTheItemsOfTheFirstQuestionAfterSeedOne) {
    DrillWindow w("#1,4,2\nq\nI0,I1\nI2,I3\n", 1);
    w.Press(IDC_NEXT);
    EXPECT_EQ((std::vector<std::string>{"I0", "I2", "I3", "I1"}), w.Rows(IDC_ANSWER_LIST));
    EXPECT_EQ((std::vector<int32_t>{1, 0, 0, 1}),
              std::vector<int32_t>(drill.answerKey, drill.answerKey + 4));
    EXPECT_EQ("問題番号001\nq\n", w.QuestionText());
}

TEST(ShowQuestion, ShowsTheNumberWithThreeDigitsAndCutsTheTextAt1023Bytes) {
    std::string bank;
    for (int n = 1; n <= 12; ++n) bank += "#" + std::to_string(n) + ",1,1\nq" + std::to_string(n) + "\nA\n";
    bank += "#13,1,1\n" + std::string(1022, 'x') + "\nA\n";
    DrillWindow w(bank.c_str(), 5);
    for (int shown = 0; shown < 13; ++shown) {
        w.Press(IDC_NEXT);
        std::string text = w.QuestionText();
        int number = drill.questionOrder[drill.orderCursor - 1];
        char prefix[32];
        wsprintfA(prefix, "問題番号%03d\n", number);
        EXPECT_EQ(0u, text.find(prefix)) << text.substr(0, 20);
        if (number == 13) {
            EXPECT_EQ(1023u, text.size());
        } else {
            EXPECT_EQ(std::string(prefix) + "q" + std::to_string(number) + "\n", text);
        }
    }
}

TEST(ShowQuestion, CutsALongTextBeforeADoubleByteCharacterThatWouldCrossByte1023) {
    // "問題番号001\n" takes 12 bytes, the x 1010 more: "あ" would take bytes
    // 1023 and 1024 of a text that holds 1023.
    const std::string longText = std::string(1010, 'x') + "あ";
    DrillWindow w(("#1,1,1\n" + longText + "\nA\n").c_str(), 1);
    w.Press(IDC_NEXT);
    EXPECT_EQ("問題番号001\n" + std::string(1010, 'x'), w.QuestionText());
}

// Where a control or a drawing shows ink: a pixel darker than mid-grey.
std::vector<bool> InkOf(const DWORD* pixels, int width, int height) {
    std::vector<bool> ink(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < ink.size(); ++i) {
        const DWORD p = pixels[i];
        ink[i] = ((p >> 16) & 0xFF) < 128 && ((p >> 8) & 0xFF) < 128 && (p & 0xFF) < 128;
    }
    return ink;
}

// A white 32-bit drawing surface of the given size; Draw gets its context.
template <typename Draw>
std::vector<bool> InkOfDrawing(int width, int height, Draw draw) {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP surface = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, surface);
    PatBlt(memory, 0, 0, width, height, WHITENESS);
    draw(memory);
    GdiFlush();
    std::vector<bool> ink = InkOf(static_cast<const DWORD*>(bits), width, height);
    SelectObject(memory, previous);
    DeleteObject(surface);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return ink;
}

// A screenshot of the control's inside, its border left out.
std::vector<bool> InkOfControl(HWND control) {
    UpdateWindow(control);
    RECT inside;
    GetClientRect(control, &inside);
    return InkOfDrawing(inside.right, inside.bottom, [&](HDC memory) {
        HDC shown = GetDC(control);
        BitBlt(memory, 0, 0, inside.right, inside.bottom, shown, 0, 0, SRCCOPY);
        ReleaseDC(control, shown);
    });
}

// The text as DrawTextA lays it out in the control's place, with the font
// that a control without one of its own draws in.
std::vector<bool> InkOfDrawnText(HWND control, const char* text, UINT format) {
    RECT inside;
    GetClientRect(control, &inside);
    return InkOfDrawing(inside.right, inside.bottom, [&](HDC memory) {
        SelectObject(memory, GetStockObject(SYSTEM_FONT));
        SetBkMode(memory, TRANSPARENT);
        SetTextColor(memory, RGB(0, 0, 0));
        RECT place = inside;
        DrawTextA(memory, text, -1, &place, format);
    });
}

int CountDifferences(const std::vector<bool>& a, const std::vector<bool>& b) {
    int differences = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) differences += a[i] != b[i];
    return differences;
}

TEST(ShowQuestion, ShowsEveryAmpersandOfTheTextAsWritten) {
    DrillWindow w("#1,1,1\na && b &c\nA\n", 1);
    w.Press(IDC_NEXT);
    const char shownText[] = "問題番号001\na && b &c\n";
    EXPECT_EQ(shownText, w.QuestionText());

    HWND control = GetDlgItem(w.main, IDC_QUESTION_TEXT);
    const std::vector<bool> shown = InkOfControl(control);
    const UINT layout = DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS;
    const std::vector<bool> asWritten = InkOfDrawnText(control, shownText, layout | DT_NOPREFIX);
    const std::vector<bool> asShortcut = InkOfDrawnText(control, shownText, layout);
    ASSERT_GT(CountDifferences(asWritten, asShortcut), 20)
        << "the drawings with and without the prefix rule must differ";
    EXPECT_EQ(0, CountDifferences(asWritten, shown)) << "the control does not show the text as written";
}

// The cells that the question box's lines are counted in are those of the
// font that the real box draws in.
TEST(QuestionBox, DrawsInTheCellsThatItsLinesAreCountedIn) {
    DrillWindow w("#1,1,1\nq\nA\n", 1);
    HWND control = GetDlgItem(w.main, IDC_QUESTION_TEXT);
    RECT inside;
    GetClientRect(control, &inside);
    EXPECT_EQ(QUESTION_BOX_TEXT_WIDTH, inside.right);
    EXPECT_EQ(QUESTION_BOX_TEXT_HEIGHT, inside.bottom);
    EXPECT_EQ(nullptr, reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0))) << "the system font";
    HDC drawn = GetDC(control);
    TEXTMETRICA metrics;
    GetTextMetricsA(drawn, &metrics);
    EXPECT_EQ(SYSTEM_FONT_LINE_HEIGHT, metrics.tmHeight + metrics.tmExternalLeading);
    EXPECT_EQ(SYSTEM_FONT_HALF_WIDTH, metrics.tmAveCharWidth) << "the tab stops are eight of these apart";
    for (const char* halfWidth : {"i", "W", " ", "1", "\xB1"}) {
        SIZE size;
        GetTextExtentPoint32A(drawn, halfWidth, 1, &size);
        EXPECT_EQ(SYSTEM_FONT_HALF_WIDTH, size.cx) << halfWidth;
    }
    for (const char* fullWidth : {"あ", "漢", "。", "「", "Ａ", "　"}) {
        SIZE size;
        GetTextExtentPoint32A(drawn, fullWidth, 2, &size);
        EXPECT_EQ(SYSTEM_FONT_FULL_WIDTH, size.cx) << fullWidth;
    }
    ReleaseDC(control, drawn);
}

// Each text of the table in the real box: what it shows is the text drawn
// line by line where the bank's count breaks it, pixel for pixel, and
// Windows's own measure of the text in the box's font and width has the
// lines of the count, past the box's height too. (A bank line holds no line feed of its own, but
// a carriage return that no line feed follows is a byte of its line.)
TEST(QuestionBox, ShowsTheLinesThatTheBankCounts) {
    for (const BoxCase& c : BoxCases()) {
        const std::string bank = "#1,1,1\n" + c.text + "\nA\n";
        DrillWindow w(bank.c_str(), 1);
        w.Press(IDC_NEXT);
        const std::string shown = w.QuestionText();
        EXPECT_EQ(c.linesNeeded, FitQuestionBox(shown).linesNeeded) << c.name;
        const std::vector<BoxLine> lines = BreakIntoBoxLines(shown);

        HWND control = GetDlgItem(w.main, IDC_QUESTION_TEXT);
        RECT inside;
        GetClientRect(control, &inside);
        const std::vector<bool> onScreen = InkOfControl(control);
        const std::vector<bool> lineByLine = InkOfDrawing(inside.right, inside.bottom, [&](HDC memory) {
            SelectObject(memory, GetStockObject(SYSTEM_FONT));
            SetBkMode(memory, TRANSPARENT);
            SetTextColor(memory, RGB(0, 0, 0));
            for (std::size_t i = 0; i < lines.size(); ++i) {
                RECT place = {0, static_cast<LONG>(i) * SYSTEM_FONT_LINE_HEIGHT, inside.right, inside.bottom};
                DrawTextA(memory, shown.data() + lines[i].begin, static_cast<int>(lines[i].end - lines[i].begin),
                          &place, DT_LEFT | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX);
            }
        });
        EXPECT_GT(std::count(onScreen.begin(), onScreen.end(), true), 100) << c.name << ": nothing drawn";
        EXPECT_EQ(0, CountDifferences(onScreen, lineByLine)) << c.name;

        HDC drawn = GetDC(control);
        RECT measured = {0, 0, inside.right, 0};
        DrawTextA(drawn, shown.c_str(), -1, &measured, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
        ReleaseDC(control, drawn);
        // The measure counts lines that hold only blanks too, and breaks a
        // run of wide blanks that the box lets run on unseen.
        EXPECT_LE(c.linesNeeded, measured.bottom / SYSTEM_FONT_LINE_HEIGHT) << c.name;
    }
}

}  // namespace

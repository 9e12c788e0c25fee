// The main window driven as a user would: buttons as WM_COMMAND, selections
// as LB_SETSEL, message boxes answered from a hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ids.h"
#include "drill/drill_state.h"
#include "drill/random.h"
#include "tests/support/waits.h"
#include "tests/win32/drill_window.h"

using namespace bank;

namespace {

// R rows are correct, W rows are not; the texts tell a test what to select.
const char THREE_QUESTIONS[] =
    "#1,3,1\r\nq1\r\nR1\r\nW1,W2\r\n\r\n"
    "#2,2,2\r\nq2\r\nR1,R2\r\n\r\n"
    "#3,3,0\r\nq3\r\nW1,W2,W3\r\n";

// The bank already holds three questions, yet the window has to come up empty: the first question
// waits for NEXT. Sizes, styles, places and texts are compared as exact numbers, so a change to
// the window's layout has to be made here too.
TEST(MainWindow, StartsWithTheSixControlsInFullLayoutAndNothingShown) {
    DrillWindow w(THREE_QUESTIONS, 1);
    ASSERT_TRUE(w.Alive());
    EXPECT_EQ("Morivane", w.Caption());
    RECT outer;
    GetWindowRect(w.main, &outer);
    EXPECT_EQ(730, outer.right - outer.left);
    EXPECT_EQ(505, outer.bottom - outer.top);
    LONG style = GetWindowLongA(w.main, GWL_STYLE);
    // Of the 0xCF0000 bits of an ordinary overlapped window, 0xC00000 is the caption, 0x80000 the
    // system menu and 0x20000 the minimise box; 0x40000, the sizing border, and 0x10000, the
    // maximise box, have to be absent.
    EXPECT_EQ(0xCA0000, style & 0xCF0000) << std::hex << style << ": no sizing border, no maximise box";
    EXPECT_EQ(CS_HREDRAW | CS_VREDRAW, GetClassLongA(w.main, GCL_STYLE));

    // The rows stand in creation order, which the loop below relies on. In the styles, 0x50000000
    // is a visible child and 0x800000 a border; the 9 lets the answer list select several rows and
    // notify its parent, and the 0x80 of the question text keeps ampersands from being taken as
    // shortcut marks.
    struct {
        int id;
        const char* className;
        const char* text;
        LONG style;
        RECT place;
        bool trimmedToRows;
    } const controls[] = {
        {IDC_ANSWER_LIST, "ListBox", "", 0x50800009, {35, 100, 620, 470}, true},
        {IDC_QUESTION_TEXT, "Static", "", 0x50800080, {35, 0, 720, 95}, false},
        {IDC_MARK_LIST, "ListBox", "", 0x50800000, {5, 100, 30, 470}, true},
        {IDC_OK, "Button", "OK", 0x50000000, {625, 100, 720, 200}, false},
        {IDC_NEXT, "Button", "NEXT", 0x50000000, {625, 210, 720, 310}, false},
        {IDC_END, "Button", "End", 0x50000000, {625, 390, 720, 460}, false},
    };
    // Nothing stands before the first control in the z-order, so the walk starts from null; each
    // later control must directly follow the one of the row before.
    HWND previous = nullptr;
    for (const auto& c : controls) {
        HWND control = GetDlgItem(w.main, c.id);
        ASSERT_NE(nullptr, control) << "control " << c.id;
        EXPECT_EQ(previous, GetWindow(control, GW_HWNDPREV)) << "control " << c.id << " created out of order";
        previous = control;
        char className[64] = "";
        GetClassNameA(control, className, sizeof className);
        EXPECT_STRCASEEQ(c.className, className) << "control " << c.id;
        char text[64] = "";
        GetWindowTextA(control, text, sizeof text);
        EXPECT_STREQ(c.text, text) << "control " << c.id;
        EXPECT_EQ(c.style, GetWindowLongA(control, GWL_STYLE)) << std::hex << "control " << c.id;
        RECT got = w.ControlRect(c.id);
        EXPECT_EQ(c.place.left, got.left) << "control " << c.id;
        EXPECT_EQ(c.place.top, got.top) << "control " << c.id;
        EXPECT_EQ(c.place.right, got.right) << "control " << c.id;
        // A list box cuts its height to whole rows, and the row height depends on the font, so
        // only a range can be tested: with rows of 16 pixels, a bottom of 470 may come out as 455
        // to 470.
        if (c.trimmedToRows) {
            EXPECT_LE(got.bottom, c.place.bottom) << "control " << c.id;
            EXPECT_GT(got.bottom, c.place.bottom - w.ItemHeight()) << "control " << c.id;
        } else {
            EXPECT_EQ(c.place.bottom, got.bottom) << "control " << c.id;
        }
    }
    EXPECT_TRUE(w.Rows(IDC_ANSWER_LIST).empty());
    EXPECT_TRUE(w.Rows(IDC_MARK_LIST).empty());
    EXPECT_EQ("", w.QuestionText());
    EXPECT_TRUE(w.boxes.empty());
    EXPECT_FALSE(w.quitPosted);
}

// The failed open posts the quit message with code 0 but leaves the window alive, unlike a refused
// question or the summary, which both close it.
TEST(MainWindow, WithoutABankShowsTheOpenErrorAndQuitsWithoutClosing) {
    DrillWindow w(nullptr, 1);
    ASSERT_EQ(1u, w.boxes.size());
    EXPECT_EQ("エラー", w.boxes[0].caption);
    EXPECT_EQ("ファイルオープンエラー", w.boxes[0].text);
    EXPECT_EQ(w.main, w.boxes[0].owner);
    EXPECT_TRUE(w.quitPosted);
    EXPECT_EQ(0u, w.quitCode);
    EXPECT_TRUE(w.Alive()) << "the failed open must not close the window";
    EXPECT_EQ(nullptr, drill.bankFile.stream);
    EXPECT_EQ(0, drill.questionCount);
}

// A message box of another thread, open beside the window as another
// program's can be.
class BesideAnotherBox : public testing::Test {
protected:
    // Returns only once the box is visible, since a test that began earlier would have no foreign
    // box to activate. A failed assertion here keeps the test body from running.
    void SetUp() override {
        thread = CreateThread(nullptr, 0, ShowBox, nullptr, 0, &threadId);
        ASSERT_NE(nullptr, thread);
        ASSERT_TRUE(WaitFor([&] {
            EnumThreadWindows(threadId, FindBox, reinterpret_cast<LPARAM>(&box));
            return box != nullptr;
        }));
    }
    void TearDown() override {
        // TearDown runs after a failed SetUp too, so the thread and the box may each still be
        // null.
        if (!thread) return;
        // Posted and not sent, so that this thread does not block on the other one. IDOK ends
        // MessageBoxA and with it the thread, for which the wait below has a deadline.
        if (box) PostMessageA(box, WM_COMMAND, IDOK, 0);
        WaitForSingleObject(thread, WAIT_DEADLINE_MS);
        CloseHandle(thread);
    }

    // MessageBoxA runs its own message loop and returns when the box is answered, so the thread
    // lives as long as its box.
    static DWORD WINAPI ShowBox(void*) { return MessageBoxA(nullptr, "another", "another", MB_OK); }
    // Called for one window of the thread after another until it returns FALSE. #32770 is the
    // class of Windows dialogs, message boxes included. A box that is not visible yet is passed
    // over and left for the next poll of SetUp.
    static BOOL CALLBACK FindBox(HWND window, LPARAM found) {
        char className[16] = "";
        GetClassNameA(window, className, sizeof className);
        if (std::string(className) != "#32770" || !IsWindowVisible(window)) return TRUE;
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }

    HANDLE thread = nullptr;
    DWORD threadId = 0;
    HWND box = nullptr;
};

// Wine offers a box of another thread, or of another program, to this
// thread's hook when it looks for a window to activate in place of one of
// ours that closes, as it does when this thread asks to activate that box.
// The box is not the drill's, and stays for its own thread to close.
TEST_F(BesideAnotherBox, TheBoxesOfTheDrillAreOnlyItsOwn) {
    DrillWindow w(THREE_QUESTIONS, 1);
    SetActiveWindow(box);
    w.Flush();
    EXPECT_TRUE(w.boxes.empty());
}

// One way through the three questions. The fourth "next" finds no question left and brings the
// summary, so each run has to end with it.
struct DrillRun {
    const char* name;
    std::vector<std::string> steps;  // next, ok, right (select R rows), wrong (W rows)
    std::vector<std::string> captions;  // the caption after each "next" that shows a question
    const char* summary;
};

class DrillRunTest : public testing::TestWithParam<DrillRun> {};

TEST_P(DrillRunTest, CaptionsAndSummary) {
    const DrillRun& run = GetParam();
    DrillWindow w(THREE_QUESTIONS, 1);
    std::vector<std::string> captions;
    for (const std::string& step : run.steps) {
        ASSERT_TRUE(w.Alive()) << "closed before step " << step;
        if (step == "next") {
            std::size_t boxesBefore = w.boxes.size();
            w.Press(IDC_NEXT);
            // A "next" that opened a box has shown the summary and closed the window, so only one
            // without a new box leaves a caption to record.
            if (w.boxes.size() == boxesBefore) captions.push_back(w.Caption());
        } else if (step == "ok") {
            w.Press(IDC_OK);
        } else {
            // Rows are picked by their first letter, since the deal shuffles them. Question 3 has
            // no R row and question 2 no W row: there the step selects nothing, which is the right
            // answer to question 3 and a miss on question 2.
            w.SelectRowsStartingWith(step == "right" ? 'R' : 'W');
        }
    }
    EXPECT_EQ(run.captions, captions);
    ASSERT_EQ(1u, w.boxes.size());
    EXPECT_EQ("全問終了しました", w.boxes[0].caption);
    EXPECT_EQ(run.summary, w.boxes[0].text);
    EXPECT_EQ(w.main, w.boxes[0].owner);
    EXPECT_FALSE(w.Alive()) << "the summary must close the window";
    EXPECT_TRUE(w.quitPosted);
    EXPECT_EQ(0u, w.quitCode);
}

// The captions of a run without a miss. A caption holds the miss count at the time of its NEXT, so
// the misses on a question first show in the caption of the one after it.
const std::vector<std::string> kCaptions = {
    "Morivane   1/  3 miss:0", "Morivane   2/  3 miss:0", "Morivane   3/  3 miss:0"};

// Each OK on a wrong selection is a miss, repeated presses included: the last run makes 1 + 2 + 1
// = 4, while its captions show 0, 1 and 3. A question counts as unanswered only if it was left
// without an OK, so a wrong press is enough to make it answered.
INSTANTIATE_TEST_SUITE_P(
    Runs, DrillRunTest,
    testing::Values(
        DrillRun{"AllRight",
                 {"next", "right", "ok", "next", "right", "ok", "next", "right", "ok", "next"},
                 kCaptions,
                 "問題数    3 : 誤答数    0: 無回答数    0"},
        DrillRun{"NeverAnswered", {"next", "next", "next", "next"}, kCaptions,
                 "問題数    3 : 誤答数    0: 無回答数    3"},
        DrillRun{"TwoWrongPressesThenRight",
                 {"next", "wrong", "ok", "ok", "right", "ok", "next", "right", "ok", "next",
                  "right", "ok", "next"},
                 {"Morivane   1/  3 miss:0", "Morivane   2/  3 miss:2", "Morivane   3/  3 miss:2"},
                 "問題数    3 : 誤答数    2: 無回答数    0"},
        DrillRun{"OkBeforeTheFirstNext",
                 {"ok", "next", "right", "ok", "next", "right", "ok", "next", "right", "ok", "next"},
                 kCaptions,
                 "問題数    3 : 誤答数    0: 無回答数    0"},
        DrillRun{"WrongEverywhereCountsEveryPress",
                 {"next", "wrong", "ok", "next", "wrong", "ok", "ok", "next", "wrong", "ok", "next"},
                 {"Morivane   1/  3 miss:0", "Morivane   2/  3 miss:1", "Morivane   3/  3 miss:3"},
                 "問題数    3 : 誤答数    4: 無回答数    0"}),
    [](const testing::TestParamInfo<DrillRun>& info) { return std::string(info.param.name); });

// The file itself opens, so no box comes at the start; with no questions in it the first NEXT is
// already past the end.
TEST(NextButton, ABankWithoutQuestionsGoesStraightToTheSummary) {
    DrillWindow w("no header line here\r\n", 1);
    EXPECT_TRUE(w.boxes.empty());
    w.Press(IDC_NEXT);
    ASSERT_EQ(1u, w.boxes.size());
    EXPECT_EQ("全問終了しました", w.boxes[0].caption);
    EXPECT_EQ("問題数    0 : 誤答数    0: 無回答数    0", w.boxes[0].text);
    EXPECT_EQ(w.main, w.boxes[0].owner);
    EXPECT_FALSE(w.Alive());
}

TEST(OkButton, MarksShowTheKeyWhateverIsSelectedAndOnlyTheExactSetIsRight) {
    DrillWindow w("#1,3,2\nq\nR1,R2\nW1\n", 1);
    w.Press(IDC_NEXT);
    std::vector<std::string> rows = w.Rows(IDC_ANSWER_LIST);
    ASSERT_EQ(3u, rows.size());
    std::vector<std::string> marks;
    std::vector<int> right, oneRight, all = {0, 1, 2};
    // The deal shuffles the rows, so the expected marks and the selections are read off the rows
    // as shown.
    for (int row = 0; row < 3; ++row) {
        bool correct = rows[row][0] == 'R';
        marks.push_back(correct ? "○" : "×");
        if (correct) right.push_back(row);
    }
    oneRight.push_back(right[0]);

    struct {
        std::vector<int> selection;
        int misses;
    } const presses[] = {{right, 0}, {oneRight, 1}, {all, 1}, {{}, 1}, {right, 0}};
    // All five presses fall on the same question, and the miss count runs on, so each press is
    // measured as a difference. A part of the right rows, too many rows and no rows cost one miss
    // each, the exact set none. Comparing the whole mark list every time shows that a press
    // replaces the marks and does not add three more.
    for (const auto& p : presses) {
        int before = drill.missCount;
        w.SelectRows(p.selection);
        w.Press(IDC_OK);
        EXPECT_EQ(marks, w.Rows(IDC_MARK_LIST));
        EXPECT_EQ(p.misses, drill.missCount - before) << p.selection.size() << " rows selected";
    }
}

TEST(OkButton, BeforeTheFirstQuestionMarksNothingAndCountsNoMiss) {
    DrillWindow w(THREE_QUESTIONS, 1);
    w.Press(IDC_OK);
    EXPECT_TRUE(w.Rows(IDC_MARK_LIST).empty());
    EXPECT_EQ(0, drill.missCount);
    // The first NEXT leaves no question behind, so it must not count one as unanswered, whether or
    // not OK was pressed before it.
    w.Press(IDC_NEXT);
    EXPECT_EQ(0, drill.unansweredCount);
}

// A bank whose first question cannot be shown, with the message that says why and the state of the
// window at that moment.
struct Refusal {
    const char* name;
    const char* bank;
    const char* message;
    const char* textOnScreen;  // what QuestionText shows while the box is open
    bool pictureLayout;
};

class RefusalTest : public testing::TestWithParam<Refusal> {};

// The random state after the deal of a bank of one question: two draws for
// each of its 100000 swaps.
void SeedPastTheDeal(uint32_t seed) {
    SeedRandom(seed);
    for (int draw = 0; draw < 200000; ++draw) NextRandom();
}

TEST_P(RefusalTest, ShowsItsBoxThenClosesTheWindow) {
    const Refusal& r = GetParam();
    DrillWindow w(r.bank, 9);
    SeedPastTheDeal(9);
    // Takes the draw that follows the deal; reseeding then undoes the taking. The last check gets
    // the same number only if the refusal drew nothing in between. This needs the same seed here
    // as in the window.
    int nextDraw = NextRandom();
    SeedPastTheDeal(9);  // back where the window's deal left the source
    // Read before NEXT, because the refusal closes the window and its lists with it.
    int itemHeight = w.ItemHeight();

    w.Press(IDC_NEXT);
    ASSERT_EQ(1u, w.boxes.size());
    const CapturedBox& box = w.boxes[0];
    EXPECT_EQ("エラー", box.caption);
    EXPECT_EQ(r.message, box.text);
    EXPECT_EQ(w.main, box.owner);
    EXPECT_EQ(r.textOnScreen, box.questionText);
    // The heights were captured while the box was open. With rows of 16 pixels, a list asked for
    // 168 comes out as 153 to 168, and one asked for 370 as at least 355.
    if (r.pictureLayout) {
        EXPECT_LE(box.answerListHeight, 168);
        EXPECT_GT(box.answerListHeight, 168 - itemHeight);
    } else {
        EXPECT_GT(box.answerListHeight, 370 - itemHeight);
    }
    EXPECT_FALSE(w.Alive());
    EXPECT_TRUE(w.quitPosted);
    EXPECT_EQ(0u, w.quitCode);
    EXPECT_EQ(nullptr, drill.bankFile.stream) << "the bank must be closed";
    EXPECT_EQ(nextDraw, NextRandom()) << "a refused question must not draw";
}

// The expected texts pin down the order of the steps. Bad counts are refused from the header
// alone, before the number is shown, though a picture question already has its layout by then. The
// items are checked against the header only once number and text are on screen: CorrectItemOver
// has A,B where its header allows one correct item, and question 1 stands behind its box.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusalTest,
    testing::Values(
        Refusal{"NoHeaderForTheNumber", "#2,1,1\nq\nA\n", "データ読み込みエラー", "", false},
        Refusal{"IncompleteHeader", "#1 ,1,1\nq\nA\n", "データ読み込みエラー", "", false},
        Refusal{"ElevenItems", "#1,11,1\nq\nA\nB,C,D,E,F,G,H,I,J,K\n", "解凍項目データ数エラー", "", false},
        Refusal{"MoreCorrectThanItems", "#1,2,3\nq\nA,B,C\n", "解凍項目データ数エラー", "", false},
        Refusal{"NoItems", "#1,0,0\nq\n", "解凍項目データ数エラー", "", false},
        Refusal{"NegativeCorrectCount", "#1,2,-1\nq\nA,B\n", "解凍項目データ数エラー", "", false},
        Refusal{"PictureWithBadCounts", "$1,11,1,MM1\nq\nA\nB\n", "解凍項目データ数エラー", "", true},
        Refusal{"CorrectItemMissing", "#1,3,2\nq\nA\nB\n", "正解項目数がデータと一致しません",
                "問題番号001\nq\n", false},
        Refusal{"CorrectItemOver", "$1,3,1,ORDER\nq\nA,B\nC,D\n", "正解項目数がデータと一致しません",
                "問題番号001\nq\n", true},
        Refusal{"IncorrectItemMissing", "#1,3,1\nq\nA\nB\n", "不正解項目数がデータと一致しません",
                "問題番号001\nq\n", false},
        Refusal{"HeaderOnTheLastLine", "#1,2,1", "正解項目数がデータと一致しません", "問題番号001\n",
                false},
        Refusal{"NoCorrectItemsAndNoLine", "#1,2,0\nq\n", "不正解項目数がデータと一致しません",
                "問題番号001\nq\n", false}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// Counts the layout moves of a list, to see that a layout switch moves
// nothing it need not. The list's own trim to whole rows asks for other
// heights and is not counted.
WNDPROC listProcedure = nullptr;
int listMoves = 0;
// Sits in front of the list's own procedure, sees a size change before it takes place and hands
// every message on unchanged. The heights 168 and 370 are those that the two layouts ask for.
LRESULT CALLBACK CountMoves(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_WINDOWPOSCHANGING) {
        const WINDOWPOS* place = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (!(place->flags & SWP_NOSIZE) && (place->cy == 168 || place->cy == 370)) ++listMoves;
    }
    return CallWindowProcA(listProcedure, list, message, wParam, lParam);
}

TEST(Layouts, PictureQuestionsShortenTheListsAndPlainOnesRestoreThem) {
    // Seed 1 deals five questions as 2, 4, 1, 5, 3: picture, picture, plain,
    // picture, plain.
    DrillWindow w("#1,2,1\nplain\nR\nW\n"
                  "$2,2,1,MM1\npicture\nR\nW\n"
                  "#3,2,1\nplain\nR\nW\n"
                  "$4,2,1,CARNOT\npicture\nR\nW\n"
                  "$5,2,1,ORDER\npicture\nR\nW\n",
                  1);
    HWND answerList = GetDlgItem(w.main, IDC_ANSWER_LIST);
    listProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(answerList, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountMoves)));
    int itemHeight = w.ItemHeight();
    // Every named picture header read on the way writes the name, so the
    // plain question 3 leaves MM1 of question 2 behind.
    const char* const expectedNames[] = {"MM1", "CARNOT", "CARNOT", "ORDER", "MM1"};
    // A picture question that follows another goes back through the full layout, which makes two
    // moves. For the dealt order 2, 4, 1, 5, 3 the expected counts are 1, 2, 1, 1 and 1.
    bool wasPicture = false;
    for (int shown = 0; shown < 5; ++shown) {
        listMoves = 0;
        w.Press(IDC_NEXT);
        bool picture = w.QuestionText().find("picture") != std::string::npos;
        int height = picture ? 168 : 370;
        EXPECT_LE(w.ListHeight(IDC_ANSWER_LIST), height) << "question " << shown + 1;
        EXPECT_GT(w.ListHeight(IDC_ANSWER_LIST), height - itemHeight) << "question " << shown + 1;
        EXPECT_EQ(w.ListHeight(IDC_ANSWER_LIST), w.ListHeight(IDC_MARK_LIST)) << "question " << shown + 1;
        EXPECT_EQ(100, w.ControlRect(IDC_MARK_LIST).top);
        // Back to FullLayout only from PictureLayout, then into it again.
        EXPECT_EQ((wasPicture ? 1 : 0) + (picture ? 1 : 0), listMoves) << "question " << shown + 1;
        EXPECT_STREQ(expectedNames[shown], drill.pictureName) << "question " << shown + 1;
        wasPicture = picture;
    }
    // The list gets its own procedure back while the window still exists; w is destroyed only
    // after this line.
    SetWindowLongPtrA(answerList, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(listProcedure));
}

TEST(Commands, ButtonIdsRunWhateverTheNotificationCodeAndOtherIdsDoNothing) {
    // Each code needs a window of its own, since End closes it.
    for (int code : {0, 1, 5, 0xFFFF}) {
        DrillWindow w(THREE_QUESTIONS, 1);
        w.Press(IDC_NEXT, code);
        EXPECT_EQ("Morivane   1/  3 miss:0", w.Caption()) << "code " << code;
        w.Press(IDC_OK, code);
        EXPECT_FALSE(w.Rows(IDC_MARK_LIST).empty()) << "code " << code;
        w.Press(IDC_END, code);
        EXPECT_FALSE(w.Alive()) << "code " << code;
        EXPECT_TRUE(w.quitPosted) << "code " << code;
        EXPECT_TRUE(w.boxes.empty()) << "End shows no summary";
    }
    DrillWindow w(THREE_QUESTIONS, 1);
    for (int id : {IDC_ANSWER_LIST, IDC_QUESTION_TEXT, IDC_MARK_LIST, 0, 7, 0x105})
        w.Press(id, LBN_SELCHANGE);
    EXPECT_EQ("Morivane", w.Caption());
    EXPECT_TRUE(w.Alive());
    EXPECT_FALSE(w.quitPosted);
}

// SC_CLOSE is the command that the close box and the system menu send. Closing in the middle of a
// drill skips the summary, but still has to close the bank and post the quit message.
TEST(Commands, TheCloseBoxEndsLikeEnd) {
    DrillWindow w(THREE_QUESTIONS, 1);
    w.Press(IDC_NEXT);
    SendMessageA(w.main, WM_SYSCOMMAND, SC_CLOSE, 0);
    w.Flush();
    EXPECT_FALSE(w.Alive());
    EXPECT_TRUE(w.quitPosted);
    EXPECT_EQ(0u, w.quitCode);
    EXPECT_EQ(nullptr, drill.bankFile.stream);
    EXPECT_TRUE(w.boxes.empty());
}

}  // namespace

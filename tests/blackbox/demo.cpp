// A short tour of the drill for scripts/run on a display without a user: a
// few questions answered wrong and right, a picture question, and the
// summary, with a screenshot of the window after every step. Its exit code
// is the program's, or 1 when the tour itself could not go on.
//
// morivane-demo.exe FOLDER SHOTS: the program runs in FOLDER, which holds the
// bank; the screenshots go to SHOTS as NN-name.bmp.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/ids.h"
#include "tests/blackbox/morivane_driver.h"

namespace {

const char QUESTION_PREFIX[] = "問題番号";
// In the picture layout the answer list is cut short above the picture band.
const int PICTURE_LAYOUT_MAX_HEIGHT = 200;

struct Tour {
    Morivane app;
    std::string shots;
    int step = 0;
    int questionCount = 0;
};

bool Failed(const Tour& tour) {
    std::fprintf(stderr, "demo: %s\n", tour.app.failure.c_str());
    return false;
}

bool Step(Tour& tour, const char* name, const std::string& what) {
    char shot[64];
    std::snprintf(shot, sizeof shot, "%02d-%s", ++tour.step, name);
    if (!SaveScreenshot(tour.app, tour.shots + "\\" + shot + ".bmp")) return Failed(tour);
    std::printf("%-12s %s\n", shot, what.c_str());
    std::fflush(stdout);
    return true;
}

// The marks as plain letters, since this output goes to a terminal that
// need not read Shift-JIS.
std::string MarkLetters(const std::vector<std::string>& marks, std::vector<int>& right) {
    std::string letters;
    right.clear();
    for (std::size_t row = 0; row < marks.size(); ++row) {
        bool isRight = marks[row] == "○";
        if (isRight) right.push_back(static_cast<int>(row));
        letters += isRight ? "o" : "x";
    }
    return letters;
}

std::string RowNumbers(const std::vector<int>& rows) {
    if (rows.empty()) return "nothing";
    std::string text = "row";
    for (int row : rows) text += " " + std::to_string(row + 1);
    return text;
}

bool ShowNext(Tour& tour, std::string& what, bool& picture) {
    std::string text;
    std::vector<std::string> rows;
    int height = 0;
    if (!PressButton(tour.app, IDC_NEXT) || !QuestionText(tour.app, text) ||
        !ListRows(tour.app, IDC_ANSWER_LIST, rows) ||
        !ControlHeight(tour.app, IDC_ANSWER_LIST, height))
        return Failed(tour);
    picture = height < PICTURE_LAYOUT_MAX_HEIGHT;
    std::string caption = Caption(tour.app);
    int position = 0;
    std::sscanf(caption.c_str(), "Morivane %d/%d", &position, &tour.questionCount);
    what = "NEXT: question " + text.substr(std::strlen(QUESTION_PREFIX), 3) + ", " +
           std::to_string(rows.size()) + " items" + (picture ? " under a picture" : "") +
           ", caption '" + caption + "'";
    return true;
}

// Gives the rows that the marks call right.
bool Answer(Tour& tour, const std::vector<int>& selection, std::string& what,
            std::vector<int>& right) {
    std::vector<std::string> marks;
    if (!SelectRows(tour.app, selection) || !PressButton(tour.app, IDC_OK) ||
        !ListRows(tour.app, IDC_MARK_LIST, marks))
        return Failed(tour);
    std::string letters = MarkLetters(marks, right);
    what = "selected " + RowNumbers(selection) + ", OK: " +
           (selection == right ? "right" : "wrong") + ", marks " + letters;
    return true;
}

bool AnswerWrongThenRight(Tour& tour, const char* name) {
    std::string what;
    std::vector<int> right;
    return Answer(tour, {}, what, right) && Step(tour, name, what) &&
           Answer(tour, right, what, right) && Step(tour, name, what);
}

std::string SummaryNumbers(const std::string& text) {
    const char* const names[] = {"questions", "misses", "unanswered"};
    std::string numbers;
    std::size_t at = 0;
    for (const char* name : names) {
        // Shift-JIS never uses a digit as the second byte of a character.
        at = text.find_first_of("0123456789", at);
        if (at == std::string::npos) break;
        std::size_t end = text.find_first_not_of("0123456789", at);
        numbers += std::string(numbers.empty() ? "" : ", ") + name + " " + text.substr(at, end - at);
        at = end;
    }
    return numbers;
}

bool RunTour(Tour& tour, const char* folder, DWORD& programExit) {
    std::string what;
    std::vector<int> right;
    bool picture = false;
    if (!StartMorivane(tour.app, BuiltProgram(), folder)) return Failed(tour);
    if (!Step(tour, "start", "started Morivane.exe, caption '" + Caption(tour.app) + "'"))
        return false;

    if (!ShowNext(tour, what, picture) || !Step(tour, "question", what)) return false;
    if (!Answer(tour, {0}, what, right) || !Step(tour, "answer", what)) return false;

    if (!ShowNext(tour, what, picture) || !Step(tour, "question", what)) return false;
    if (!AnswerWrongThenRight(tour, "answer")) return false;

    int position = 2;
    do {
        if (position == tour.questionCount) {
            tour.app.failure = "the bank has no picture question";
            return Failed(tour);
        }
        if (!ShowNext(tour, what, picture) || !Step(tour, "question", what)) return false;
        ++position;
    } while (!picture);
    if (!AnswerWrongThenRight(tour, "picture")) return false;

    int skipped = 0;
    for (; position < tour.questionCount; ++position, ++skipped)
        if (!PressButton(tour.app, IDC_NEXT)) return Failed(tour);
    if (skipped && !Step(tour, "question", "NEXT " + std::to_string(skipped) +
                                               " times: the rest left unanswered, caption '" +
                                               Caption(tour.app) + "'"))
        return false;

    ShownBox box;
    if (!PressButton(tour.app, IDC_NEXT) || !WaitForMessageBox(tour.app, box)) return Failed(tour);
    if (!Step(tour, "summary", "NEXT: summary box, " + SummaryNumbers(box.text))) return false;
    if (!PressMessageBoxOk(tour.app, box) || !WaitForExit(tour.app, programExit))
        return Failed(tour);
    std::printf("%-12s OK on the summary: Morivane ended with exit code %lu\n", "", programExit);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: morivane-demo FOLDER SHOTS\n");
        return 1;
    }
    Tour tour;
    tour.shots = argv[2];
    DWORD programExit = 1;
    bool finished = RunTour(tour, argv[1], programExit);
    StopMorivane(tour.app);
    return finished ? static_cast<int>(programExit) : 1;
}

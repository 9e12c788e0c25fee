// A tour of the drill for scripts/run on a display without a user, with a
// screenshot of the window after every step. It takes the bank and the deal
// as they come: it answers the first two questions, and the first picture
// question wherever the deal puts it, passes the others with "NEXT" alone
// and ends at the program's own box, the summary or an error box, whose
// text it names. Its exit code is 0 when the program ended by itself after
// that box with exit code 0, and 1 when the program misbehaved: it crashed,
// stopped answering, ended with another exit code or without its window.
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
// Questions answered before the tour passes the plain ones with NEXT alone.
const int QUESTIONS_TO_ANSWER = 2;

struct Tour {
    Morivane app;
    std::string shots;
    int step = 0;
    int answered = 0;
    bool pictureAnswered = false;
    int passed = 0;  // questions passed with NEXT alone since the last step
    bool endedWell = false;
};

// The tour's output goes to a Linux terminal; the program's texts are
// Shift-JIS.
std::string Utf8(const std::string& shiftJis) {
    std::wstring wide(shiftJis.size() + 1, L'\0');
    int length = MultiByteToWideChar(932, 0, shiftJis.c_str(), -1, &wide[0],
                                     static_cast<int>(wide.size()));
    std::string text(4 * wide.size(), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), length, &text[0],
                        static_cast<int>(text.size()), nullptr, nullptr);
    return text.c_str();
}

bool Failed(const Tour& tour) {
    std::fprintf(stderr, "demo: %s\n", tour.app.failure.c_str());
    return false;
}

void Say(const char* shot, const std::string& what) {
    std::printf("%-12s %s\n", shot, what.c_str());
    std::fflush(stdout);
}

std::string NextShot(Tour& tour, const char* name) {
    char shot[64];
    std::snprintf(shot, sizeof shot, "%02d-%s", ++tour.step, name);
    return shot;
}

bool Step(Tour& tour, const char* name, const std::string& what) {
    std::string shot = NextShot(tour, name);
    if (!SaveScreenshot(tour.app, tour.shots + "\\" + shot + ".bmp")) return Failed(tour);
    Say(shot.c_str(), what);
    return true;
}

void SayPassed(Tour& tour) {
    if (!tour.passed) return;
    Say("", tour.passed == 1 ? "NEXT once: a question left unanswered"
                             : "NEXT " + std::to_string(tour.passed) +
                                   " times: questions left unanswered");
    tour.passed = 0;
}

// Names the box, saves its screenshot and closes it, after which the
// program must end by itself with exit code 0.
bool EndAtBox(Tour& tour, const char* name, const std::string& when) {
    SayPassed(tour);
    ShownBox box;
    if (!WaitForMessageBox(tour.app, box)) return Failed(tour);
    std::string shot = NextShot(tour, name);
    if (!SaveScreenshot(tour.app, box, tour.shots + "\\" + shot + ".bmp")) return Failed(tour);
    Say(shot.c_str(), when + ": box '" + Utf8(box.caption) + "' '" + Utf8(box.text) + "'");
    DWORD programExit = 0;
    if (!PressMessageBoxOk(tour.app, box) || !WaitForExit(tour.app, programExit))
        return Failed(tour);
    if (programExit != 0) {
        tour.app.failure = "Morivane ended with exit code " + std::to_string(programExit) +
                           " after its box, where it must end with 0";
        return Failed(tour);
    }
    Say("", "OK on the box: Morivane ended by itself with exit code 0");
    tour.endedWell = true;
    return false;
}

// Presses the button; false when the tour ends there, well at one of the
// program's boxes or badly.
bool Press(Tour& tour, int id) {
    std::string before = Caption(tour.app);
    PressOutcome outcome;
    if (!PressButton(tour.app, id, outcome)) return Failed(tour);
    if (outcome == PRESS_HANDLED) return true;
    if (outcome == PRESS_OPENED_BOX) {
        // NEXT sets the caption before it loads the next question; after the
        // last one it changes nothing and shows the summary.
        std::string after = Caption(tour.app);
        if (id == IDC_NEXT && after == before) {
            EndAtBox(tour, "summary", "NEXT");
            if (tour.endedWell && !tour.pictureAnswered)
                Say("", "(the bank has no picture question)");
            return false;
        }
        return EndAtBox(tour, "error", "NEXT, caption '" + after + "'");
    }
    DWORD programExit = 0;
    WaitForExit(tour.app, programExit);
    tour.app.failure = "Morivane ended without a box at a button press, exit code " +
                       std::to_string(programExit);
    return Failed(tour);
}

// The marks as plain letters, as the question texts are not shown.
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

// Gives the rows that the marks call right.
bool Answer(Tour& tour, const char* name, const std::vector<int>& selection,
            std::vector<int>& right) {
    std::vector<std::string> marks;
    if (!SelectRows(tour.app, selection)) return Failed(tour);
    if (!Press(tour, IDC_OK)) return false;
    if (!ListRows(tour.app, IDC_MARK_LIST, marks)) return Failed(tour);
    std::string letters = MarkLetters(marks, right);
    return Step(tour, name,
                "selected " + RowNumbers(selection) + ", OK: " +
                    (selection == right ? "right" : "wrong") + ", marks " + letters);
}

// The first answer takes the first row, which may be right or wrong; every
// later one is first wrong, with nothing selected, and then right.
bool AnswerQuestion(Tour& tour, const char* name) {
    std::vector<int> right;
    if (tour.answered == 0) return Answer(tour, name, {0}, right);
    return Answer(tour, name, {}, right) && Answer(tour, name, right, right);
}

// The question that the last NEXT has shown.
bool MeetQuestion(Tour& tour) {
    if (tour.answered >= QUESTIONS_TO_ANSWER && tour.pictureAnswered) {
        ++tour.passed;
        return true;
    }
    std::string text;
    std::vector<std::string> rows;
    int height = 0;
    if (!QuestionText(tour.app, text) || !ListRows(tour.app, IDC_ANSWER_LIST, rows) ||
        !ControlHeight(tour.app, IDC_ANSWER_LIST, height))
        return Failed(tour);
    bool picture = height < PICTURE_LAYOUT_MAX_HEIGHT;
    if (tour.answered >= QUESTIONS_TO_ANSWER && !picture) {
        ++tour.passed;
        return true;
    }
    SayPassed(tour);
    const char* name = picture ? "picture" : "question";
    std::string number = text.compare(0, std::strlen(QUESTION_PREFIX), QUESTION_PREFIX) == 0
                             ? text.substr(std::strlen(QUESTION_PREFIX), 3)
                             : "?";
    if (!Step(tour, name,
              "NEXT: question " + number + ", " + std::to_string(rows.size()) +
                  (rows.size() == 1 ? " item" : " items") +
                  (picture ? " under a picture" : "") + ", caption '" + Caption(tour.app) + "'") ||
        !AnswerQuestion(tour, picture ? "picture" : "answer"))
        return false;
    ++tour.answered;
    if (picture) tour.pictureAnswered = true;
    return true;
}

void RunTour(Tour& tour, const char* folder) {
    if (!StartMorivane(tour.app, BuiltProgram(), folder)) {
        Failed(tour);
        return;
    }
    // The main window stays hidden while the program shows a box at its start.
    if (!IsWindowVisible(tour.app.main)) {
        EndAtBox(tour, "error", "start");
        return;
    }
    if (!Step(tour, "start", "started Morivane.exe, caption '" + Caption(tour.app) + "'"))
        return;
    while (Press(tour, IDC_NEXT) && MeetQuestion(tour)) {
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: morivane-demo FOLDER SHOTS\n");
        return 1;
    }
    Tour tour;
    tour.shots = argv[2];
    RunTour(tour, argv[1]);
    StopMorivane(tour.app);
    return tour.endedWell ? 0 : 1;
}

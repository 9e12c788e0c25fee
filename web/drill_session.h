#pragma once
// The program's drill as a state machine, for the browser: for the same seed
// the same deal, the same items in the same rows, the same marks, counts,
// captions and boxes, at the same points. Each question's verdict is the
// drill view's; the deal, the shuffle, the random source and the texts are
// the program's own. The random source is the program's one, so only one
// session draws at a time.
#include <cstdint>
#include <string>
#include <vector>

#include "web/opened_bank.h"

namespace web {

struct ShownRow {
    std::string bytes;  // the bank's bytes
    bool correct;
    // The item's place in the record, from 0, the correct items first: what
    // the learner's record calls it.
    int32_t item;
};

// What the window shows after a verb. Bank texts are the bank's code page
// 932 bytes; the program's texts (captions, marks, boxes) are its own.
struct Screen {
    std::string caption;
    uint32_t seed = 0;
    int32_t position = 0;  // of the question taken last, 0 before the first "NEXT"
    int32_t count = 0;
    int32_t missCount = 0;
    int32_t unanswered = 0;  // the summary's count; 0 before the first "NEXT"
    // The question taken last from the order, also when it was refused; 0
    // before the first "NEXT".
    int32_t number = 0;
    // The question area, which a question refused before its text keeps
    // from the question before.
    std::string text;
    std::vector<ShownRow> rows;  // in the order of the list
    bool checked = false;        // "OK" has marked the rows
    // The last "OK" since the question was taken: whether it was right, and
    // the rows selected then (bit r: row r). NO_VERDICT before one.
    enum Verdict { NO_VERDICT, RIGHT, WRONG } verdict = NO_VERDICT;
    uint32_t chosenRows = 0;
    bool pictureLayout = false;  // the lists are short and the band shows
    std::string pictureName;     // what the band paints, in the picture layout
    const char* sound = "";      // "seikai" or "miss" after "OK", else ""
    std::vector<std::string> notes;  // the explanation of the question taken
    std::vector<std::string> tags;
    bool hasBox = false;
    std::string boxCaption;
    std::string boxText;
    bool ended = false;  // the program would have closed its window
    // The question taken last was refused: the line of the bank where the
    // drill stops, its header line when the file ends inside its record,
    // and 0 when no header line bears the number.
    bool refused = false;
    uint64_t faultLine = 0;
    // The numbers of the questions missed (an "OK" that failed) or left by a
    // "NEXT" without "OK", in the order met, each once: what the learner
    // drills again.
    std::vector<int32_t> missed;
    // Those of them left by a "NEXT" without "OK".
    std::vector<int32_t> skipped;
};

// The learner's verbs as the page keeps them and the session takes them
// again: these, or else "OK" with the rows of the bits selected.
const int32_t VERB_NEXT = -1;
const int32_t VERB_END = -2;
const int32_t VERB_GO_ON = -3;

// Where a drill is taken up again without doing the verbs before it: the
// state at the "NEXT" that showed the question on screen, which is all that
// the questions before leave behind. It holds for its own drill only: the
// hash of the start and of every verb until then.
struct ResumePoint {
    int32_t verbs = 0;       // the verbs done until then, that "NEXT" the last
    uint64_t verbsHash = 0;  // of the seed, the order and those verbs
    int32_t position = 0;    // 0: no question shown yet
    uint32_t random = 0;     // the random source before the question's shuffle
    int32_t unanswered = 0;  // the count, -1 before the first "NEXT"
    int32_t missCount = 0;
    std::vector<int32_t> missed;
    std::vector<int32_t> skipped;
};

// The point as words for the page to keep, with a check of them all; and
// back, false for words that are no point or fail their check.
std::vector<int32_t> PointWords(const ResumePoint& point);
bool PointOfWords(const int32_t* words, std::size_t count, ResumePoint* point);

class DrillSession {
public:
    // The bank must outlive the session.
    explicit DrillSession(OpenedBank& bank);

    // The program's start: seeds, and deals every question asked for.
    void Start(uint32_t seed);
    // The learner's drill of these numbers only, dealt as the program deals
    // as many questions, position k showing numbers[dealt k]. Numbers the
    // drill never asks for are left out.
    void Start(uint32_t seed, const std::vector<int32_t>& numbers);
    // Bit r of selectedRows set: row r is selected.
    void Ok(uint32_t selectedRows);
    void Next();
    void End();
    // Takes back an "End" (not a box): the drill goes on at the same screen.
    void GoOn();
    // One of the verbs above.
    void Do(int32_t verb);

    // The drill just started, taken up at the point, if it is one of these
    // verbs (the verbs since the start, at least those it holds) and of
    // this drill; then the verbs after it are done. Without a point that
    // holds, every verb is done.
    void Resume(const ResumePoint* point, const int32_t* verbs, int32_t count);
    const ResumePoint& Point() const { return point; }

    const Screen& Shown() const { return screen; }
    // The number at each position, from position 1.
    const std::vector<int32_t>& Order() const { return order; }

private:
    void Deal(uint32_t seed, const std::vector<int32_t>& numbers);
    void Did(int32_t verb);
    bool TakeUp(const ResumePoint& at, const int32_t* verbs, int32_t count);
    void ShowAt(int32_t position, uint32_t random);
    void ShowQuestion(int32_t number);
    void Refuse(const bank::QuestionVerdict& verdict);
    void NoteMissed(int32_t number);

    OpenedBank& bank;
    std::vector<int32_t> order;
    int32_t orderCursor = 1;
    int32_t unansweredCount = 0;
    std::size_t markCount = 0;  // the rows of the mark column
    Screen screen;
    int32_t verbCount = 0;
    uint64_t verbsHash = 0;
    ResumePoint point;
};

}  // namespace web

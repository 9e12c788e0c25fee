#pragma once
// What the drill does with each question number it asks for, decided once
// for every tool: whether it shows the question or refuses it, where it
// stops, and what it shows. Built in the one walk over the bank; the drill's
// own question load reads the same lines through the same scans, so the two
// agree byte for byte.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "bank/bank_walk.h"
#include "bank/shown_question.h"

namespace bank {

struct ShownItem {
    std::string bytes;  // as the list shows it: at most 99 bytes
    bool correct;
};

struct QuestionVerdict {
    int32_t number = 0;
    QuestionFault fault = QUESTION_NOT_FOUND;
    // The header line that the lookup finds: the first that bears the
    // number. 0 when none does.
    uint64_t headerLine = 0;
    // Where the drill stops: the header line, or the item line whose count
    // does not match. 0 when the file ends where that line should be.
    uint64_t faultLine = 0;
    int kind = 0;        // QuestionKind, once a complete header line is found
    std::string header;  // the header line, without its line end
    std::vector<std::string> tags;
    // For a picture question: the name the picture band paints, at most 39
    // bytes as the drill keeps it.
    std::string pictureName;

    // Once the counts fit, the drill shows the question area, also when an
    // item line then refuses the question.
    bool textShown = false;
    uint64_t textLine = 0;      // 0 when the file ends before the text
    std::string text;           // the question text line as written, without its line end
    std::string shownText;      // the question area: label, number, line feed and the text, cut where it is full
    uint64_t itemLines[2] = {};  // the correct-items and the incorrect-items line, 0 when there is none

    // The items the drill has read, in file order, the correct ones first:
    // all of them for a question shown, those of the lines before the one
    // that refuses it otherwise.
    std::vector<ShownItem> items;
    // The lines after the record up to the next header line, without the
    // blank lines at their edges: its explanation, which the drill never shows.
    // They are lines in a row, from notesLine on. A view that keeps only the
    // first lines counts the others, but for the blank lines at the end.
    std::vector<std::string> notes;
    uint64_t notesLine = 0;
    uint64_t notesLeftOut = 0;

    bool Shown() const { return fault == QUESTION_LOADED; }
};

// A header line whose record the drill never shows: it bears no number, a
// number the drill does not ask for, or one that an earlier line bears.
struct UnshownHeader {
    uint64_t line;
    bool hasNumber;
    int32_t number;
};

// A header line and what the drill does with its record.
struct HeaderVerdict {
    uint64_t line;
    // The question the drill finds there, shown or refused, and read whole;
    // null when the drill never asks for this header line.
    const QuestionVerdict* question;
    UnshownHeader unshown;  // otherwise
    // For a line whose number the drill never asks for: it asks for 1 to
    // this.
    int32_t askedCount;
};

// Takes every header line's verdict, in the order of the lines, as soon as
// the rest of the bank can no longer change it. A header line that the
// drill never looks up and that a question it asks for reads as its body
// (a question text that begins with "#", say) is no record of its own: that
// question's verdict tells of it, and it is not reported.
using HeaderReport = std::function<void(const HeaderVerdict& header)>;

class DrillView : public BankWalkObserver {
public:
    // A tool that shows no explanation keeps none of it: a bank's notes
    // may be far longer than its questions.
    enum Notes { KEEP_NOTES, DROP_NOTES };
    // With a report, every header line's verdict goes there during the
    // walk, and only those that the lines to come may still change wait:
    // a record until the walk is past its body and its notes, a number
    // until MAX_QUESTIONS header lines are seen, and the lines behind them.
    // So no more than about MAX_QUESTIONS wait, however many header lines
    // the bank has.
    // A tool that only shows an explanation may keep its first lines only,
    // and count the rest: a text file taken for a bank may hold one record
    // and a book of notes.
    explicit DrillView(Notes notes = KEEP_NOTES, HeaderReport report = nullptr,
                       std::size_t noteLinesKept = SIZE_MAX);
    // The view of one question: it keeps nothing of any other record, and
    // it has finished once the walk is past that record's body and a later
    // header line has ended its notes. Only Verdict(number) then holds, and
    // the counts too if the walk went on to the end; 0 keeps no question.
    static DrillView OfOneQuestion(int32_t number, Notes notes = KEEP_NOTES,
                                   std::size_t noteLinesKept = SIZE_MAX);

    void OnLine(const WalkedLine& line) override;
    void OnMissingBodyLine(const MissingBodyLine& missing) override;
    void OnEnd(const WalkEnd& end) override;
    bool Finished() const override;

    // After the walk. The count rule: every line whose first byte is "#" or
    // "$" counts as a question, and the drill asks for 1 to that count, at
    // most 999.
    int64_t HeaderCount() const { return headerCount; }
    int32_t AskedCount() const { return askedCount; }
    bool TooManyQuestions() const { return headerCount > MAX_QUESTIONS; }
    // Number 1 to AskedCount().
    const QuestionVerdict& Verdict(int32_t number) const { return verdicts[number]; }
    // Whether the drill looks up this header line for the number: the number
    // is asked for, and the line is the first that bears it.
    bool Decides(int32_t number, uint64_t headerLine) const;
    // The numbers asked for that no header line bears, in order.
    const std::vector<int32_t>& UnborneNumbers() const { return unborne; }

private:
    // A header line whose verdict is not reported yet.
    struct WaitingHeader {
        UnshownHeader header;
        bool decides;
        uint64_t walkedAt;  // how many lines the walk had told, this one included
        int32_t readBy;     // the number of a record that may be asked for and reads the line as its body, or 0
    };
    bool Settled(const WaitingHeader& waiting, bool isLast) const;
    void ReportSettled(bool ended);

    void OpenRecord(const WalkedLine& line);
    void TakeBodyLine(const WalkedLine& line, const BodyUse& use);
    void TakeNote(const WalkedLine& line);
    void EndNotes();
    QuestionVerdict* Reading(uint64_t headerLine, int32_t number);

    std::vector<QuestionVerdict> verdicts;  // by number, 0 unused
    std::vector<int32_t> unborne;
    HeaderReport report;
    std::deque<WaitingHeader> waiting;  // in the order of their lines
    uint64_t walked = 0;                // lines told so far
    int64_t headersSeen = 0;
    bool keepNotes;
    std::size_t noteLinesKept;
    int32_t notesOf = 0;  // the deciding record whose notes the free lines are, 0: none
    uint64_t blankNotesLeftOut = 0;  // of its notes left out, the blank ones since the last other one
    int32_t onlyNumber = -1;  // the one question kept, -1: every one
    int64_t headerCount = 0;
    int32_t askedCount = 0;
};

}  // namespace bank

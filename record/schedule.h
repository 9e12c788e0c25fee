#pragma once
// When each question comes back: the Leitner system of boxes (Sebastian
// Leitner, "So lernt man lernen", 1972), computed from a record's attempts
// whenever it is asked, never kept. A question answered right moves up a
// box and comes back after that box's days; one answered wrong goes back
// to the first box and comes back the next day; a skipped one stays where
// it was. Beside the box, a weakness that wrong answers raise faster than
// right ones lower it, for the drill of the questions still missed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "record/record.h"

namespace record {

const int LEITNER_BOXES = 5;
const int64_t DAY_MS = 24 * 60 * 60 * 1000;

// The days after which a question of the box (1 to LEITNER_BOXES) is due
// again: each box waits twice as long as the one below, 1, 2, 4, 8, 16.
int64_t LeitnerDays(int box);

// A wrong answer raises the weakness by WEAKNESS_WRONG, a right one lowers
// it by WEAKNESS_RIGHT, down to 0: a question missed once takes two right
// answers to be no longer weak, so one lucky guess does not clear it.
const int WEAKNESS_WRONG = 2;
const int WEAKNESS_RIGHT = 1;

// Days are the learner's own, from midnight to midnight where the learner
// is: zoneMs is the local time's lead on UTC, in milliseconds (JavaScript's
// -getTimezoneOffset() * 60000).
int64_t DayOf(int64_t at, int64_t zoneMs);

struct QuestionState {
    int box = 0;           // 0 until first answered right or wrong
    int64_t dueDay = 0;    // the first day it is due, once answered
    int weakness = 0;
    int answered = 0;      // attempts answered right or wrong
    int right = 0;
    bool flagged = false;
};

// A question from its record's attempts, oldest first; a question without
// a record is in no box. A right answer moves it up one box once a day at
// most, so that a question drilled five times in an afternoon is not put
// away for sixteen days.
QuestionState StateOf(const QuestionRecord* question, int64_t zoneMs);

// A question of the bank, as the schedule sees it.
struct ScheduledQuestion {
    int32_t number;
    uint64_t key;
    std::vector<std::string> fields;  // the header line's tags, as the bank has them
};

// A drill the start screen offers: how many questions it has, and the
// numbers of those it asks now, at most the size asked for.
struct Drill {
    std::size_t count = 0;
    std::vector<int32_t> numbers;
};

// The drill of a field is the page's own list of fields, which counts each
// field's questions and deals those of the fields ticked.
struct Drills {
    Drill due;         // due today, the longest overdue first
    Drill weak;        // the weakest first
    Drill unanswered;  // never answered right or wrong, in the bank's order
    Drill flagged;     // "look at this again", in the bank's order
    Drill everything;  // in the bank's order
};

// What a field's questions have come to.
struct FieldProgress {
    std::string field;
    std::size_t questions = 0;
    std::size_t seen = 0;  // answered right or wrong at least once
    std::size_t answered = 0;
    std::size_t right = 0;
};

struct Progress {
    FieldProgress all;  // every question of the bank, field empty
    std::vector<FieldProgress> fields;  // in the order the bank first names them
    // The last seven days, today among them.
    std::size_t weekAnswered = 0;
    std::size_t weekRight = 0;
};

// The size that asks every question of a drill.
const std::size_t WHOLE_DRILL = SIZE_MAX;

class Schedule {
public:
    // The bank's questions that the drill shows, in the bank's order.
    explicit Schedule(std::vector<ScheduledQuestion> questions);

    // Each drill at "now" with at most size questions asked.
    Drills ChooseDrills(const Record& record, int64_t now, int64_t zoneMs, std::size_t size) const;
    Progress MeasureProgress(const Record& record, int64_t now, int64_t zoneMs) const;

private:
    // Each question's state, in the order of questions.
    std::vector<QuestionState> States(const Record& record, int64_t zoneMs) const;

    std::vector<ScheduledQuestion> questions;
    std::vector<std::string> fieldOrder;
};

}  // namespace record

/*
 * Replays a record's attempts into one state for each question of the bank, then picks drills and
 * sums progress from those states. Both public calls begin with States, which finds a question's
 * record by its key and lets StateOf walk the attempts in order. The states run parallel to the
 * questions, so one index serves both, and a drill is a list of such indices until DrillOf turns
 * it into numbers.
 */
#include "record/schedule.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>

namespace record {

namespace {

const int64_t WEEK_DAYS = 7;

// The first size numbers of the questions at these places.
Drill DrillOf(const std::vector<ScheduledQuestion>& questions, const std::vector<std::size_t>& places,
              std::size_t size) {
    Drill drill;
    // The count is taken before the cut: 30 places and a size of 10 give a count of 30 and ten
    // numbers.
    drill.count = places.size();
    std::size_t asked = std::min(size, places.size());
    drill.numbers.reserve(asked);
    for (std::size_t p = 0; p < asked; ++p) drill.numbers.push_back(questions[places[p]].number);
    return drill;
}

void Count(const QuestionState& state, FieldProgress* progress) {
    ++progress->questions;
    if (state.answered > 0) ++progress->seen;
    progress->answered += static_cast<std::size_t>(state.answered);
    progress->right += static_cast<std::size_t>(state.right);
}

}  // namespace

// Needs a box of at least 1, as box 0 would shift by -1, which is undefined; StateOf calls it only
// once the box is set.
int64_t LeitnerDays(int box) { return int64_t{1} << (box - 1); }

int64_t DayOf(int64_t at, int64_t zoneMs) {
    int64_t local = at + zoneMs;
    // Division rounds toward zero, so a time before the epoch with a remainder needs one day less:
    // -1 ms gives 0 - 1 = -1, while exactly -DAY_MS gives -1 with no remainder and stays.
    return local / DAY_MS - (local % DAY_MS < 0 ? 1 : 0);
}

QuestionState StateOf(const QuestionRecord* question, int64_t zoneMs) {
    QuestionState state;
    if (!question) return state;
    state.flagged = question->flag.set && question->flag.on;
    bool promoted = false;  // moved up a box on promotedDay
    int64_t promotedDay = 0;
    for (const Attempt& attempt : question->attempts) {
        if (attempt.result == RESULT_SKIPPED) continue;
        int64_t day = DayOf(attempt.at, zoneMs);
        ++state.answered;
        if (attempt.result == RESULT_RIGHT) {
            ++state.right;
            state.weakness = std::max(0, state.weakness - WEAKNESS_RIGHT);
            // A question never answered is as one in the first box.
            state.box = std::max(state.box, 1);
            // A first right answer on day 10 puts a new question in box 2, due on day 12; a second
            // that day leaves both as they are.
            if (!(promoted && promotedDay == day)) {
                state.box = std::min(state.box + 1, LEITNER_BOXES);
                promoted = true;
                promotedDay = day;
            }
        } else {
            state.weakness += WEAKNESS_WRONG;
            // The day's promotion is not forgotten here: for a new question, right, wrong and
            // right again on one day ends in box 1, but wrong and then right ends in box 2.
            state.box = 1;
        }
        state.dueDay = day + LeitnerDays(state.box);
    }
    return state;
}

Schedule::Schedule(std::vector<ScheduledQuestion> questions) : questions(std::move(questions)) {
    std::unordered_map<std::string, std::size_t> named;
    for (const ScheduledQuestion& question : this->questions) {
        for (const std::string& field : question.fields) {
            // The insertion succeeds only for a name not met before, so a field takes its place
            // where the bank first names it.
            if (named.emplace(field, fieldOrder.size()).second) fieldOrder.push_back(field);
        }
    }
}

std::vector<QuestionState> Schedule::States(const Record& record, int64_t zoneMs) const {
    std::unordered_map<uint64_t, const QuestionRecord*> byKey;
    byKey.reserve(record.questions.size());
    for (const QuestionRecord& question : record.questions) byKey.emplace(question.key, &question);
    std::vector<QuestionState> states;
    states.reserve(questions.size());
    for (const ScheduledQuestion& question : questions) {
        auto found = byKey.find(question.key);
        // A question without a record gets the default state, whose box 0 puts it among the
        // unanswered.
        states.push_back(StateOf(found == byKey.end() ? nullptr : found->second, zoneMs));
    }
    return states;
}

Drills Schedule::ChooseDrills(const Record& record, int64_t now, int64_t zoneMs, std::size_t size) const {
    std::vector<QuestionState> states = States(record, zoneMs);
    int64_t today = DayOf(now, zoneMs);
    std::vector<std::size_t> due, weak, unanswered, flagged, everything;
    for (std::size_t q = 0; q < questions.size(); ++q) {
        const QuestionState& state = states[q];
        // An unanswered question has dueDay 0 and would pass for long overdue without the test of
        // its box.
        if (state.box > 0 && state.dueDay <= today) due.push_back(q);
        if (state.weakness > 0) weak.push_back(q);
        if (state.box == 0) unanswered.push_back(q);
        if (state.flagged) flagged.push_back(q);
        everything.push_back(q);
    }
    // Of two due on the same day the lower box comes first, and a full tie keeps the bank's order.
    std::stable_sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        return std::tie(states[a].dueDay, states[a].box) < std::tie(states[b].dueDay, states[b].box);
    });
    std::stable_sort(weak.begin(), weak.end(),
                     [&](std::size_t a, std::size_t b) { return states[a].weakness > states[b].weakness; });
    Drills drills;
    drills.due = DrillOf(questions, due, size);
    drills.weak = DrillOf(questions, weak, size);
    drills.unanswered = DrillOf(questions, unanswered, size);
    drills.flagged = DrillOf(questions, flagged, size);
    drills.everything = DrillOf(questions, everything, size);
    return drills;
}

Progress Schedule::MeasureProgress(const Record& record, int64_t now, int64_t zoneMs) const {
    std::vector<QuestionState> states = States(record, zoneMs);
    Progress progress;
    std::unordered_map<std::string, std::size_t> fieldPlace;
    progress.fields.resize(fieldOrder.size());
    for (std::size_t f = 0; f < fieldOrder.size(); ++f) {
        progress.fields[f].field = fieldOrder[f];
        fieldPlace.emplace(fieldOrder[f], f);
    }
    for (std::size_t q = 0; q < questions.size(); ++q) {
        Count(states[q], &progress.all);
        std::vector<std::size_t> counted;
        for (const std::string& field : questions[q].fields) {
            std::size_t f = fieldPlace[field];
            // A tag repeated on one question must not count it twice in that field.
            if (std::find(counted.begin(), counted.end(), f) != counted.end()) continue;
            counted.push_back(f);
            Count(states[q], &progress.fields[f]);
        }
    }
    // The learner's week, over every question of the record: an edited
    // bank does not take away what was done.
    int64_t firstDay = DayOf(now, zoneMs) - (WEEK_DAYS - 1);
    // With today as day 100, firstDay is 94, so today and the six days before it count.
    for (const QuestionRecord& question : record.questions) {
        for (const Attempt& attempt : question.attempts) {
            if (attempt.result == RESULT_SKIPPED || DayOf(attempt.at, zoneMs) < firstDay) continue;
            ++progress.weekAnswered;
            if (attempt.result == RESULT_RIGHT) ++progress.weekRight;
        }
    }
    return progress;
}

}  // namespace record

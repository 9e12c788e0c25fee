/*
 * Changes a record in memory: adds an attempt, sets a flag or merges a second record into the
 * first. Each of these finds or makes entries by key, changes them, and ends by cutting the record
 * back to its limits. Attempts are kept ascending and without duplicates, an order that the
 * cutting and the look at a question's latest attempt rely on.
 */
#include "record/record_changes.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace record {

namespace {

// -1 puts a question without attempts before one answered at time 0. The last element is the
// latest only because attempts are sorted.
int64_t LastAttempt(const QuestionRecord& question) {
    return question.attempts.empty() ? -1 : question.attempts.back().at;
}

int64_t LastTouched(const QuestionRecord& question) {
    int64_t last = LastAttempt(question);
    if (question.flag.set) last = std::max(last, question.flag.at);
    return last;
}

// Attempts ascending, each once.
void Settle(std::vector<Attempt>* attempts) {
    std::sort(attempts->begin(), attempts->end());
    attempts->erase(std::unique(attempts->begin(), attempts->end()), attempts->end());
}

// total must be the count over all questions and above MAX_ATTEMPTS, since dropped - 1 is used as
// a position.
void DropOldestAttempts(Record* record, std::size_t total) {
    struct Place {
        int64_t at;
        std::size_t question;
        std::size_t attempt;
    };
    std::vector<Place> places;
    places.reserve(total);
    for (std::size_t q = 0; q < record->questions.size(); ++q) {
        const std::vector<Attempt>& attempts = record->questions[q].attempts;
        for (std::size_t a = 0; a < attempts.size(); ++a) places.push_back(Place{attempts[a].at, q, a});
    }
    std::size_t dropped = total - MAX_ATTEMPTS;
    // A full sort is not needed: with 100,003 attempts dropped is 3, and once position 2 is
    // settled, places 0 to 2 hold the three oldest, in any order.
    std::nth_element(places.begin(), places.begin() + static_cast<std::ptrdiff_t>(dropped - 1), places.end(),
                     [](const Place& a, const Place& b) { return a.at < b.at; });
    // Each question's oldest attempts come first in it, so dropping is
    // cutting a count from the front of each.
    std::vector<std::size_t> cut(record->questions.size(), 0);
    for (std::size_t p = 0; p < dropped; ++p) ++cut[places[p].question];
    for (std::size_t q = 0; q < record->questions.size(); ++q) {
        std::vector<Attempt>& attempts = record->questions[q].attempts;
        attempts.erase(attempts.begin(), attempts.begin() + static_cast<std::ptrdiff_t>(cut[q]));
    }
}

}  // namespace

QuestionRecord& EntryOf(Record* record, uint64_t key, int32_t number) {
    for (QuestionRecord& question : record->questions) {
        if (question.key == key) return question;
    }
    QuestionRecord question;
    question.key = key;
    question.number = number;
    record->questions.push_back(question);
    return record->questions.back();
}

void AddAttempt(Record* record, uint64_t key, int32_t number, const Attempt& attempt) {
    QuestionRecord& question = EntryOf(record, key, number);
    question.number = number;
    question.attempts.push_back(attempt);
    Settle(&question.attempts);
    // Last, because it may reorder or shorten questions, after which the reference could stand for
    // another entry.
    KeepWithinLimits(record);
}

void SetFlag(Record* record, uint64_t key, int32_t number, bool on, int64_t at) {
    QuestionRecord& question = EntryOf(record, key, number);
    question.flag.set = true;
    question.flag.on = on;
    question.flag.at = at;
    KeepWithinLimits(record);
}

void MergeRecord(Record* record, const Record& other) {
    std::unordered_map<uint64_t, std::size_t> byKey;
    for (std::size_t q = 0; q < record->questions.size(); ++q) byKey[record->questions[q].key] = q;
    for (const QuestionRecord& theirs : other.questions) {
        auto found = byKey.find(theirs.key);
        if (found == byKey.end()) {
            // The index is taken before the push, so it is the new entry's; a key that comes again
            // in other then merges into it.
            byKey[theirs.key] = record->questions.size();
            record->questions.push_back(theirs);
            Settle(&record->questions.back().attempts);
            continue;
        }
        QuestionRecord& ours = record->questions[found->second];
        // Compared before the attempts are joined, while ours still ends with its own latest; on a
        // tie our number stays.
        if (LastAttempt(theirs) > LastAttempt(ours)) ours.number = theirs.number;
        if (theirs.flag.set && (!ours.flag.set || theirs.flag.at > ours.flag.at)) ours.flag = theirs.flag;
        ours.attempts.insert(ours.attempts.end(), theirs.attempts.begin(), theirs.attempts.end());
        Settle(&ours.attempts);
    }
    if (record->header.learner.empty()) record->header.learner = other.header.learner;
    KeepWithinLimits(record);
}

void KeepWithinLimits(Record* record) {
    std::size_t total = 0;
    for (const QuestionRecord& question : record->questions) total += question.attempts.size();
    // Attempts go first, so a question that lost all of them and has no flag counts as -1 in the
    // sort below.
    if (total > MAX_ATTEMPTS) DropOldestAttempts(record, total);
    std::vector<QuestionRecord>& questions = record->questions;
    if (questions.size() > MAX_QUESTIONS) {
        std::stable_sort(questions.begin(), questions.end(), [](const QuestionRecord& a, const QuestionRecord& b) {
            return LastTouched(a) > LastTouched(b);
        });
        questions.resize(MAX_QUESTIONS);
    }
}

}  // namespace record

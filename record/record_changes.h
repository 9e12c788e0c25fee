#pragma once
// What changes a learner's record: an attempt, a flag, and another record
// merged into it. Each keeps the record within the limits that a reader
// holds it to, so that every record saved is read again.
#include <cstdint>

#include "record/record.h"

namespace record {

// The question's entry, made when it has none yet.
QuestionRecord& EntryOf(Record* record, uint64_t key, int32_t number);

// The attempt at the question that is number in the bank now. The same
// attempt again is kept once.
void AddAttempt(Record* record, uint64_t key, int32_t number, const Attempt& attempt);

// "Look at this again" set or cleared at that time.
void SetFlag(Record* record, uint64_t key, int32_t number, bool on, int64_t at);

// Question by question: an attempt that both have (the same at, chose and
// result) is kept once, so merging the same file again changes nothing; a
// flag is the one set or cleared later; a question's number is that of the
// record whose last attempt at it is later. The record keeps its own
// header, and takes the other's learner when it has none.
void MergeRecord(Record* record, const Record& other);

// Past MAX_ATTEMPTS the oldest attempts go, and past MAX_QUESTIONS the
// entries that were last touched longest ago: a record never grows past
// what a reader takes.
void KeepWithinLimits(Record* record);

}  // namespace record

#pragma once
// The reader of a record file. It streams: a visitor takes each question,
// with its attempts, as soon as the file has given it whole, and the header
// at the end, so that a tool that sums up a class keeps what it sums, not
// every attempt of every file. Every fault is found, and the first one told,
// with where it is in the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "record/record.h"

namespace record {

// What is wrong with a file, by the order in which a reader tells them:
// a file that is not JSON, not a record, or of a version it does not know
// is told so, whatever else is wrong in it.
enum RecordFault {
    RECORD_FINE,
    RECORD_TOO_LARGE,          // high: the limit in bytes
    RECORD_EMPTY,
    RECORD_NOT_JSON,
    RECORD_CUT_SHORT,          // the JSON ends before it is complete
    RECORD_NOT_RECORD,         // no "morivane": "record"
    RECORD_NO_VERSION,
    RECORD_UNKNOWN_VERSION,    // value: the file's; high: the version read
    RECORD_TOO_MANY_QUESTIONS, // high: the limit
    RECORD_TOO_MANY_ATTEMPTS,  // high: the limit
    RECORD_NOT_OBJECT,         // member: where; likewise below
    RECORD_NOT_LIST,
    RECORD_NOT_STRING,
    RECORD_NOT_BOOLEAN,
    RECORD_NOT_WHOLE_NUMBER,
    RECORD_OUT_OF_RANGE,       // value, low, high
    RECORD_MISSING_RECORD_MEMBER,  // value: the member's name, missing from the top object
    RECORD_MISSING_MEMBER,     // value: the member's name; member: the object
    RECORD_MEMBER_TWICE,
    RECORD_BAD_KEY,            // value
    RECORD_KEY_TWICE,          // value
    RECORD_BAD_ITEM,           // value; low, high: the items' numbers
    RECORD_BAD_RESULT,         // value
};

struct ReadFault {
    RecordFault fault = RECORD_FINE;
    // Where: the byte from the file's start (0 first), and its line and
    // column (1 first), the column counted in characters; all 0 for a fault
    // of the whole file.
    uint64_t byte = 0;
    uint64_t line = 0;
    uint64_t column = 0;
    // The member at fault as a path from the top, "questions[2].key".
    std::string member;
    std::string value;  // the value at fault as the file has it, cut short
    int64_t low = 0;
    int64_t high = 0;

    bool Fine() const { return fault == RECORD_FINE; }
};

class RecordVisitor {
public:
    virtual ~RecordVisitor() = default;
    // Each entry of "questions", in the file's order, its attempts ascending.
    virtual void OnQuestion(const QuestionRecord& question) = 0;
    // At the end of a file that gave every question.
    virtual void OnHeader(const RecordHeader& header) = 0;
};

// Reads a record file's bytes. The visitor's calls stop at the first
// fault; a fault found later in the file may outrank it (a version the
// reader does not know, say), so a caller drops what a file gave when it
// is refused.
ReadFault ReadRecord(const char* bytes, std::size_t size, RecordVisitor* visitor);

// The whole record, questions in the file's order, for a caller that keeps
// it (the page); empty when refused.
ReadFault ReadWholeRecord(const char* bytes, std::size_t size, Record* record);

}  // namespace record

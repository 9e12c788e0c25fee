#pragma once
// One pass over a whole bank, line by line, telling what each line is to the
// drill: a header line, a body line of a record, or a free line. For the
// tools that read a whole bank at once; nothing is rewound, so a pipe serves
// as well as a file. It keeps only the few records whose body lines are
// still to come, and which question numbers it has met.
#include <cstdint>
#include <string>
#include <vector>

#include "bank/bank_file.h"

namespace bank {

// A line as the body of one record reads it.
struct BodyUse {
    uint64_t headerLine;
    int32_t number;
    BodyRole role;
    int32_t itemsWanted;  // for an item line: what its header asks for
    // The first header line that bears its number, which the drill shows
    // for that number (if the number is asked for: 1 to the count of header
    // lines, and at most 999).
    bool decides;
    // No earlier body line of the record has already made the drill refuse
    // it, so the drill reads this line.
    bool reached;
    ItemLineDescription items;  // for an item line
};

struct WalkedLine {
    uint64_t number;        // from 1, as the reader counts lines
    const char* bytes;      // the line as read, with a zero byte after it
    std::size_t length;     // zero bytes within it included
    int piece;              // 0, or which further piece of a file line over 1023 bytes
    bool cut;               // the next line is a further piece of this file line
    bool isHeader;          // first byte "#" or "$": the drill counts it as a question
    HeaderLineDescription header;  // when isHeader
    // A header line that is the first to bear its number (1 to 999): the
    // one the drill shows for that number, if it asks for it.
    bool decides;
    int useCount;           // records that read the line as their body: 0 to 3
    BodyUse uses[3];
    // A line that no record reads belongs to the last header line before
    // it, as that question's notes: 0 before the first header line.
    uint64_t notesOf;
};

// The line's bytes without the line feed that ends it.
std::string LineWithoutEnd(const WalkedLine& line);

// A record whose header line is complete and whose counts fit, but which
// the end of the file cuts short: its missing body lines read as empty.
struct MissingBodyLine {
    uint64_t headerLine;
    int32_t number;
    BodyRole role;
    int32_t itemsWanted;
    bool decides;
    bool reached;
};

struct WalkEnd {
    uint64_t lineCount;
    int64_t headerCount;  // the lines whose first byte is "#" or "$"
    bool metEndMark;      // a 0x1A byte ended the file for the drill
    uint64_t markLine;    // where the 0x1A byte stands
    std::size_t markColumn;  // from 1, in bytes
    uint64_t bytesBehindMark;
    uint64_t headersBehindMark;  // lines behind the mark that begin with "#" or "$"
};

class BankWalkObserver {
public:
    virtual ~BankWalkObserver() = default;
    virtual void OnLine(const WalkedLine& line) = 0;
    virtual void OnMissingBodyLine(const MissingBodyLine&) {}
    virtual void OnEnd(const WalkEnd&) {}
    // Nothing that the lines to come hold can change what the observer
    // keeps: once every observer says so, the walk stops, and tells no end.
    virtual bool Finished() const { return false; }
};

// Reads the bank from where it stands to its end and tells every observer,
// in their order, about each line, then about what the end cut short; or
// stops once every observer has finished.
void WalkBank(BankFile* bank, const std::vector<BankWalkObserver*>& observers);

}  // namespace bank

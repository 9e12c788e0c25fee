#pragma once
// What the checker keeps during its walk, shared by the files that do its
// jobs: each group of its functions below names the file that holds them.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "bank/bank_walk.h"
#include "bank/drill_view.h"
#include "check/bank_check.h"
#include "check/check_messages.h"
#include "check/finding_buffer.h"
#include "cli/catalog.h"

namespace check {

// What is still to know of a header line until the count of header lines
// tells whether the drill asks for its number, or for the number of a
// record that reads it as its body.
struct HeaderSeen {
    uint64_t line;
    int fieldsRead;
    int32_t number;
    bool decides;
    bank::HeaderStop stop;
    std::size_t stopColumn;
    int piece;
    int readerCount;
    int32_t readers[3];  // the numbers of the records that read the line as their body and decide them
    std::vector<PendingFinding> unlessInShownBody;  // HEADER_NOT_IN_SHOWN_BODY
};

// Whether the drill asks for a number, as far as the header lines seen tell.
enum Asked { ASKED, NOT_ASKED, ASKED_UNKNOWN };

// The correct-items line that did not match: a hint follows when the record
// would match one line further down, as when its question text goes on over
// two lines: the line after holds the correct items, the one after that the
// incorrect ones.
struct PendingHint {
    bool active = false;
    bool nextHoldsCorrect = false;  // the line after has been read, and it does
    uint64_t line;
    int piece;
    int32_t number;
    uint64_t headerLine;
    int32_t correctWanted;
    int32_t incorrectWanted;
};

struct BankChecker::State {
    State(const bank::DrillView& view, const std::string& fileName, cli::ToolLanguage language)
        : view(view), fileName(fileName), language(language), findingBuffer(view) {}

    const bank::DrillView& view;
    std::string fileName;
    cli::ToolLanguage language;
    FindingBuffer findingBuffer;
    std::vector<Finding> findings;  // after the walk
    std::deque<HeaderSeen> waitingHeaders;  // in the order of their lines
    int64_t headersSeen = 0;
    std::vector<bank::MissingBodyLine> missingLines;
    PendingHint hint;
    int64_t questionCount = 0;
    long errors = 0, warnings = 0;

    // The encoding, across the whole file.
    bool utf8Valid = true;
    uint64_t firstNonAsciiLine = 0;
    std::string utf8Carry;      // a UTF-8 character that a cut line splits
    std::string shiftJisCarry;  // a lead byte that a cut line parts from its second byte
    bool byteOrderMark = false;
    std::string utf16Mark;  // the byte-order mark of a UTF-16 file, as the finding names it

    std::string Say(int id, std::initializer_list<cli::MessageArgument> arguments = {}) const {
        return cli::Say(CHECK_CATALOGS, language, id, arguments);
    }
    std::string Count(int one, int many, long long count) const {
        return cli::SayCount(CHECK_CATALOGS, language, one, many, count);
    }
    std::string Box(bank::QuestionFault fault) const;
    std::string Field(int index) const;
    std::string Role(bank::BodyRole role) const;
    std::string DescribeStop(bank::HeaderStop stop, int field) const;

    // A finding at a line of the walk (at), or at the line given.
    void Add(Group group, Condition condition, const bank::WalkedLine* at, uint64_t line, std::size_t column,
             cli::DiagnosticKind kind, int message, std::vector<cli::MessageArgument> arguments,
             uint64_t recordLine = 0, int32_t number = 0);
    void AddForRecord(const bank::WalkedLine& at, std::size_t column, cli::DiagnosticKind kind, int message,
                      std::vector<cli::MessageArgument> arguments, int32_t number, uint64_t headerLine) {
        Add(GROUP_RECORD, RECORD_SHOWN, &at, at.number, column, kind, message, std::move(arguments), headerLine,
            number);
    }

    // encoding_check.cpp
    void CheckEncoding(const bank::WalkedLine& line);
    void CheckFullWidthMark(const bank::WalkedLine& line);
    void CheckFullWidthDigits(const bank::WalkedLine& line, std::size_t column);
    // record_check.cpp
    void CheckHeader(const bank::WalkedLine& line);
    void CheckPictureName(const bank::WalkedLine& line);
    void CheckQuestionText(const bank::WalkedLine& line, const bank::BodyUse& use);
    void CheckQuestionBox(const bank::WalkedLine& line, const bank::BodyUse& use);
    void CheckItemLine(const bank::WalkedLine& line, const bank::BodyUse& use);
    void CheckHint(const bank::WalkedLine& line);
    // header_settling.cpp
    Asked IsAsked(int32_t number, bool ended) const;
    bool Settle(HeaderSeen* header, bool ended);
    void SettleWaitingHeaders(bool ended);
    // bank_check.cpp
    bool Holds(Condition condition, int32_t number, uint64_t recordLine) const;
    void Finish(const bank::WalkEnd& end);
};

}  // namespace check

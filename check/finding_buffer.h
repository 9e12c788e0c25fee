#pragma once
// The checker's findings until the end of its walk: some hold only if the
// end agrees, and of one message only so many are named, the rest counted.
// At the end, the findings that hold, in the order of their lines.
#include <cstdint>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "bank/drill_view.h"
#include "check/bank_check.h"

namespace check {

// Some findings hold only if the walk's end agrees: a record's findings
// count only when the drill shows that record, and an encoding finding
// depends on whether the whole file turns out to be UTF-8 or UTF-16.
enum Condition {
    ALWAYS,
    RECORD_SHOWN,              // the record at recordLine decides the question number, which the drill asks for
    HEADER_NOT_IN_SHOWN_BODY,  // the header line is no body line of a record that the drill shows
    SHIFT_JIS_FILE,            // the file is neither UTF-8 nor UTF-16, so it is meant as Shift-JIS
    NOT_UTF16_FILE,            // the bytes of UTF-16 text mean nothing to the drill: the file's own finding says enough
    ABOVE_COUNT,               // number is more than the count of header lines
};

// Findings on one line come in this order.
enum Group { GROUP_FILE, GROUP_ENCODING, GROUP_RECORD, GROUP_OTHER_HEADER, GROUP_END_MARK, GROUP_FOLDED };

struct PendingFinding {
    Finding finding;
    Condition condition;
    int32_t number;       // for RECORD_SHOWN and ABOVE_COUNT
    Group group;
    uint64_t order;
};

// Whether a condition holds at the end of the walk, for a finding about the
// record of that number at that header line.
using ConditionHolds = std::function<bool(Condition condition, int32_t number, uint64_t recordLine)>;

struct SettledFindings {
    std::vector<Finding> findings;  // in the order of their lines
    long errors = 0, warnings = 0;
};

class FindingBuffer {
public:
    // The view tells which records can have findings.
    explicit FindingBuffer(const bank::DrillView& view) : view(view) {}

    // A finding as it is found: the order of finding orders the findings of
    // one group on one line.
    PendingFinding Pending(Finding finding, Condition condition, int32_t number, Group group) {
        return {std::move(finding), condition, number, group, order++};
    }
    void Keep(PendingFinding p);

    // After the walk: the findings whose conditions hold, and a finding a
    // message for those past the ones named, sorted by their lines.
    SettledFindings Settle(const ConditionHolds& holds);

private:
    // The findings of one message past the ones named.
    struct FoldKey {
        int message;
        cli::DiagnosticKind kind;
        Condition condition;
        int32_t number;
        bool operator<(const FoldKey& o) const {
            return std::tie(message, kind, condition, number) < std::tie(o.message, o.kind, o.condition, o.number);
        }
    };
    struct Folded {
        uint64_t count = 0;
        uint64_t firstLine = 0;
    };
    struct MessageNamed {
        uint64_t count = 0;
        uint64_t lastLine = 0;
    };

    const bank::DrillView& view;
    std::vector<PendingFinding> pending;
    std::map<int, MessageNamed> named;
    std::map<FoldKey, Folded> folded;
    uint64_t order = 0;
};

}  // namespace check

#include "check/finding_buffer.h"

#include <algorithm>

#include "bank/bank_file.h"

namespace check {

using namespace bank;
using namespace cli;

namespace {

// A bank gets this many findings of one message named one by one, and a
// count of the rest: a flood of one fault (millions of header lines without
// a number) tells nothing more line by line, and naming each would keep
// them all until the report is sorted. A bank of 999 questions with an
// explanation under each has far fewer lines than this, so every bank that
// a person writes is reported whole. A record's own findings are never
// folded: only the records that the drill shows have them, at most 999.
const uint64_t NAMED_FINDINGS_OF_ONE_MESSAGE = 10000;

}  // namespace

// A record's finding can hold only if its header line is the first to bear
// its number, so only those of at most 999 records are kept.
void FindingBuffer::Keep(PendingFinding p) {
    if (p.condition == RECORD_SHOWN) {
        const bool firstToBear = p.number >= 1 && p.number <= MAX_QUESTIONS &&
                                 view.Verdict(p.number).headerLine == p.finding.recordLine;
        if (firstToBear) pending.push_back(std::move(p));
        return;
    }
    MessageNamed& ofMessage = named[p.finding.message];
    // Findings come in the order of their lines but for a few that the end
    // of the walk adds: those are named, so that the named ones come first.
    if (ofMessage.count < NAMED_FINDINGS_OF_ONE_MESSAGE || p.finding.line < ofMessage.lastLine) {
        ++ofMessage.count;
        ofMessage.lastLine = std::max(ofMessage.lastLine, p.finding.line);
        pending.push_back(std::move(p));
        return;
    }
    Folded& more = folded[FoldKey{p.finding.message, p.finding.kind, p.condition,
                                  p.condition == ABOVE_COUNT ? p.number : 0}];
    if (more.count++ == 0) more.firstLine = p.finding.line;
}

SettledFindings FindingBuffer::Settle(const ConditionHolds& holds) {
    std::vector<PendingFinding> kept;
    for (PendingFinding& p : pending)
        if (holds(p.condition, p.number, p.finding.recordLine)) kept.push_back(std::move(p));
    pending.clear();
    SettledFindings settled;
    std::map<std::pair<int, DiagnosticKind>, Folded> foldedOfMessage;
    for (const auto& [key, more] : folded) {
        if (!holds(key.condition, key.number, 0)) continue;
        Folded& of = foldedOfMessage[{key.message, key.kind}];
        of.firstLine = of.count ? std::min(of.firstLine, more.firstLine) : more.firstLine;
        of.count += more.count;
    }
    for (const auto& [message, more] : foldedOfMessage) {
        Finding finding{more.firstLine, 0, message.second, CHECK_MORE_OF_THE_SAME,
                        {{"count", std::to_string(more.count)}, {"like", std::to_string(named[message.first].lastLine)}},
                        0, 0};
        kept.push_back(Pending(std::move(finding), ALWAYS, 0, GROUP_FOLDED));
        (message.second == DIAGNOSTIC_ERROR ? settled.errors : settled.warnings) += static_cast<long>(more.count);
    }
    std::sort(kept.begin(), kept.end(), [](const PendingFinding& a, const PendingFinding& b) {
        if (a.finding.line != b.finding.line) return a.finding.line < b.finding.line;
        if (a.group != b.group) return a.group < b.group;
        return a.order < b.order;
    });
    for (PendingFinding& p : kept) {
        if (p.group != GROUP_FOLDED) (p.finding.kind == DIAGNOSTIC_ERROR ? settled.errors : settled.warnings)++;
        settled.findings.push_back(std::move(p.finding));
    }
    return settled;
}

}  // namespace check

// The header lines whose own findings wait for the count of header lines:
// only then is it known whether the drill asks for their number, or for
// that of a record that reads them as its body.
#include "check/checker_state.h"

namespace check {

using namespace bank;
using namespace cli;

// The drill asks for 1 to the count of header lines, at most 999, so a
// number is sure to be asked for once that many header lines are seen.
Asked BankChecker::State::IsAsked(int32_t number, bool ended) const {
    if (number < 1 || number > MAX_QUESTIONS) return NOT_ASKED;
    if (number <= headersSeen) return ASKED;
    return ended ? NOT_ASKED : ASKED_UNKNOWN;
}

// A header line's own findings hold unless a record that the drill shows
// reads it as its body; a record that the drill never shows has a warning
// of its own. Gives false while the header lines to come may change that.
bool BankChecker::State::Settle(HeaderSeen* header, bool ended) {
    const Asked own = header->decides ? IsAsked(header->number, ended) : NOT_ASKED;
    if (own == ASKED_UNKNOWN) return false;
    if (own == NOT_ASKED) {
        bool unknown = false;
        for (int r = 0; r < header->readerCount; ++r) {
            const Asked reader = IsAsked(header->readers[r], ended);
            if (reader == ASKED) return true;  // that record's body: its findings tell of the line
            unknown = unknown || reader == ASKED_UNKNOWN;
        }
        if (unknown) return false;
        // Outside the count or again, depending on how many header lines come.
        if (header->fieldsRead >= HEADER_NUMBER && header->number >= 1 && header->number <= MAX_QUESTIONS &&
            header->number > headersSeen && !ended)
            return false;
    }
    for (PendingFinding& p : header->unlessInShownBody) {
        p.condition = ALWAYS;
        findingBuffer.Keep(std::move(p));
    }
    if (own == ASKED) return true;
    WalkedLine at{};
    at.piece = header->piece;
    const int32_t number = header->number;
    // The count of header lines goes into the message at the end.
    if (header->fieldsRead < HEADER_NUMBER)
        Add(GROUP_OTHER_HEADER, ALWAYS, &at, header->line, header->stopColumn, DIAGNOSTIC_WARNING,
            CHECK_HEADER_WITHOUT_NUMBER, {{"why", DescribeStop(header->stop, 0)}}, header->line);
    else if (number < 1 || number > headersSeen)
        Add(GROUP_OTHER_HEADER, ended || number < 1 ? ALWAYS : ABOVE_COUNT, &at, header->line, 0,
            DIAGNOSTIC_WARNING, CHECK_NUMBER_OUTSIDE, {{"number", std::to_string(number)}}, header->line, number);
    else if (number <= MAX_QUESTIONS)
        Add(GROUP_OTHER_HEADER, ALWAYS, &at, header->line, 0, DIAGNOSTIC_WARNING, CHECK_NUMBER_AGAIN,
            {{"number", std::to_string(number)}, {"first", std::to_string(view.Verdict(number).headerLine)}},
            header->line);
    return true;
}

void BankChecker::State::SettleWaitingHeaders(bool ended) {
    while (!waitingHeaders.empty() && Settle(&waitingHeaders.front(), ended)) waitingHeaders.pop_front();
}

}  // namespace check

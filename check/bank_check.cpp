/*
 * Gathers the findings on a bank while it is walked and decides at the walk's end which of them
 * count. OnLine runs the checks of the shared State on each line, and Add stores a finding
 * together with a condition that may still be open, such as whether the drill shows the record at
 * all. OnEnd hands over to Finish, which adds what only the whole file can tell, has the stored
 * conditions judged by Holds, and fills the list and the counts. The accessors at the bottom read
 * those results, so they are of use only after OnEnd.
 */
#include "check/bank_check.h"

#include "check/checker_state.h"
#include "check/shell_advice.h"
#include "drill/box_texts.h"

namespace check {

using namespace bank;
using namespace cli;

namespace {

// Indexed by the place of the field in a header line, from 0: number, item count, correct count.
// The order must stay as it is, since Field looks up the word without a range check.
const int FIELD_MESSAGES[] = {CHECK_FIELD_NUMBER, CHECK_FIELD_ITEM_COUNT, CHECK_FIELD_CORRECT_COUNT};

// There is no default case, so that a compiler can warn when a role is added to BodyRole and has
// no word here. The question text leaves the switch and shares the return at the end, which also
// covers a value outside the enum.
int RoleMessage(BodyRole role) {
    switch (role) {
    case BODY_CORRECT_ITEMS: return CHECK_ROLE_CORRECT_ITEMS;
    case BODY_INCORRECT_ITEMS: return CHECK_ROLE_INCORRECT_ITEMS;
    case BODY_QUESTION_TEXT: break;
    }
    return CHECK_ROLE_QUESTION_TEXT;
}

}  // namespace

std::string BankChecker::State::Box(QuestionFault fault) const { return RefusalText(fault); }
// The index must be 0, 1 or 2. DescribeStop may pass field - 1, so a stop at a comma has to come
// with a field of at least 1.
std::string BankChecker::State::Field(int index) const { return Say(FIELD_MESSAGES[index]); }
std::string BankChecker::State::Role(BodyRole role) const { return Say(RoleMessage(role)); }

// Gives a bare phrase without a full stop, so that it can stand inside a longer message.
// HEADER_READ_WHOLE, where nothing stopped the reading, gives an empty string.
std::string BankChecker::State::DescribeStop(HeaderStop stop, int field) const {
    switch (stop) {
    case HEADER_STOP_FIELD_MISSING: return Say(CHECK_STOP_FIELD_MISSING, {{"field", Field(field)}});
    case HEADER_STOP_NO_DIGITS: return Say(CHECK_STOP_NO_DIGITS, {{"field", Field(field)}});
    case HEADER_STOP_SIGN_WITHOUT_DIGITS: return Say(CHECK_STOP_SIGN_WITHOUT_DIGITS, {{"field", Field(field)}});
    // A missing comma is noticed on the way to the next field, so field names the one that could
    // not be reached and the message names the one before it. With field 1 the text is "no comma
    // after the number", not "after the item count". The case below counts the same way.
    case HEADER_STOP_COMMA_MISSING: return Say(CHECK_STOP_COMMA_MISSING, {{"field", Field(field - 1)}});
    case HEADER_STOP_SPACE_BEFORE_COMMA: return Say(CHECK_STOP_SPACE_BEFORE_COMMA, {{"field", Field(field - 1)}});
    case HEADER_STOP_NO_PICTURE_NAME: return Say(CHECK_STOP_NO_PICTURE_NAME);
    case HEADER_READ_WHOLE: break;
    }
    return "";
}

// Stores a finding without deciding whether it will be reported. One that hangs on
// HEADER_NOT_IN_SHOWN_BODY is parked with the last waiting header, so waitingHeaders must not be
// empty when that condition is passed. Any other goes to findingBuffer, where its condition is
// judged in Finish.
void BankChecker::State::Add(Group group, Condition condition, const WalkedLine* at, uint64_t line,
                             std::size_t column, DiagnosticKind kind, int message,
                             std::vector<MessageArgument> arguments, uint64_t recordLine, int32_t number) {
    // A null at means that no walked line is at hand, as with the findings Finish adds; the piece
    // is then 0. The arguments are moved, so the caller's list is used up.
    Finding finding{line, column, kind, message, std::move(arguments), at ? at->piece : 0, recordLine};
    PendingFinding p = findingBuffer.Pending(std::move(finding), condition, number, group);
    if (condition == HEADER_NOT_IN_SHOWN_BODY)
        waitingHeaders.back().unlessInShownBody.push_back(std::move(p));
    else
        findingBuffer.Keep(std::move(p));
}

// Judges a stored condition from the final state of the walk, so it must not be asked before
// questionCount is set and the last line has been seen.
bool BankChecker::State::Holds(Condition condition, int32_t number, uint64_t recordLine) const {
    switch (condition) {
    case ALWAYS: return true;
    // The line goes along with the number because two header lines can bear the same number, and
    // the drill shows only one of those records.
    case RECORD_SHOWN: return view.Decides(number, recordLine);
    // Must agree with the test for utf8 in Finish. A file of plain ASCII passes: it is valid
    // UTF-8, but its firstNonAsciiLine stays 0. Once the file is taken for UTF-8 or UTF-16, a
    // finding about broken Shift-JIS would only repeat that one cause line after line.
    case SHIFT_JIS_FILE: return !(utf8Valid && firstNonAsciiLine > 0) && utf16Mark.empty();
    case NOT_UTF16_FILE: return utf16Mark.empty();
    case ABOVE_COUNT: return number > questionCount;
    // SettleWaitingHeaders has already dealt with these, so one that arrives here counts as
    // holding.
    case HEADER_NOT_IN_SHOWN_BODY: break;  // settled with its header line
    }
    return true;
}

// The order of the steps matters: questionCount comes first because Holds compares numbers with
// it, then the findings about the whole file are added, then the waiting headers are settled, and
// the buffer is settled last, when nothing more can be added.
void BankChecker::State::Finish(const WalkEnd& end) {
    questionCount = view.HeaderCount();
    // Not the same as questionCount when the bank has more header lines than the drill asks for.
    // The messages on missing numbers quote this count, the one on too many questions quotes the
    // count of header lines.
    const int32_t drilled = view.AskedCount();
    const std::string count = std::to_string(questionCount);

    if (questionCount == 0) Add(GROUP_FILE, ALWAYS, nullptr, 1, 0, DIAGNOSTIC_ERROR, CHECK_NO_HEADER, {});
    if (view.TooManyQuestions())
        Add(GROUP_FILE, ALWAYS, nullptr, 1, 0, DIAGNOSTIC_ERROR, CHECK_TOO_MANY_QUESTIONS, {{"count", count}});
    // Neighbouring numbers are joined into one finding, so that a large gap does not fill the
    // report. This relies on the numbers coming in ascending order.
    const std::vector<int32_t>& unborne = view.UnborneNumbers();
    for (std::size_t run = 0; run < unborne.size(); ++run) {
        // With 4, 5, 6 and 9 unborne, first is 4, the inner loop moves run on to 6, and one
        // finding names 4 to 6. The outer loop then goes on to 9, where first equals last and the
        // message for a single number is used.
        const int32_t first = unborne[run];
        while (run + 1 < unborne.size() && unborne[run + 1] == unborne[run] + 1) ++run;
        const int32_t last = unborne[run];
        const std::string box = Box(QUESTION_NOT_FOUND);
        if (first == last)
            Add(GROUP_FILE, ALWAYS, nullptr, 1, 0, DIAGNOSTIC_ERROR, CHECK_NUMBER_MISSING,
                {{"first", std::to_string(first)}, {"count", std::to_string(drilled)}, {"box", box}});
        else
            Add(GROUP_FILE, ALWAYS, nullptr, 1, 0, DIAGNOSTIC_ERROR, CHECK_NUMBERS_MISSING,
                {{"first", std::to_string(first)}, {"last", std::to_string(last)}, {"count", std::to_string(drilled)},
                 {"box", box}});
    }

    // These waited until now because the message names the last line of the file. Each stands on
    // its record's header line, as the line it is about does not exist, and is dropped if the
    // drill never shows that record.
    for (const MissingBodyLine& missing : missingLines)
        Add(GROUP_RECORD, RECORD_SHOWN, nullptr, missing.headerLine, 0, DIAGNOSTIC_ERROR, CHECK_BODY_LINE_MISSING,
            {{"number", std::to_string(missing.number)}, {"role", Role(missing.role)},
             {"last", std::to_string(end.lineCount)}, {"box", Box(ItemLineFault(missing.role))}},
            missing.headerLine, missing.number);

    // Must come before findingBuffer.Settle: a finding parked with its header line is not in the
    // buffer yet and would be lost.
    SettleWaitingHeaders(true);

    // ASCII text is valid UTF-8 too but needs no conversion, so at least one byte beyond ASCII is
    // asked for before the file is called UTF-8.
    const bool utf8 = utf8Valid && firstNonAsciiLine > 0;
    // Added ahead of the UTF-8 finding, since CHECK_BOM_IN_UTF8 speaks of "the conversion below"
    // and leaves the command to that finding. Without UTF-8 text the message gives its own command
    // for removing the mark.
    if (byteOrderMark)
        Add(GROUP_ENCODING, ALWAYS, nullptr, 1, 1, DIAGNOSTIC_WARNING, utf8 ? CHECK_BOM_IN_UTF8 : CHECK_BOM,
            {{"command", ByteOrderMarkAdvice(fileName)}});
    if (utf8)
        Add(GROUP_ENCODING, ALWAYS, nullptr, firstNonAsciiLine, 0, DIAGNOSTIC_WARNING, CHECK_UTF8_FILE,
            {{"command", Utf8Advice(fileName, byteOrderMark)}});
    if (!utf16Mark.empty())
        Add(GROUP_ENCODING, ALWAYS, nullptr, 1, 1, DIAGNOSTIC_WARNING, CHECK_UTF16_FILE,
            {{"mark", utf16Mark}, {"command", Utf16Advice(fileName)}});

    // An end mark with nothing after it hides nothing and is not reported. The findings below are
    // also held back for UTF-16, where a byte 0x1A can be half of an ordinary character.
    if (end.metEndMark && end.bytesBehindMark > 0) {
        const std::string bytes = Count(CHECK_BYTES_ONE, CHECK_BYTES_MANY, static_cast<long long>(end.bytesBehindMark));
        // Hidden header lines mean that whole questions are lost, so they get a message that
        // counts them.
        if (end.headersBehindMark > 0)
            Add(GROUP_END_MARK, NOT_UTF16_FILE, nullptr, end.markLine, 0, DIAGNOSTIC_WARNING, CHECK_END_MARK_HIDES,
                {{"at", std::to_string(end.markColumn)}, {"bytes", bytes},
                 {"headers", Count(CHECK_HEADER_LINES_ONE, CHECK_HEADER_LINES_MANY,
                                   static_cast<long long>(end.headersBehindMark))}});
        else
            Add(GROUP_END_MARK, NOT_UTF16_FILE, nullptr, end.markLine, 0, DIAGNOSTIC_WARNING, CHECK_END_MARK,
                {{"at", std::to_string(end.markColumn)}, {"bytes", bytes}});
    }

    // Conditions can be judged only now, because a later line may change the answer: a file can
    // look like UTF-8 for hundreds of lines until one line breaks it, and only then do the earlier
    // Shift-JIS findings hold.
    SettledFindings settled = findingBuffer.Settle(
        [this](Condition condition, int32_t number, uint64_t recordLine) { return Holds(condition, number, recordLine); });
    // A number outside the count of header lines is told against that count,
    // which only the end knows.
    for (Finding& finding : settled.findings)
        if (finding.message == CHECK_NUMBER_OUTSIDE) finding.arguments.push_back({"count", count});
    findings = std::move(settled.findings);
    errors = settled.errors;
    warnings = settled.warnings;
}

BankChecker::BankChecker(const DrillView& view, const std::string& fileName, ToolLanguage language)
    : state(std::make_unique<State>(view, fileName, language)) {}

// Defined here and not in the header because unique_ptr can delete State only where the type is
// complete, which checker_state.h makes it.
BankChecker::~BankChecker() = default;

// The first three checks look at the line itself, whatever its place in a record. The loop then
// checks it once for each body role it plays. A header line can also stand in the body of an
// earlier record, so the header check is no alternative to the loop but follows it.
void BankChecker::OnLine(const WalkedLine& line) {
    state->CheckHint(line);
    state->CheckEncoding(line);
    state->CheckFullWidthMark(line);
    for (int u = 0; u < line.useCount; ++u) {
        const BodyUse& use = line.uses[u];
        // A role that the drill does not get to in that record raises no finding.
        // OnMissingBodyLine applies the same rule to lines that do not exist.
        if (!use.reached) continue;
        if (use.role == BODY_QUESTION_TEXT)
            state->CheckQuestionText(line, use);
        else
            state->CheckItemLine(line, use);
    }
    if (line.isHeader) {
        state->CheckHeader(line);
        // Only a header line sets off this round, with false while the walk goes on; Finish makes
        // the last one with true.
        state->SettleWaitingHeaders(false);
    }
}

void BankChecker::OnMissingBodyLine(const MissingBodyLine& missing) {
    // Only kept here, since the report needs the file's line count from OnEnd. A missing question
    // text is left out: Finish names the drill's box through ItemLineFault, which is for the two
    // item lines.
    if (missing.reached && missing.role != BODY_QUESTION_TEXT) state->missingLines.push_back(missing);
}

void BankChecker::OnEnd(const WalkEnd& end) { state->Finish(end); }

const std::vector<Finding>& BankChecker::Findings() const { return state->findings; }
int64_t BankChecker::QuestionCount() const { return state->questionCount; }
long BankChecker::ErrorCount() const { return state->errors; }
long BankChecker::WarningCount() const { return state->warnings; }

}  // namespace check

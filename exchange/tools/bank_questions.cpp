/*
 * Links a bank's walk to the exchange tools. ReadBankView feeds the bank to a drill view and
 * further observers; of the verdicts that come out, ReportLeftOut reports those the drill does not
 * show, and the others can be turned into a UTF-8 draft or into a record that keeps the bank's own
 * bytes.
 */
#include "exchange/tools/bank_questions.h"

#include "cli/tool_input.h"
#include "exchange/tools/exchange_tool.h"
#include "text/cp932.h"

namespace exchange {

using namespace bank;
using namespace cli;
using namespace text;

namespace {

std::string Utf8(const std::string& bytes) { return DecodeCp932(bytes.data(), bytes.size(), nullptr); }

}  // namespace

bool ReadBankView(const ToolRun& run, const std::string& input, DrillView* view,
                  const std::vector<BankWalkObserver*>& others) {
    ToolInput bank;
    if (!OpenToolInput(run, input, &bank)) return false;
    std::vector<BankWalkObserver*> observers{view};
    observers.insert(observers.end(), others.begin(), others.end());
    WalkBank(&bank.bank, observers);
    // The outcome is kept so that the bank is closed on failure too. By now the observers have
    // been fed, so a caller must drop what they gathered when this gives false.
    const bool failed = ToolInputFailed(run, bank);
    CloseToolInput(&bank);
    return !failed;
}

// False prints nothing and also means that header.question is not null, which the export relies on
// when it dereferences it. The tests run from most to least known: a question that is not shown, a
// record with only a number, a record without one.
bool ReportLeftOut(const ToolRun& run, const std::string& input, const HeaderVerdict& header) {
    if (header.question && header.question->Shown()) return false;
    const std::string where = input + ":" + std::to_string(header.line);
    if (header.question)
        ReportError(where, SayExchange(run, EXCHANGE_RECORD_UNUSABLE, {{"number", std::to_string(header.question->number)}}));
    else if (header.unshown.hasNumber)
        ReportError(where, SayExchange(run, EXCHANGE_RECORD_NEVER_SHOWN, {{"number", std::to_string(header.unshown.number)},
                                                                          {"asked", std::to_string(header.askedCount)}}));
    else
        ReportError(where, SayExchange(run, EXCHANGE_RECORD_WITHOUT_NUMBER));
    return true;
}

DraftQuestion DraftOfQuestion(const QuestionVerdict& question) {
    DraftQuestion draft{};
    draft.text = Utf8(question.text);
    draft.picture = Utf8(question.pictureName);
    for (const ShownItem& item : question.items) draft.items.push_back({Utf8(item.bytes), item.correct, 0});
    for (const std::string& tag : question.tags) draft.tags.push_back(Utf8(tag));
    for (const std::string& note : question.notes) draft.explanation.push_back(Utf8(note));
    return draft;
}

RecordBytes RecordOfQuestion(const QuestionVerdict& question) {
    RecordBytes record;
    record.pictureName = question.pictureName;  // empty for a plain question
    record.tags = question.tags;
    record.text = question.text;
    // The record has no mark on each item but two lists, so the mixed order is lost: A correct, B
    // incorrect, C correct become A, C and B.
    for (const ShownItem& item : question.items) (item.correct ? record.correct : record.incorrect).push_back(item.bytes);
    record.notes = question.notes;
    return record;
}

}  // namespace exchange

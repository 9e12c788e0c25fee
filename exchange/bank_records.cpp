/*
 * Reads a bank in one walk and hands its records on in the order of the file. ReadBankView fills
 * the view, EntriesInFileOrder lists the questions and the unshown headers from it, and
 * ReportLeftOut tells which entries have to be skipped. The verdict of an entry that stays can
 * then become a UTF-8 draft or a record of the bank's own bytes.
 */
#include "exchange/bank_records.h"

#include <algorithm>

#include "cli/tool_input.h"
#include "exchange/exchange_tool.h"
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
    // The view and the other observers share a single walk, so the input need not be read twice.
    std::vector<BankWalkObserver*> observers{view};
    observers.insert(observers.end(), others.begin(), others.end());
    WalkBank(&bank.bank, observers);
    // Asked after the walk, to catch a read that failed on the way, and before the close. On false
    // the observers may already hold part of the bank.
    const bool failed = ToolInputFailed(run, bank);
    CloseToolInput(&bank);
    return !failed;
}

// Entries point to the view's verdicts and headers instead of copying them, so the view must
// outlive them unchanged. Exactly one of the two pointers is set in each entry.
std::vector<BankEntry> EntriesInFileOrder(const DrillView& view) {
    std::vector<BankEntry> entries;
    for (int32_t number = 1; number <= view.AskedCount(); ++number) {
        const QuestionVerdict& verdict = view.Verdict(number);
        // A headerLine of 0 marks a number without a header line, which gets no entry.
        if (verdict.headerLine) entries.push_back({verdict.headerLine, &verdict, nullptr});
    }
    std::sort(entries.begin(), entries.end(), [](const BankEntry& a, const BankEntry& b) { return a.line < b.line; });
    // Both lists are in the order of their lines: merge them.
    std::vector<BankEntry> merged;
    merged.reserve(entries.size() + view.UnshownHeaders().size());
    auto question = entries.begin();
    for (const UnshownHeader& unshown : view.UnshownHeaders()) {
        for (; question != entries.end() && question->line < unshown.line; ++question) merged.push_back(*question);
        merged.push_back({unshown.line, nullptr, &unshown});
    }
    // Adds the questions after the last unshown header, or all of them when there is none.
    merged.insert(merged.end(), question, entries.end());
    return merged;
}

// Gives true when the entry is left out, after reporting why at its line, and false without a
// report when the drill shows it.
bool ReportLeftOut(const ToolRun& run, const std::string& input, const DrillView& view, const BankEntry& entry) {
    if (entry.verdict && entry.verdict->Shown()) return false;
    const std::string where = input + ":" + std::to_string(entry.line);
    if (entry.verdict)
        ReportError(where, SayExchange(run, EXCHANGE_RECORD_UNUSABLE, {{"number", std::to_string(entry.verdict->number)}}));
    else if (entry.unshown->hasNumber)
        ReportError(where, SayExchange(run, EXCHANGE_RECORD_NEVER_SHOWN, {{"number", std::to_string(entry.unshown->number)},
                                                                          {"asked", std::to_string(view.AskedCount())}}));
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

// Keeps the bytes undecoded and splits the items by correctness: right, wrong, right gives two
// correct and one incorrect, each list in the question's item order.
RecordBytes RecordOfQuestion(const QuestionVerdict& question) {
    RecordBytes record;
    record.pictureName = question.kind == PICTURE_QUESTION ? question.pictureName : "";
    record.tags = question.tags;
    record.text = question.text;
    for (const ShownItem& item : question.items) (item.correct ? record.correct : record.incorrect).push_back(item.bytes);
    record.notes = question.notes;
    return record;
}

}  // namespace exchange

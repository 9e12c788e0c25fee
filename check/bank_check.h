#pragma once
// The bank checker: reads a bank exactly as the drill does, through the
// bank code's walk, and reports every fault that would stop a drill and
// every oddity that the drill accepts but that is surely not meant. It
// reads in the same one pass as any other tool that walks the bank.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bank/bank_walk.h"
#include "bank/drill_view.h"
#include "check/check_messages.h"
#include "cli/tool.h"

namespace check {

struct Finding {
    uint64_t line;        // from 1; a finding about the whole file stands on line 1
    std::size_t column;   // from 1, as an editor counts; 0 for the whole line
    cli::DiagnosticKind kind;
    int message;          // CheckMessage
    std::vector<cli::MessageArgument> arguments;
    int piece;            // a further piece of a file line over 1023 bytes: which one
    // The header line of the record the finding is about, 0 when it is
    // about the whole file or about no record.
    uint64_t recordLine;
};

class BankChecker : public bank::BankWalkObserver {
public:
    // The name is the file's as the user gave it; the advice to convert a
    // UTF-8 file names it. The view must see the walk before the checker,
    // which asks it what the drill does with each record.
    BankChecker(const bank::DrillView& view, const std::string& fileName, cli::ToolLanguage language);
    ~BankChecker() override;
    BankChecker(const BankChecker&) = delete;
    BankChecker& operator=(const BankChecker&) = delete;

    void OnLine(const bank::WalkedLine& line) override;
    void OnMissingBodyLine(const bank::MissingBodyLine& missing) override;
    void OnEnd(const bank::WalkEnd& end) override;

    // After the walk: the findings in the order of their lines.
    const std::vector<Finding>& Findings() const;
    int64_t QuestionCount() const;
    long ErrorCount() const;
    long WarningCount() const;

private:
    struct State;
    std::unique_ptr<State> state;
};

// Whether a finding is about the whole file rather than about a place in
// it: a question number that no header line bears, the count of header
// lines, the file's encoding or byte-order mark, a 0x1A byte that hides the
// rest. Such a finding stands on a line only because a report needs one.
bool FindingIsAboutTheFile(const Finding& finding);

// The message of a finding, and the report's last line, in the language.
std::string SayFinding(const Finding& finding, cli::ToolLanguage language);
std::string SayCheckSummary(const BankChecker& checker, cli::ToolLanguage language);

// "FILE:LINE[:COLUMN]: error|warning: message"
std::string FormatFinding(const std::string& fileName, const Finding& finding, cli::ToolLanguage language);

// Where a report goes, a line at a time with its line feed. A report names
// thousands of findings, each with the file's name as the user gave it: held
// whole, it would grow with the length of that name.
using ReportWriter = std::function<void(const std::string& line)>;

// The checker's findings after its walk, a line each. errorsOnly leaves the
// warnings out.
void WriteFindings(const BankChecker& checker, const std::string& fileName, cli::ToolLanguage language,
                   bool errorsOnly, const ReportWriter& write);

// The whole report after the checker's walk as the command prints it: the
// findings, then the count line. errorsOnly leaves the warnings out of the
// lines but not out of the count. Gives 0 without errors, 1 with errors.
int WriteCheckReport(const BankChecker& checker, const std::string& fileName, cli::ToolLanguage language,
                     bool errorsOnly, const ReportWriter& write);

}  // namespace check

// morivane-check [-q] [--lang ja|en] [FILE]: checks a question bank before a
// drill meets its faults one at a time.
#include <cstdio>
#include <string>

#include "check/bank_check.h"
#include "cli/command_line.h"
#include "cli/tool_input.h"

using namespace bank;
using namespace check;
using namespace cli;

namespace {

int CheckBankCommand(ToolRun& run) {
    std::string path = "data.txt";
    bool errorsOnly = false;
    const CommandLine line = {CHECK_CATALOGS, CHECK_OVERVIEW, CHECK_EXIT_STATUS,
                              {Flag("-q", CHECK_HELP_QUIET, &errorsOnly), LanguageOption(),
                               FileArgument(CHECK_VALUE_FILE, &path)}};
    int status;
    if (!ReadCommandLine(run, line, &status)) return status;
    ToolInput input;
    if (!OpenToolInput(run, path, &input)) return TOOL_CANNOT_GO_ON;
    DrillView view(DrillView::DROP_NOTES);
    BankChecker checker(view, input.name, run.language);
    // The view and the checker go through the bank in one walk. The checker is built on this same
    // view, so the view has to outlive it, and the report has to wait until the walk is over.
    WalkBank(&input.bank, {&view, &checker});
    // Asked before the input is closed and before the report is written: findings from a bank read
    // only in part would rest on a count of header lines that may be too low.
    bool failed = ToolInputFailed(run, input);
    CloseToolInput(&input);
    if (failed) return TOOL_CANNOT_GO_ON;
    return WriteCheckReport(checker, input.name, run.language, errorsOnly,
                            [](const std::string& line) { WriteMessage(stdout, line); });
}

}  // namespace

int main(int argc, char** argv) { return RunTool("morivane-check", argc, argv, CheckBankCommand); }

// morivane-check [-q] [--lang ja|en] [FILE]: checks a question bank before a
// drill meets its faults one at a time.
#include <cstdio>
#include <string>

#include "check/bank_check.h"
#include "cli/tool_input.h"

using namespace bank;
using namespace check;
using namespace cli;

namespace {

int CheckBankCommand(ToolRun& run) {
    std::string path;
    bool errorsOnly = false;
    bool havePath = false;
    for (const std::string& argument : run.arguments) {
        if (argument == "--help") return ShowUsage(Say(CHECK_CATALOGS, run.language, CHECK_USAGE));
        if (argument == "-q") {
            errorsOnly = true;
        } else if (int refused = TakeFileArgument(run, argument, &path, &havePath)) {
            return refused;
        }
    }
    ToolInput input;
    if (!OpenToolInput(run, havePath ? path : "data.txt", &input)) return TOOL_CANNOT_GO_ON;
    DrillView view(DrillView::DROP_NOTES);
    BankChecker checker(view, input.name, run.language);
    WalkBank(&input.bank, {&view, &checker});
    bool failed = ToolInputFailed(run, input);
    CloseToolInput(&input);
    if (failed) return TOOL_CANNOT_GO_ON;
    return WriteCheckReport(checker, input.name, run.language, errorsOnly,
                            [](const std::string& line) { WriteMessage(stdout, line); });
}

}  // namespace

int main(int argc, char** argv) { return RunTool("morivane-check", argc, argv, CheckBankCommand); }

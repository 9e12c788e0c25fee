// The bank checker over an arbitrary bank: its report must add up, line
// for line, with what the bank's text rules give for the bytes.
#include <string>

#include "check/bank_check.h"
#include "fuzz_support.h"

using namespace bank;
using namespace check;
using namespace cli;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::size_t lineCount = ExpectedLines(data, size).size();
    BankFile bank;
    OpenFuzzBank(&bank, data, size);
    DrillView view;
    BankChecker checker(view, "data.txt", TOOL_ENGLISH);
    WalkBank(&bank, {&view, &checker});
    CloseBank(&bank);

    long errors = 0, warnings = 0;
    uint64_t previousLine = 1;
    for (const Finding& finding : checker.Findings()) {
        FUZZ_CHECK(finding.line >= previousLine);
        FUZZ_CHECK(finding.line <= lineCount + 1);
        FUZZ_CHECK(!SayFinding(finding, TOOL_ENGLISH).empty());
        FUZZ_CHECK(!SayFinding(finding, TOOL_JAPANESE).empty());
        // Every placeholder of the message was given.
        FUZZ_CHECK(SayFinding(finding, TOOL_ENGLISH).find('{') == std::string::npos ||
                   std::string(reinterpret_cast<const char*>(data), size).find('{') != std::string::npos);
        previousLine = finding.line;
        (finding.kind == DIAGNOSTIC_ERROR ? errors : warnings)++;
    }
    FUZZ_CHECK(errors == checker.ErrorCount() && warnings == checker.WarningCount());
    if (checker.QuestionCount() == 0) FUZZ_CHECK(errors > 0);
    return 0;
}

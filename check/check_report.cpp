// The checker's findings as its report says them.
#include "check/bank_check.h"

#include "cli/tool_output.h"

namespace check {

using namespace cli;

// Goes by the message id alone, so a message not listed here counts as being about its line; a new
// message about the whole file needs a case of its own.
bool FindingIsAboutTheFile(const Finding& finding) {
    switch (finding.message) {
    case CHECK_NO_HEADER:
    case CHECK_TOO_MANY_QUESTIONS:
    case CHECK_NUMBER_MISSING:
    case CHECK_NUMBERS_MISSING:
    case CHECK_UTF8_FILE:
    case CHECK_UTF16_FILE:
    case CHECK_BOM_IN_UTF8:
    case CHECK_BOM:
    case CHECK_END_MARK:
    case CHECK_END_MARK_HIDES:
        return true;
    default:
        return false;
    }
}

std::string SayFinding(const Finding& finding, ToolLanguage language) {
    std::string message = Say(CHECK_CATALOGS, language, finding.message, finding.arguments);
    // Pieces count from 0 but are shown from 1: piece 1 is reported as 2, while piece 0 gets no
    // note at all.
    if (finding.piece > 0)
        message += Say(CHECK_CATALOGS, language, CHECK_PIECE_OF_LONG_LINE, {{"piece", std::to_string(finding.piece + 1)}});
    return message;
}

std::string SayCheckSummary(const BankChecker& checker, ToolLanguage language) {
    return Say(CHECK_CATALOGS, language, CHECK_SUMMARY,
               {{"questions", SayCount(CHECK_CATALOGS, language, CHECK_QUESTIONS_ONE, CHECK_QUESTIONS_MANY,
                                       checker.QuestionCount())},
                {"errors", SayCount(CHECK_CATALOGS, language, CHECK_ERRORS_ONE, CHECK_ERRORS_MANY, checker.ErrorCount())},
                {"warnings", SayCount(CHECK_CATALOGS, language, CHECK_WARNINGS_ONE, CHECK_WARNINGS_MANY,
                                      checker.WarningCount())}});
}

std::string FormatFinding(const std::string& fileName, const Finding& finding, ToolLanguage language) {
    std::string where = fileName + ":" + std::to_string(finding.line);
    if (finding.column > 0) where += ":" + std::to_string(finding.column);
    return DiagnosticLine(where, finding.kind, SayFinding(finding, language));
}

void WriteFindings(const BankChecker& checker, const std::string& fileName, ToolLanguage language, bool errorsOnly,
                   const ReportWriter& write) {
    // Each call of write gets one finding with its line break, in the order in which the checker
    // holds them.
    for (const Finding& finding : checker.Findings())
        if (!errorsOnly || finding.kind == DIAGNOSTIC_ERROR) write(FormatFinding(fileName, finding, language) + "\n");
}

// With errorsOnly the warnings are not listed, yet the summary still gives their count.
int WriteCheckReport(const BankChecker& checker, const std::string& fileName, ToolLanguage language, bool errorsOnly,
                     const ReportWriter& write) {
    WriteFindings(checker, fileName, language, errorsOnly, write);
    write(SayCheckSummary(checker, language) + "\n");
    // Warnings alone do not change the result: 0 errors and 5 warnings still return TOOL_FINE.
    return checker.ErrorCount() > 0 ? TOOL_FAULTS_FOUND : TOOL_FINE;
}

}  // namespace check

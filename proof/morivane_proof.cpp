// morivane-proof [FILE] [-o OUT.html] [--force]: one page that shows a whole
// bank as the drill reads it, to proofread and to print before anyone
// drills it.
#include <cstdio>
#include <string>

#include "cli/bank_text.h"
#include "cli/page_tool.h"
#include "cli/tool.h"
#include "cli/tool_input.h"
#include "cli/tool_output.h"
#include "cli/tool_path.h"
#include "proof/bank_proof.h"
#include "proof/proof_messages.h"
#include "text/unicode.h"

using namespace proof;
using namespace bank;
using namespace check;
using namespace cli;
using namespace text;

namespace {

const char PAGE_NAME[] = "proof.html";

std::string SayProof(const ToolRun& run, int id, std::initializer_list<MessageArgument> arguments = {}) {
    return Say(PROOF_CATALOGS, run.language, id, arguments);
}

// The page names the bank by its file name alone, so that the same bank
// gives the same page wherever it lies.
std::string BankFileName(const std::string& path) {
    const std::string name = BaseName(path);
    return CleanUtf8(name.data(), name.size(), nullptr);
}

bool WritePage(const ToolRun& run, const std::string& path, const ProofBank& bank, bool force) {
    if (path == "-") {
        return WriteProofPage(bank, run.language, [](const std::string& piece) {
            return std::fwrite(piece.data(), 1, piece.size(), stdout) == piece.size();
        });
    }
    ExistingFile existing;
    if (!MayWritePage(path, {ProofPageStartLength(), ProofPageEndLength(), IsProofPage}, force,
                      SayProof(run, PROOF_NOT_OWN_PAGE), &existing))
        return false;
    SafeFile file;
    if (!file.Open(run, path, existing)) return false;
    WriteProofPage(bank, run.language,
                   [&file](const std::string& piece) { return file.Write(piece.data(), piece.size()); });
    return file.Commit();
}

// Every finding of the checker goes to the standard error, as a compiler's
// would, and onto the page.
void TakeFindings(const ToolRun& run, const std::string& bankName, const BankChecker& checker, ProofBank* bank) {
    WriteFindings(checker, bankName, run.language, false,
                  [](const std::string& line) { WriteMessage(stderr, line); });
    PlaceFindings(checker, run.language, bank);
}

int Proof(ToolRun& run) {
    PageToolOptions options;
    int status = TOOL_FINE;
    if (!ParsePageToolOptions(run, &options, &status)) return status;
    if (options.help) return ShowUsage(SayProof(run, PROOF_USAGE));
    ToolInput input;
    if (!OpenToolInput(run, options.bankPath, &input)) return TOOL_CANNOT_GO_ON;
    ProofBank bank;
    bank.fromStandardInput = input.isStandardInput;
    bank.name = BankFileName(options.bankPath);
    DrillView view = ProofView();
    ProofCollector collector(view, &bank);
    BankChecker checker(view, options.bankPath, run.language);
    WalkBank(&input.bank, {&view, &collector, &checker});
    const bool readFailed = ToolInputFailed(run, input);
    CloseToolInput(&input);
    if (readFailed) return TOOL_CANNOT_GO_ON;
    TakeFindings(run, options.bankPath, checker, &bank);

    const std::string pagePath = PagePath(options, input.isStandardInput, PAGE_NAME);
    if (!WritePage(run, pagePath, bank, options.force)) return TOOL_CANNOT_GO_ON;
    if (pagePath != "-") {
        ReportPageWritten(run, SayProof(run, PROOF_PAGE_WRITTEN,
                                        {{"bank", ShownArgument(options.bankPath)},
                                         {"questions", std::to_string(bank.questionCount)},
                                         {"page", ShownArgument(pagePath)}}));
        OpenPageInBrowser(run, pagePath);
    }

    return checker.ErrorCount() > 0 ? TOOL_FAULTS_FOUND : TOOL_FINE;
}

}  // namespace

int main(int argc, char** argv) { return RunTool("morivane-proof", argc, argv, Proof); }

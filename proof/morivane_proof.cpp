// morivane-proof [FILE] [-o OUT.html] [--force]: one page that shows a whole
// bank as the drill reads it, to proofread and to print before anyone
// drills it.
#include <cstdio>
#include <string>

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

#include "cli/bank_text.h"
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

struct ProofOptions {
    std::string bankPath = "data.txt";
    std::string pagePath;  // empty: beside the bank
    bool force = false;
    bool help = false;
};

bool ParseOptions(const ToolRun& run, ProofOptions* options, int* status) {
    bool havePath = false;
    for (std::size_t i = 0; i < run.arguments.size(); ++i) {
        const std::string& argument = run.arguments[i];
        std::string value;
        if (argument == "--help") {
            options->help = true;
        } else if (argument == "--force") {
            options->force = true;
        } else if (TakeOptionValue(run.arguments, &i, "-o", &value) ||
                   TakeOptionValue(run.arguments, &i, "--output", &value)) {
            if (value.empty()) {
                *status = RefuseUsage(run, SayShared(run, SHARED_MISSING_VALUE, {{"option", "-o"}}));
                return false;
            }
            options->pagePath = value;
        } else if ((*status = TakeFileArgument(run, argument, &options->bankPath, &havePath)) != TOOL_FINE) {
            return false;
        }
    }
    return true;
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

void OpenInBrowser(const std::string& path) {
#ifdef _WIN32
    ShellExecuteW(nullptr, L"open", WidePath(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
#else
    (void)path;
#endif
}

// Every finding of the checker goes to the standard error, as a compiler's
// would, and onto the page.
void TakeFindings(const ToolRun& run, const std::string& bankName, const BankChecker& checker, ProofBank* bank) {
    std::string report;
    for (const Finding& finding : checker.Findings()) report += FormatFinding(bankName, finding, run.language) + "\n";
    WriteMessage(stderr, report);
    PlaceFindings(checker, run.language, bank);
}

int Proof(ToolRun& run) {
    ProofOptions options;
    int status = TOOL_FINE;
    if (!ParseOptions(run, &options, &status)) return status;
    if (options.help) return ShowUsage(SayProof(run, PROOF_USAGE));
    ToolInput input;
    if (!OpenToolInput(run, options.bankPath, &input)) return TOOL_CANNOT_GO_ON;
    ProofBank bank;
    bank.fromStandardInput = input.isStandardInput;
    bank.name = BankFileName(options.bankPath);
    DrillView view(DrillView::DROP_NOTES);
    ProofCollector collector(view, &bank);
    BankChecker checker(view, options.bankPath, run.language);
    WalkBank(&input.bank, {&view, &collector, &checker});
    const bool readFailed = ToolInputFailed(run, input);
    CloseToolInput(&input);
    if (readFailed) return TOOL_CANNOT_GO_ON;
    TakeFindings(run, options.bankPath, checker, &bank);

    std::string pagePath = options.pagePath;
    if (pagePath.empty())
        pagePath = input.isStandardInput ? "-" : JoinPath(FolderOf(options.bankPath), PAGE_NAME);
    if (!WritePage(run, pagePath, bank, options.force)) return TOOL_CANNOT_GO_ON;
    if (pagePath != "-") {
        std::string written = EscapeControls(std::string(run.name) + ": " +
                                             SayProof(run, PROOF_PAGE_WRITTEN,
                                                      {{"bank", ShownArgument(options.bankPath)},
                                                       {"questions", std::to_string(bank.questionCount)},
                                                       {"page", ShownArgument(pagePath)}})) +
                              "\n";
        WriteMessage(stderr, written);
        if (run.startedFromExplorer) OpenInBrowser(pagePath);
    }

    return checker.ErrorCount() > 0 ? TOOL_FAULTS_FOUND : TOOL_FINE;
}

}  // namespace

int main(int argc, char** argv) { return RunTool("morivane-proof", argc, argv, Proof); }

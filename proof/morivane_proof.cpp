// morivane-proof [FILE] [-o OUT.html] [--force]: one page that shows a whole
// bank as the drill reads it, to proofread and to print before anyone
// drills it.
#include <cstdio>
#include <string>

#include "bank/bank_file.h"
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

// The page names the bank by its file name, and a drill's data.txt, which
// every bank is, by its folder's name too ("questions/data.txt"): a teacher
// prints the proofs of several banks. The rest of the path is left out, so
// that the same bank gives the same page wherever its folder lies.
std::string BankFileName(const std::string& path) {
    std::string name = BaseName(path);
    const std::string folder = BaseName(FolderOf(path));
    if (name == BANK_FILE_NAME && !folder.empty() && folder != "." && folder != ".." && folder != "/") {
        name = folder + "/" + name;
    }
    return CleanUtf8(name.data(), name.size(), nullptr);
}

// The proof: every finding of the checker goes to the standard error, as a
// compiler's would, and onto the page.
class ProofPage : public BankPage {
public:
    bool Read(const ToolRun& run, ToolInput* input, const std::string& bankPath) override {
        language_ = run.language;
        bank_.fromStandardInput = input->isStandardInput;
        bank_.name = BankFileName(bankPath);
        ProofCollector collector(view_, &bank_);
        BankChecker checker(view_, bankPath, run.language);
        WalkBank(&input->bank, {&view_, &collector, &checker});
        if (ToolInputFailed(run, *input)) return false;
        WriteFindings(checker, bankPath, run.language, false,
                      [](const std::string& line) { WriteMessage(stderr, line); });
        PlaceFindings(checker, run.language, &bank_);
        hasErrors_ = checker.ErrorCount() > 0;
        return true;
    }
    bool Write(const PageWriter& write) override { return WriteProofPage(bank_, language_, write); }
    std::size_t QuestionCount() const override { return bank_.questionCount; }
    bool HasErrors() const override { return hasErrors_; }

private:
    ToolLanguage language_ = TOOL_ENGLISH;
    DrillView view_ = ProofView();  // the cards' verdicts, notes and tags
    ProofBank bank_;
    bool hasErrors_ = false;
};

const PageToolKind PROOF_PAGE = {PROOF_CATALOGS,  PROOF_OVERVIEW,     PROOF_EXIT_STATUS,  "proof.html",
                                 {ProofPageStartLength(), ProofPageEndLength(), IsProofPage},
                                 PROOF_NOT_OWN_PAGE, PROOF_PAGE_WRITTEN};

int Proof(ToolRun& run) {
    PageToolOptions options;
    int status;
    if (!ReadPageToolCommandLine(run, PROOF_PAGE, {}, &options, &status)) return status;
    ProofPage page;
    return MakeBankPage(run, PROOF_PAGE, options, &page);
}

}  // namespace

int main(int argc, char** argv) { return RunTool("morivane-proof", argc, argv, Proof); }

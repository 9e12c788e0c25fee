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
#include "stats/record_files.h"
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
    explicit ProofPage(const std::vector<std::string>& records) : records_(records) {}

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
        return records_.empty() || ReadClassFigures(run);
    }
    bool Write(const PageWriter& write) override { return WriteProofPage(bank_, language_, write); }
    std::size_t QuestionCount() const override { return bank_.questionCount; }
    bool HasErrors() const override { return hasErrors_; }

private:
    // The class's figures, each question's on its card.
    bool ReadClassFigures(const ToolRun& run) {
        std::vector<stats::KeyedQuestion> keyed;
        std::vector<stats::ReportQuestion> shown;
        stats::TakeBankQuestions(view_, &keyed, &shown);
        stats::ClassRecords records(std::move(keyed));
        std::vector<std::string> passedOver;
        if (!stats::ReadRecordFiles(run, records_, &records, &passedOver)) return false;
        bank_.classFigures = stats::FigureClass(records.Answers());
        bank_.hasClassFigures = true;
        for (ProofCard& card : bank_.cards) {
            for (std::size_t q = 0; q < shown.size(); ++q)
                if (card.drilled && card.drilled->Shown() && shown[q].number == card.drilled->number)
                    card.figures = &bank_.classFigures.questions[q];
        }
        return true;
    }

    const std::vector<std::string>& records_;
    ToolLanguage language_ = TOOL_ENGLISH;
    DrillView view_ = ProofView();  // the cards' verdicts, notes and tags
    ProofBank bank_;
    bool hasErrors_ = false;
};

const PageToolKind PROOF_PAGE = {PROOF_CATALOGS,  PROOF_OVERVIEW,     PROOF_EXIT_STATUS,  PROOF_PAGE_NAME,
                                 {ProofPageStartLength(), ProofPageEndLength(), IsProofPage},
                                 PROOF_NOT_OWN_PAGE, PROOF_PAGE_WRITTEN};

int Proof(ToolRun& run) {
    PageToolOptions options;
    bool withStats = false;
    std::vector<std::string> records;
    int status;
    if (!ReadPageToolCommandLine(run, PROOF_PAGE,
                                 {Flag("--stats", PROOF_HELP_STATS, &withStats),
                                  FileArguments(PROOF_VALUE_RECORD, &records)},
                                 &options, &status))
        return status;
    // Without --stats the proof takes one file, as it always has.
    if (!withStats && !records.empty())
        return RefuseUsage(run, SayShared(run, SHARED_EXTRA_ARGUMENT, {{"argument", ShownArgument(records[0])}}));
    if (withStats && records.empty()) return RefuseUsage(run, Say(PROOF_CATALOGS, run.language, PROOF_STATS_WITHOUT_RECORDS));
    ProofPage page(records);
    return MakeBankPage(run, PROOF_PAGE, options, &page);
}

}  // namespace

int main(int argc, char** argv) { return RunTool("morivane-proof", argc, argv, Proof); }

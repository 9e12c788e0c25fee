#pragma once
// What the tools that make one page of a bank share (the proof and the
// drill page): their command line, where the page goes, how it is written
// and what they do once it is.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/tool.h"
#include "cli/tool_input.h"
#include "cli/tool_output.h"

namespace cli {

// The proof sheet beside a bank, and the anchor of a header line's card on
// it, which the other pages link to.
const char PROOF_PAGE_NAME[] = "proof.html";
std::string ProofCardAnchor(uint64_t headerLine);

// What sets one page tool apart from the other.
struct PageToolKind {
    const ToolCatalogs& catalogs;
    int overview;    // --help's, as CommandLine has them
    int exitStatus;
    const char* pageName;  // beside the bank: "proof.html"
    PageMark mark;
    int notOwnPage;   // a file at the page's path is no page of the tool's
    int pageWritten;  // with {bank}, {questions} and {page}
};

// [FILE] [-o|--output OUT.html] [--force] [--lang ja|en]
struct PageToolOptions {
    std::string bankPath = "data.txt";
    bool haveBankPath = false;
    std::string pagePath;  // empty: beside the bank
    bool force = false;
};

// Reads the page tool's command line, with the tool's own options after
// the shared ones. Gives false when the run ends there, with its status.
bool ReadPageToolCommandLine(const ToolRun& run, const PageToolKind& kind, std::vector<ToolOption> ownOptions,
                             PageToolOptions* options, int* status);

// The page at path ("-": the standard output), its pieces as writePieces
// gives them to the writer; gives whether it was written, else the failure
// has been reported. Only a page of the tool's is replaced unasked.
bool WritePage(const ToolRun& run, const PageToolKind& kind, const std::string& path, bool force,
               const std::function<bool(const PageWriter& write)>& writePieces);

// "TOOL: MESSAGE" on the standard error, once the page is written.
void ReportPageWritten(const ToolRun& run, const std::string& message);

// Shows the written page in the browser when Explorer started the tool: a
// teacher who dropped files onto it sees what they gave.
void OpenPageInBrowser(const ToolRun& run, const std::string& path);

// A bank made into a tool's page.
class BankPage {
public:
    virtual ~BankPage() = default;
    // Reads the bank, which the command line names bankPath, and reports
    // the checker's findings on the standard error. False when the input
    // failed; that has been reported.
    virtual bool Read(const ToolRun& run, ToolInput* input, const std::string& bankPath) = 0;
    virtual bool Write(const PageWriter& write) = 0;
    // For the report of the written page.
    virtual std::size_t QuestionCount() const = 0;
    // The checker's errors end the run with TOOL_FAULTS_FOUND.
    virtual bool HasErrors() const = 0;
};

// The run of a page tool on its bank: reads it, writes the page (at -o's
// path, else beside the bank, or on the standard output for a bank read
// from it), reports it, and shows it in the browser when Explorer started
// the tool. Gives the tool's exit status.
int MakeBankPage(const ToolRun& run, const PageToolKind& kind, const PageToolOptions& options, BankPage* page);

}  // namespace cli

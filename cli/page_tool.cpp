/*
 * Runs a page tool from its command line to the written page. ReadPageToolCommandLine puts the
 * shared rows before the tool's own and fills PageToolOptions. MakeBankPage then has the BankPage
 * read the bank, closes the input, picks the page's path and lets WritePage send the pieces to the
 * standard output or to a SafeFile.
 */
#include "cli/page_tool.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

#include "cli/bank_text.h"
#include "cli/tool_output.h"
#include "cli/tool_path.h"

namespace cli {

namespace {

// A row whose texts are the shared ones of every page tool.
ToolOption Shared(ToolOption option) {
    // Without this the row's ids would be looked up in the tool's own catalogs, where the same
    // numbers can stand for other messages.
    option.texts = &SHARED_CATALOGS;
    return option;
}

}  // namespace

void OpenPageInBrowser(const ToolRun& run, const std::string& path) {
#ifdef _WIN32
    if (run.startedFromExplorer)
        ShellExecuteW(nullptr, L"open", WidePath(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
#else
    (void)run;
    (void)path;
#endif
}

std::string ProofCardAnchor(uint64_t headerLine) { return "line-" + std::to_string(headerLine); }

bool ReadPageToolCommandLine(const ToolRun& run, const PageToolKind& kind, std::vector<ToolOption> ownOptions,
                             PageToolOptions* options, int* status) {
    // The rows point into *options, so it must live through the parse.
    std::vector<ToolOption> rows = {
        Shared(FileArgument(SHARED_VALUE_FILE, &options->bankPath, &options->haveBankPath)),
        Shared(Value("-o", "--output", SHARED_VALUE_PAGE, SHARED_HELP_PAGE_OUTPUT, &options->pagePath)),
        Shared(Flag("--force", SHARED_HELP_PAGE_FORCE, &options->force)),
        LanguageOption(SHARED_HELP_PAGE_LANGUAGE),
    };
    rows.insert(rows.end(), ownOptions.begin(), ownOptions.end());
    // kind.pageName fills {page} in the shared help of -o, as in "default: proof.html beside the
    // bank".
    return ReadCommandLine(run, {kind.catalogs, kind.overview, kind.exitStatus, rows, {{"page", kind.pageName}}},
                           status);
}

bool WritePage(const ToolRun& run, const PageToolKind& kind, const std::string& path, bool force,
               const std::function<bool(const PageWriter& write)>& writePieces) {
    if (path == "-") {
        return writePieces([](const std::string& piece) {
            return std::fwrite(piece.data(), 1, piece.size(), stdout) == piece.size();
        });
    }
    ExistingFile existing;
    if (!MayWritePage(path, kind.mark, force, Say(kind.catalogs, run.language, kind.notOwnPage), &existing))
        return false;
    SafeFile file;
    if (!file.Open(run, path, existing)) return false;
    // A failed write is reported by Commit.
    writePieces([&file](const std::string& piece) { return file.Write(piece.data(), piece.size()); });
    return file.Commit();
}

void ReportPageWritten(const ToolRun& run, const std::string& message) {
    // The line end is added after EscapeControls, which would turn it into \x0A.
    WriteMessage(stderr, EscapeControls(std::string(run.name) + ": " + message) + "\n");
}

int MakeBankPage(const ToolRun& run, const PageToolKind& kind, const PageToolOptions& options, BankPage* page) {
    ToolInput input;
    if (!OpenToolInput(run, options.bankPath, &input)) return TOOL_CANNOT_GO_ON;
    const bool read = page->Read(run, &input, options.bankPath);
    // Closed before read is tested, so that a failed read closes the input too.
    CloseToolInput(&input);
    if (!read) return TOOL_CANNOT_GO_ON;
    // -o wins, even for a bank from the standard input. Without it, "banks/data.txt" gives a page
    // in banks named kind.pageName, and a bank from the standard input gives "-".
    const std::string pagePath = !options.pagePath.empty() ? options.pagePath
                                 : input.isStandardInput  ? "-"
                                                          : JoinPath(FolderOf(options.bankPath), kind.pageName);
    if (!WritePage(run, kind, pagePath, options.force, [page](const PageWriter& write) { return page->Write(write); }))
        return TOOL_CANNOT_GO_ON;
    if (pagePath != "-") {
        ReportPageWritten(run, Say(kind.catalogs, run.language, kind.pageWritten,
                                   {{"bank", ShownArgument(options.bankPath)},
                                    {"questions", std::to_string(page->QuestionCount())},
                                    {"page", ShownArgument(pagePath)}}));
        OpenPageInBrowser(run, pagePath);
    }
    // Errors in the bank change only the exit status: the page has been written by now.
    return page->HasErrors() ? TOOL_FAULTS_FOUND : TOOL_FINE;
}

}  // namespace cli

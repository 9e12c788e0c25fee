/*
 * Reads the options that page-making tools share, works out where the page goes, and reports and
 * opens it once written. The bank path that ParsePageToolOptions stores is what PagePath later
 * takes the folder from, so parsing comes first.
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

bool ParsePageToolOptions(const ToolRun& run, PageToolOptions* options, int* status,
                          const std::function<bool(const std::string& argument)>& takeOwnFlag) {
    // The index is handed to TakeOptionValue by address, so that an option can consume the
    // argument after it.
    for (std::size_t i = 0; i < run.arguments.size(); ++i) {
        const std::string& argument = run.arguments[i];
        if (takeOwnFlag && takeOwnFlag(argument)) continue;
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
            // A repeated -o replaces the earlier one, so the last path counts.
            options->pagePath = value;
        } else if ((*status = TakeFileArgument(run, argument, &options->bankPath, &options->haveBankPath)) !=
                   TOOL_FINE) {
            return false;
        }
    }
    // *status has a meaning only with a false result; when no argument reached TakeFileArgument,
    // it still holds the caller's value.
    return true;
}

std::string PagePath(const PageToolOptions& options, bool bankFromStandardInput, const char* pageName) {
    if (!options.pagePath.empty()) return options.pagePath;
    return bankFromStandardInput ? "-" : JoinPath(FolderOf(options.bankPath), pageName);
}

void ReportPageWritten(const ToolRun& run, const std::string& message) {
    WriteMessage(stderr, EscapeControls(std::string(run.name) + ": " + message) + "\n");
}

void OpenPageInBrowser(const ToolRun& run, const std::string& path) {
#ifdef _WIN32
    if (run.startedFromExplorer)
        ShellExecuteW(nullptr, L"open", WidePath(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
#else
    (void)run;
    (void)path;
#endif
}

}  // namespace cli

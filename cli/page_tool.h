#pragma once
// What the tools that make one page of a bank share (the proof and the
// drill page): their options, where the page goes, and what they do once
// it is written.
#include <functional>
#include <string>

#include "cli/tool.h"

namespace cli {

// [FILE] [-o|--output OUT.html] [--force] [--help]
struct PageToolOptions {
    std::string bankPath = "data.txt";
    bool haveBankPath = false;
    std::string pagePath;  // empty: beside the bank
    bool force = false;
    bool help = false;
};

// Reads the options from the run's arguments. takeOwnFlag, when given, is
// asked first about every argument and takes the tool's own flags. Gives
// false, with the status of the refusal, on a bad argument.
bool ParsePageToolOptions(const ToolRun& run, PageToolOptions* options, int* status,
                          const std::function<bool(const std::string& argument)>& takeOwnFlag = nullptr);

// -o's path, else pageName beside the bank; "-" (the standard output) for a
// bank read from the standard input.
std::string PagePath(const PageToolOptions& options, bool bankFromStandardInput, const char* pageName);

// "TOOL: MESSAGE" on the standard error, once the page is written.
void ReportPageWritten(const ToolRun& run, const std::string& message);

// A tool that Explorer started shows the page it wrote in the browser, on
// Windows; elsewhere, and from a console, this does nothing.
void OpenPageInBrowser(const ToolRun& run, const std::string& path);

}  // namespace cli

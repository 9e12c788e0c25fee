#pragma once
// What every bank tool shares around its own work: the language it speaks,
// a console that stays open when Explorer started the tool, and an end that
// is always an exit status (0 fine, 1 faults found, 2 cannot read or write,
// or bad usage), never an uncaught exception or a signal.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/catalog.h"

namespace cli {

enum ToolStatus { TOOL_FINE = 0, TOOL_FAULTS_FOUND = 1, TOOL_CANNOT_GO_ON = 2 };

struct ToolRun {
    const char* name;  // as the user types it: "morivane-check"
    ToolLanguage language;
    // The command line after the name, --lang taken out, in UTF-8 on every
    // system (see cli/tool_path.h).
    std::vector<std::string> arguments;
    // Started from Explorer: by a double-click, or with files dropped onto
    // the program, which are then its arguments.
    bool startedFromExplorer;
};

// Picks the language (--lang ja|en, else the user's), runs the body, and
// turns running out of memory or failing to write the standard output (a
// full disk, a closed pipe) into status 2 with a message. A tool started
// from Explorer then waits for Enter, so that its window can be read.
int RunTool(const char* name, int argc, char** argv, int (*body)(ToolRun& run));

enum DiagnosticKind { DIAGNOSTIC_ERROR, DIAGNOSTIC_WARNING };

// A diagnostic in the form that editors and build tools look for, its kind
// in English in every language: "WHERE: error: MESSAGE" or "WHERE: warning:
// MESSAGE", without a line end. WHERE is "FILE", "FILE:LINE[:COLUMN]" or the
// tool's name, as the command line gave it (see ShownArgument). Control
// characters in it show escaped (EscapeControls).
std::string DiagnosticLine(const std::string& where, DiagnosticKind kind, const std::string& message);

// A diagnostic line on the standard error.
void ReportError(const std::string& where, const std::string& message);
void ReportWarning(const std::string& where, const std::string& message);

// "usage: ..." problems: names the bad argument and points to --help.
int RefuseUsage(const ToolRun& run, const std::string& problem);

// The code page of the tool's own texts in the Windows build, and of every
// message it writes but to a console.
const unsigned PROGRAM_TEXT_CODE_PAGE = 932;

// A message on the standard output or error (stream): a console is given it
// as characters, a pipe or a file as its bytes.
void WriteMessage(std::FILE* stream, const std::string& text);

// Asks the user of a tool that Explorer started (startedFromExplorer): the
// prompt on the standard error, then the line typed, in UTF-8, without its
// line end; empty when nothing more can be read.
std::string AskOnConsole(const std::string& prompt);

// Whether an answer is yes: "y" or "yes", in either case and width.
bool IsYes(const std::string& answer);

// The message texts shared by the tools, in the tool's language.
std::string SayShared(const ToolRun& run, int id, std::initializer_list<MessageArgument> arguments = {});

// The text of a C library error number in the tool's language.
std::string DescribeSystemError(const ToolRun& run, int error);

// Whether an option's value follows it: takes "--name VALUE" and
// "--name=VALUE" from arguments[*index] on, and moves the index past it.
bool TakeOptionValue(const std::vector<std::string>& arguments, std::size_t* index,
                     const char* name, std::string* value);

// The option that RunTool takes before the tool reads the rest, so that
// every message about the rest is in the language it names.
const char LANGUAGE_OPTION[] = "--lang";

extern const ToolCatalogs SHARED_CATALOGS;

enum SharedMessage {
    SHARED_USAGE_PROBLEM,
    SHARED_OUT_OF_MEMORY,
    SHARED_CANNOT_WRITE_OUTPUT,
    SHARED_UNEXPECTED_FAILURE,
    SHARED_PRESS_ENTER,
    SHARED_BAD_LANGUAGE,
    SHARED_CANNOT_OPEN,
    SHARED_IS_DEVICE,
    SHARED_IS_FOLDER,
    SHARED_TOO_LARGE,
    SHARED_READ_FAILED,
    SHARED_NO_SUCH_FILE,
    SHARED_PERMISSION_DENIED,
    SHARED_DISK_FULL,
    SHARED_PIPE_CLOSED,
    SHARED_ALREADY_EXISTS,
    SHARED_CANNOT_CREATE,
    SHARED_MISSING_VALUE,
    SHARED_UNKNOWN_OPTION,
    SHARED_EXTRA_ARGUMENT,
    SHARED_IS_LINK,
    SHARED_IS_SPECIAL,
    SHARED_NOT_A_FOLDER,
    // --help
    SHARED_USAGE,
    SHARED_HELP_HELP,
    SHARED_HELP_LANGUAGE,
    SHARED_VALUE_FILE,
    SHARED_VALUE_PAGE,
    SHARED_HELP_PAGE_OUTPUT,
    SHARED_HELP_PAGE_FORCE,
    SHARED_HELP_PAGE_LANGUAGE,
};

}  // namespace cli

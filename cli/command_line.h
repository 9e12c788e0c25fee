#pragma once
// A tool's command line, declared once as a table in the way LLVM's cl::opt
// declares options: each row names an option (or the file argument), the
// value it takes, its line in --help from the catalogs, the rule its value
// keeps and where the value goes. One parser walks any table and refuses a
// bad command line as every tool does; --help is written from the table.
#include <functional>
#include <string>
#include <vector>

#include "cli/tool.h"

namespace cli {

// A rule that an option's value keeps, written once and named in the
// tables: gives TOOL_FINE when the value keeps it, else reports why not
// (RefuseUsage) and gives that status.
using ValueRule = int (*)(const ToolRun& run, const char* option, const std::string& value);

// Any value but none: "-o needs a value".
int AnyValue(const ToolRun& run, const char* option, const std::string& value);

// The id of no catalog text.
const int NO_TEXT = -1;

// One row of a table, made by the functions below. Its texts (valueName,
// help, missing) are ids in the table's catalogs, or in texts when a row
// comes from cli/ itself.
struct ToolOption {
    enum Kind { FILE_ARGUMENT, FLAG, VALUE, LANGUAGE };
    enum Presence { OPTIONAL, REQUIRED, ONE_OF };  // see Required and OneOf

    // Must be given: else the command line is refused with the message
    // missing. Synopsis: "-o OUT", not "[-o OUT]".
    ToolOption Required(int missing) const;
    // One of the rows beside it that are OneOf with the same message:
    // exactly one of them must be given, else the command line is refused
    // with that message. Synopsis: "(--numbers N,N | --tag TAG)".
    ToolOption OneOf(int refused) const;

    Kind kind;
    const char* name;   // "-o"; nullptr for the file argument
    const char* alias;  // another name of it ("--output"), or nullptr
    int valueName;      // "FOLDER", "フォルダー"; NO_TEXT for a flag
    int help;           // NO_TEXT for the file argument, which the overview tells of
    // Checks a value given to the row (a flag is given "") and keeps it:
    // gives TOOL_FINE, or the status of the refusal it reported.
    std::function<int(const ToolRun& run, const ToolCatalogs& catalogs, const std::string& value)> take;
    // Whether the row holds something now, from the command line or put
    // there by the tool.
    std::function<bool()> given;
    const ToolCatalogs* texts = nullptr;  // null: the table's
    const char* word = nullptr;  // a flag's optional word ("--split field"), which it is then given
    Presence presence = OPTIONAL;
    int missing = NO_TEXT;  // the refusal of Required or OneOf
    bool repeats = false;   // a file argument that takes every one after it: "RECORD..."
};

// The file argument: any argument that is no option, once. given, when
// not null, tells whether the command line named one.
ToolOption FileArgument(int valueName, std::string* path, bool* given = nullptr);

// File arguments after those of the rows before it, each one given: the
// last file row of a table.
ToolOption FileArguments(int valueName, std::vector<std::string>* paths);

// An option without a value.
ToolOption Flag(const char* name, int help, bool* on);

// A flag that the argument after it may name word for: "--split" or
// "--split field". Synopsis: "--split [field]".
ToolOption FlagWithWord(const char* name, const char* word, int help, bool* on, bool* withWord);

// An option with a value that keeps the rule; the last one given counts.
ToolOption Value(const char* name, const char* alias, int valueName, int help, std::string* value,
                 ValueRule rule = AnyValue);
inline ToolOption Value(const char* name, int valueName, int help, std::string* value, ValueRule rule = AnyValue) {
    return Value(name, nullptr, valueName, help, value, rule);
}

// An option with a value that parse reads into what it holds already, so
// that every one given counts; a value it cannot read is refused with the
// message refused, which shows the value as {value}.
template <typename Values>
ToolOption Parsed(const char* name, int valueName, int help, Values* values,
                  bool (*parse)(const std::string& value, Values* values), int refused);

// What Parsed makes, for any read and any test of what it holds.
ToolOption ParsedValue(const char* name, int valueName, int help,
                       std::function<bool(const std::string& value)> parse, std::function<bool()> given,
                       int refused);

// --lang ja|en in --help: RunTool takes it before the table is read.
ToolOption LanguageOption(int help = SHARED_HELP_LANGUAGE);

struct CommandLine {
    const ToolCatalogs& catalogs;
    int overview;    // after the synopsis in --help
    int exitStatus;  // after the options
    std::vector<ToolOption> options;
    // What the placeholders of the help's texts stand for.
    std::vector<MessageArgument> helpArguments = {};
};

// Walks the arguments: --help prints the help and ends the walk, a value
// that breaks its rule, an unknown option or a second file argument is
// refused, and so is a missing file argument that is required. Gives false
// when the run ends there, with its status.
bool ReadArguments(const ToolRun& run, const CommandLine& line, int* status);

// Refuses, when one is missing, a required option, and then a choice of
// OneOf rows not made once; gives false then, with the status.
bool RefuseMissingOptions(const ToolRun& run, const CommandLine& line, int* status);

// Both, for a tool that asks nothing in between.
bool ReadCommandLine(const ToolRun& run, const CommandLine& line, int* status);

template <typename Values>
ToolOption Parsed(const char* name, int valueName, int help, Values* values,
                  bool (*parse)(const std::string& value, Values* values), int refused) {
    return ParsedValue(
        name, valueName, help, [values, parse](const std::string& value) { return parse(value, values); },
        [values] { return !values->empty(); }, refused);
}

}  // namespace cli

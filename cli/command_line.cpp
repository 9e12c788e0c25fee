/*
 * Reads a tool's arguments against a table of rows and writes the --help text from the same table.
 * Row makers such as Value and Flag pack pointers to the tool's variables into two functions: take
 * stores a value, and given tells whether one is held. ReadArguments matches arguments to rows and
 * calls take; RefuseMissingOptions then asks given about the required rows and the choices, so it
 * must run second. The variables have to outlive the rows.
 */
#include "cli/command_line.h"

#include <algorithm>

#include "cli/tool_path.h"

#ifndef _WIN32
#include "text/cp932.h"
#endif

namespace cli {

namespace {

// The values that ParseToolLanguage reads.
const char LANGUAGE_VALUES[] = "ja|en";

// A console is 80 columns wide: the synopsis goes on in a line of its own
// rather than past that.
const std::size_t CONSOLE_COLUMNS = 80;

// The columns that a text of the tool's takes on a console, a character as
// wide as its bytes in code page 932, so that both builds line up the help
// alike: their texts are UTF-8 on the host and code page 932 on Windows.
std::size_t ConsoleColumns(const std::string& text) {
#ifdef _WIN32
    return text.size();
#else
    // "フォルダー", five characters, is 15 bytes in UTF-8 but 10 in code page 932, and 10 is the number
    // of columns it takes.
    std::string bytes;
    text::EncodeCp932(text.data(), text.size(), &bytes, nullptr);
    return bytes.size();
#endif
}

const ToolCatalogs& TextsOf(const CommandLine& line, const ToolOption& option) {
    return option.texts ? *option.texts : line.catalogs;
}

// The help arguments go to shared rows too: that is how {page} in the help of -o becomes the
// tool's own page name.
std::string SayOf(const ToolRun& run, const CommandLine& line, const ToolOption& option, int id) {
    return Say(TextsOf(line, option), run.language, id, line.helpArguments);
}

// Whether the argument at *index is the option, with its value when it
// takes one; moves the index past that value.
bool IsOption(const std::vector<std::string>& arguments, std::size_t* index, const ToolOption& option,
              std::string* value) {
    // ReadArguments tries row after row with the same index, so a row that does not match must
    // leave *index where it was.
    switch (option.kind) {
    case ToolOption::FLAG:
        if (arguments[*index] != option.name && !(option.alias && arguments[*index] == option.alias)) return false;
        // With the word "field", "--split field" moves the index on and gives the value "field";
        // in "--split a.txt" the flag matches alone and a.txt is left for the next round as a file
        // argument. The size test keeps a flag that comes last from reading past the end.
        if (option.word && *index + 1 < arguments.size() && arguments[*index + 1] == option.word) {
            *value = arguments[++*index];
        }
        return true;
    case ToolOption::VALUE:
        return TakeOptionValue(arguments, index, option.name, value) ||
               (option.alias && TakeOptionValue(arguments, index, option.alias, value));
    // File rows have a null name, so they must be answered without any comparison with it.
    case ToolOption::FILE_ARGUMENT:
    case ToolOption::LANGUAGE: return false;
    }
    return false;
}

// "-o OUT", "--force", "FILE".
std::string Usage(const ToolRun& run, const CommandLine& line, const ToolOption& option) {
    switch (option.kind) {
    case ToolOption::FILE_ARGUMENT: return SayOf(run, line, option, option.valueName) + (option.repeats ? "..." : "");
    case ToolOption::FLAG: return option.word ? std::string(option.name) + " [" + option.word + "]" : option.name;
    case ToolOption::VALUE: return std::string(option.name) + " " + SayOf(run, line, option, option.valueName);
    case ToolOption::LANGUAGE: return std::string(LANGUAGE_OPTION) + " " + LANGUAGE_VALUES;
    }
    return "";
}

// Past the choice that starts at first, its OneOf rows with the same
// message; first itself when no choice starts there.
std::size_t ChoiceEnd(const std::vector<ToolOption>& options, std::size_t first) {
    // Only neighbouring rows form a choice: with messages 7, 7, 8 on three ONE_OF rows, the call
    // for row 0 gives 2 and the call for row 2 gives 3. An optional row between two rows of one
    // choice would split it in two.
    std::size_t end = first;
    while (end < options.size() && options[end].presence == ToolOption::ONE_OF &&
           options[end].missing == options[first].missing)
        ++end;
    return end;
}

// The options one by one as the synopsis shows them: "[-o OUT]" when it
// may be left out, "(--numbers N,N | --tag TAG)" for a choice.
std::vector<std::string> SynopsisParts(const ToolRun& run, const CommandLine& line) {
    std::vector<std::string> parts;
    for (std::size_t at = 0; at < line.options.size();) {
        const ToolOption& option = line.options[at];
        const std::size_t end = ChoiceEnd(line.options, at);
        if (end > at) {
            std::string choice = "(" + Usage(run, line, option);
            for (++at; at < end; ++at) choice += " | " + Usage(run, line, line.options[at]);
            parts.push_back(choice + ")");
            continue;
        }
        const std::string usage = Usage(run, line, option);
        parts.push_back(option.presence == ToolOption::REQUIRED ? usage : "[" + usage + "]");
        ++at;
    }
    return parts;
}

std::string Synopsis(const ToolRun& run, const CommandLine& line) {
    std::string synopsis = SayShared(run, SHARED_USAGE, {{"tool", run.name}});
    // indent counts the columns before the first part, its leading space included. For "usage:
    // proof", 12 columns, it is 13, and a part of 67 columns still fits (12 + 1 + 67 = 80), while
    // one of 68 moves to the next line.
    const std::size_t indent = ConsoleColumns(synopsis) + 1;
    std::size_t column = indent - 1;
    for (const std::string& part : SynopsisParts(run, line)) {
        const std::size_t width = ConsoleColumns(part);
        if (column + 1 + width > CONSOLE_COLUMNS) {
            synopsis += "\n" + std::string(indent - 1, ' ');
            column = indent - 1;
        }
        synopsis += " " + part;
        column += 1 + width;
    }
    return synopsis + "\n";
}

// "  -o, --output OUT.html  write the page there", each line of the help
// after the first under the first.
std::string OptionLines(const ToolRun& run, const CommandLine& line) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const ToolOption& option : line.options) {
        // Rows without help, the file arguments among them, are skipped before the label is built:
        // a file row's name is null, and a std::string cannot be made from that.
        if (option.help == NO_TEXT) continue;
        std::string label = option.kind == ToolOption::LANGUAGE ? Usage(run, line, option) : option.name;
        if (option.alias) label += std::string(", ") + option.alias;
        if (option.kind == ToolOption::VALUE) label += " " + SayOf(run, line, option, option.valueName);
        if (option.word) label += std::string(" [") + option.word + "]";
        rows.emplace_back("  " + label, SayOf(run, line, option, option.help));
    }
    rows.emplace_back("  --help", SayShared(run, SHARED_HELP_HELP));
    std::size_t width = 0;
    for (const auto& row : rows) width = std::max(width, ConsoleColumns(row.first));
    const std::string under(width + 2, ' ');
    std::string lines;
    for (const auto& row : rows) {
        // The widest label is followed by two spaces. With "  -o, --output OUT.html" (23 columns)
        // as the widest, "  --force" (9) gets 16, so both help texts start after column 25.
        lines += row.first + std::string(width + 2 - ConsoleColumns(row.first), ' ');
        for (char c : row.second) lines += c == '\n' ? "\n" + under : std::string(1, c);
        lines += "\n";
    }
    return lines;
}

std::string HelpText(const ToolRun& run, const CommandLine& line) {
    return Synopsis(run, line) + Say(line.catalogs, run.language, line.overview, line.helpArguments) + "\n" +
           OptionLines(run, line) + Say(line.catalogs, run.language, line.exitStatus, line.helpArguments) + "\n";
}

bool Refuse(const ToolRun& run, const std::string& problem, int* status) {
    *status = RefuseUsage(run, problem);
    return false;
}

}  // namespace

int AnyValue(const ToolRun& run, const char* option, const std::string& value) {
    // An empty value is refused because the given test of a Value row takes an empty string for no
    // value at all.
    if (!value.empty()) return TOOL_FINE;
    return RefuseUsage(run, SayShared(run, SHARED_MISSING_VALUE, {{"option", option}}));
}

ToolOption ToolOption::Required(int missingMessage) const {
    ToolOption option = *this;
    option.presence = REQUIRED;
    option.missing = missingMessage;
    return option;
}

ToolOption ToolOption::OneOf(int refused) const {
    ToolOption option = *this;
    option.presence = ONE_OF;
    // The message is also what ChoiceEnd groups by, so two choices side by side need different
    // ids.
    option.missing = refused;
    return option;
}

ToolOption FileArgument(int valueName, std::string* path, bool* given) {
    return {ToolOption::FILE_ARGUMENT, nullptr, nullptr, valueName, NO_TEXT,
            [path, given](const ToolRun&, const ToolCatalogs&, const std::string& value) {
                *path = value;
                // path may hold a default, such as "data.txt" for the page tools, and then the
                // row's given test is true with nothing typed; this flag tells the two cases
                // apart.
                if (given) *given = true;
                return TOOL_FINE;
            },
            [path] { return !path->empty(); }};
}

ToolOption FileArguments(int valueName, std::vector<std::string>* paths) {
    ToolOption option = {ToolOption::FILE_ARGUMENT, nullptr, nullptr, valueName, NO_TEXT,
                         [paths](const ToolRun&, const ToolCatalogs&, const std::string& value) {
                             paths->push_back(value);
                             return TOOL_FINE;
                         },
                         [paths] { return !paths->empty(); }};
    option.repeats = true;
    return option;
}

ToolOption Flag(const char* name, int help, bool* on) {
    return {ToolOption::FLAG, name, nullptr, NO_TEXT, help,
            [on](const ToolRun&, const ToolCatalogs&, const std::string&) {
                *on = true;
                return TOOL_FINE;
            },
            [on] { return *on; }};
}

// The last mention decides: value is empty unless IsOption found the word, so "--split field
// --split" ends with *withWord false.
ToolOption FlagWithWord(const char* name, const char* word, int help, bool* on, bool* withWord) {
    ToolOption option = {ToolOption::FLAG, name, nullptr, NO_TEXT, help,
                         [on, withWord](const ToolRun&, const ToolCatalogs&, const std::string& value) {
                             *on = true;
                             *withWord = !value.empty();
                             return TOOL_FINE;
                         },
                         [on] { return *on; }};
    option.word = word;
    return option;
}

ToolOption Value(const char* name, const char* alias, int valueName, int help, std::string* value, ValueRule rule) {
    return {ToolOption::VALUE, name, alias, valueName, help,
            [name, value, rule](const ToolRun& run, const ToolCatalogs&, const std::string& given) {
                // The value is stored only once the rule accepts it. The rule gets name even when
                // the alias was typed, so AnyValue speaks of "-o" for "--output" too.
                const int refused = rule(run, name, given);
                if (refused == TOOL_FINE) *value = given;
                return refused;
            },
            [value] { return !value->empty(); }};
}

ToolOption ParsedValue(const char* name, int valueName, int help, std::function<bool(const std::string& value)> parse,
                       std::function<bool()> given, int refused) {
    return {ToolOption::VALUE, name, nullptr, valueName, help,
            [parse, refused](const ToolRun& run, const ToolCatalogs& catalogs, const std::string& value) {
                if (parse(value)) return static_cast<int>(TOOL_FINE);
                return RefuseUsage(run, Say(catalogs, run.language, refused, {{"value", ShownArgument(value)}}));
            },
            given};
}

ToolOption LanguageOption(int help) {
    // take may be empty because IsOption matches no LANGUAGE row, so nothing calls it; calling an
    // empty std::function would throw. help must be an id of the shared catalogs, which the row
    // points to.
    return {ToolOption::LANGUAGE, LANGUAGE_OPTION, nullptr, NO_TEXT, help, nullptr, [] { return false; },
            &SHARED_CATALOGS};
}

bool ReadArguments(const ToolRun& run, const CommandLine& line, int* status) {
    // The file rows take the file arguments in their order.
    std::vector<const ToolOption*> files;
    for (const ToolOption& option : line.options)
        if (option.kind == ToolOption::FILE_ARGUMENT) files.push_back(&option);
    std::size_t nextFile = 0;
    for (std::size_t i = 0; i < run.arguments.size(); ++i) {
        const std::string& argument = run.arguments[i];
        if (argument == "--help") {
            WriteMessage(stdout, HelpText(run, line));
            *status = TOOL_FINE;
            return false;
        }
        std::string value;
        auto option = std::find_if(line.options.begin(), line.options.end(), [&](const ToolOption& candidate) {
            return IsOption(run.arguments, &i, candidate, &value);
        });
        // A lone "-" is one character long, so it fails the dash test below and goes to a file
        // row, where a tool can take it for the standard input.
        if (option != line.options.end()) {
            if ((*status = option->take(run, TextsOf(line, *option), value)) != TOOL_FINE) return false;
        } else if (argument.size() > 1 && argument[0] == '-') {
            return Refuse(run, SayShared(run, SHARED_UNKNOWN_OPTION, {{"option", ShownArgument(argument)}}), status);
        } else if (nextFile == files.size()) {
            return Refuse(run, SayShared(run, SHARED_EXTRA_ARGUMENT, {{"argument", ShownArgument(argument)}}), status);
        } else {
            const ToolOption* file = files[nextFile];
            // The result is dropped: take gives TOOL_FINE in every case for both kinds of file
            // row. A row with repeats keeps nextFile where it is and so receives all later file
            // arguments; a file row after it would get nothing.
            file->take(run, TextsOf(line, *file), argument);
            if (!file->repeats) ++nextFile;
        }
    }
    for (const ToolOption* file : files)
        if (file->presence == ToolOption::REQUIRED && !file->given())
            return Refuse(run, Say(TextsOf(line, *file), run.language, file->missing), status);
    // *status is TOOL_FINE here if an option was taken and untouched if none was, so callers
    // should read it only after false.
    return true;
}

bool RefuseMissingOptions(const ToolRun& run, const CommandLine& line, int* status) {
    for (const ToolOption& option : line.options)
        if (option.kind != ToolOption::FILE_ARGUMENT && option.presence == ToolOption::REQUIRED && !option.given())
            return Refuse(run, Say(TextsOf(line, option), run.language, option.missing), status);
    for (std::size_t first = 0; first < line.options.size(); ++first) {
        const std::size_t end = ChoiceEnd(line.options, first);
        if (end == first) continue;
        const ToolOption& choice = line.options[first];
        const auto given = std::count_if(line.options.begin() + first, line.options.begin() + end,
                                         [](const ToolOption& option) { return option.given(); });
        if (given != 1) return Refuse(run, Say(TextsOf(line, choice), run.language, choice.missing), status);
        // The loop adds one more: for a choice in rows 2 and 3, end is 4, first becomes 3 and the
        // next round looks at 4. Without this, row 3 would be counted again as a choice of its
        // own.
        first = end - 1;
    }
    return true;
}

bool ReadCommandLine(const ToolRun& run, const CommandLine& line, int* status) {
    return ReadArguments(run, line, status) && RefuseMissingOptions(run, line, status);
}

}  // namespace cli

// morivane-import INPUT [-o FOLDER] [--format csv|gift|aiken] [--strict]
// [--force]: questions from the formats authors already use into a drill
// folder.
#include <cstdio>

#include "cli/tool.h"
#include "cli/tool_output.h"
#include "exchange/exchange_tool.h"
#include "exchange/import_bank.h"
#include "exchange/input_text.h"

namespace {

// The input's name without its extension, beside it.
std::string DefaultFolder(const std::string& input) {
    std::size_t slash = input.find_last_of("/\\");
    std::size_t dot = input.rfind('.');
    // The dot must belong to the last part of the path and not begin it. "sets/quiz.csv" gives
    // "sets/quiz", but in "v1.2/quiz" the dot lies in the folder's name, so the whole path is kept
    // and the ending below added.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)) {
        return input.substr(0, dot);
    }
    // Without an extension to cut off, the bare name would be that of the input file itself; the
    // ending keeps the two apart.
    return input + ".drill";
}

// Reads and decodes the whole input before it settles the format, because the guess may need the
// text. Nothing is written until the import is complete and has at least one question.
int Import(ToolRun& run) {
    std::string input, folder, formatName;
    bool haveInput = false;
    bool strict = false, force = false;
    for (std::size_t i = 0; i < run.arguments.size(); ++i) {
        const std::string& argument = run.arguments[i];
        std::string value;
        if (argument == "--help") {
            std::string usage = SayExchange(run, EXCHANGE_IMPORT_USAGE);
            std::fwrite(usage.data(), 1, usage.size(), stdout);
            return TOOL_FINE;
        } else if (TakeOptionValue(run.arguments, &i, "-o", &value)) {
            if (value.empty()) return RefuseUsage(run, SayExchange(run, EXCHANGE_OUTPUT_MISSING));
            folder = value;
        } else if (TakeOptionValue(run.arguments, &i, "--format", &value)) {
            formatName = value;
            // Serves the check alone; the name is kept and parsed again once the text is read.
            ImportFormat format;
            if (!ParseImportFormat(value, &format)) {
                return RefuseUsage(run, SayExchange(run, EXCHANGE_BAD_FORMAT, {{"value", value}}));
            }
        } else if (argument == "--strict") {
            strict = true;
        } else if (argument == "--force") {
            force = true;
        } else if (int refused = TakeFileArgument(run, argument, &input, &haveInput)) {
            return refused;
        }
    }
    if (input.empty()) return RefuseUsage(run, SayExchange(run, EXCHANGE_INPUT_MISSING));
    if (folder.empty()) {
        // The standard input has no name to make a folder's name from, so -o is required with it.
        if (input == "-") return RefuseUsage(run, SayExchange(run, EXCHANGE_OUTPUT_MISSING));
        folder = DefaultFolder(input);
    }

    std::string bytes;
    if (!ReadWholeInput(run, input, &bytes)) return TOOL_CANNOT_GO_ON;
    InputText text = DecodeInput(bytes);
    ImportFormat format;
    // A format given by name switches the guess off altogether; the file's name and contents are
    // then not consulted.
    if (!(formatName.empty() ? GuessImportFormat(input, text.utf8, &format)
                             : ParseImportFormat(formatName, &format))) {
        ReportError(input, run, SayExchange(run, EXCHANGE_FORMAT_UNKNOWN));
        return TOOL_CANNOT_GO_ON;
    }
    ImportResult result = ImportQuestions(text.utf8, format, {strict, format == IMPORT_CSV});
    // Must be built over the very string that was imported: the findings' offsets count bytes of
    // the decoded text, not of the file, and the two differ after a byte-order mark or a CR LF.
    LineIndex lines(text.utf8);
    // Comes before the test for an empty result, so that the findings are told even when no
    // question could be imported.
    bool anyError = ReportFindings(run, input, lines, result.findings);
    if (result.written == 0) {
        ReportError(input, run, SayExchange(run, EXCHANGE_NOTHING_IMPORTED));
        return TOOL_FAULTS_FOUND;
    }
    if (!WriteDrillFolder(run, folder, result.bank, force)) return TOOL_CANNOT_GO_ON;
    std::string summary = SayExchange(run, EXCHANGE_IMPORTED,
                                      {{"written", std::to_string(result.written)},
                                       {"file", JoinPath(folder, BANK_FILE_NAME)},
                                       {"refused", std::to_string(result.refused)}}) + "\n";
    std::fwrite(summary.data(), 1, summary.size(), stdout);
    // The folder has been written by now, even when the status tells of faults.
    return anyError ? TOOL_FAULTS_FOUND : TOOL_FINE;
}

}  // namespace

int main(int argc, char** argv) { return RunTool("morivane-import", argc, argv, Import); }

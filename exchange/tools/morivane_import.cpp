// morivane-import INPUT [-o FOLDER] [--format csv|gift|aiken|xlsx|ods]
// [--sheet NAME] [--columns ROLE=NAME,...] [--delimiter ,|;|tab] [--strict] [--split [field]] [--force]
// [--dry-run]: questions from
// the formats authors already use into a drill folder.
#include <algorithm>
#include <cstdio>

#include "cli/bank_text.h"
#include "cli/command_line.h"
#include "cli/tool.h"
#include "cli/tool_input.h"
#include "cli/tool_output.h"
#include "cli/tool_path.h"
#include "exchange/csv/csv_columns.h"
#include "exchange/exchange_format.h"
#include "exchange/import_bank.h"
#include "exchange/tools/exchange_tool.h"
#include "exchange/workbook/workbook.h"
#include "text/cp932.h"

using namespace exchange;
using namespace cli;

namespace {

// The input's text, decoded a block at a time, from its start that was read
// already: no more of it is held.
class DecodedInput {
public:
    DecodedInput(std::FILE* stream, std::string start)
        : stream_(stream), bytesRead_(start.size()), start_(std::move(start)) {}

    // Appends the text of the next block; false once the end was met.
    bool Next(std::string* utf8) {
        if (!start_.empty()) {
            decoder_.Decode(start_.data(), start_.size(), utf8);
            start_.clear();
            return true;
        }
        if (ended_) return false;
        std::size_t got = bytesRead_ <= MAX_TOOL_INPUT_BYTES ? std::fread(block_, 1, sizeof block_, stream_) : 0;
        if (got == 0) {
            decoder_.Finish(utf8);
            ended_ = true;
        } else {
            bytesRead_ += got;
            decoder_.Decode(block_, got, utf8);
        }
        return true;
    }

    // Reports a failed read or an input past its limit.
    bool Failed(const ToolRun& run, const std::string& name) const {
        return ReportInputFailure(run, name, bytesRead_ > MAX_TOOL_INPUT_BYTES, std::ferror(stream_) != 0);
    }

private:
    std::FILE* stream_;
    char block_[65536];
    uint64_t bytesRead_;
    std::string start_;
    bool ended_ = false;
    text::InputDecoder decoder_;
};

// What the command line asks of the import itself.
struct ImportOptions {
    std::string formatName;
    std::string sheet;
    CsvOptions csv;
    bool strict = false;
    bool split = false;
    bool splitByField = false;
};

// Reads up to limit bytes more of the stream into bytes; false on a failed read.
bool ReadUpTo(std::FILE* stream, std::size_t limit, std::string* bytes) {
    char block[65536];
    while (bytes->size() < limit) {
        const std::size_t got = std::fread(block, 1, std::min(sizeof block, limit - bytes->size()), stream);
        if (got == 0) break;
        bytes->append(block, got);
    }
    return std::ferror(stream) == 0;
}

ExchangeMessage MessageOfFault(WorkbookFault fault) {
    switch (fault) {
    case WORKBOOK_READ:
    case WORKBOOK_DAMAGED: break;
    case WORKBOOK_NOT_A_WORKBOOK: return EXCHANGE_NOT_A_WORKBOOK;
    case WORKBOOK_ENCRYPTED: return EXCHANGE_WORKBOOK_ENCRYPTED;
    case WORKBOOK_NO_SUCH_SHEET: return EXCHANGE_NO_SUCH_SHEET;
    case WORKBOOK_PART_TOO_LARGE: return EXCHANGE_WORKBOOK_PART_TOO_LARGE;
    case WORKBOOK_BAD_XML: return EXCHANGE_WORKBOOK_BAD_XML;
    case WORKBOOK_PAST_SHEET_EDGE: return EXCHANGE_PAST_SHEET_EDGE;
    case WORKBOOK_TOO_MUCH_TEXT: return EXCHANGE_SHEET_TOO_MUCH_TEXT;
    }
    return EXCHANGE_WORKBOOK_DAMAGED;
}

// A workbook is read whole, as a zip keeps its directory at its end, and
// its sheet's rows go to the import one by one.
int ImportWorkbook(const ToolRun& run, const std::string& input, const ImportOptions& options, std::FILE* stream,
                   std::string bytes, const FindingReport& report, ImportResult* result) {
    if (!ReadUpTo(stream, MAX_WORKBOOK_BYTES + 1, &bytes)) {
        ReportInputFailure(run, input, false, true);
        return TOOL_CANNOT_GO_ON;
    }
    if (bytes.size() > MAX_WORKBOOK_BYTES) {
        ReportError(input, SayExchange(run, EXCHANGE_WORKBOOK_TOO_LARGE, {{"limit", std::to_string(MAX_WORKBOOK_MIB)}}));
        return TOOL_CANNOT_GO_ON;
    }
    QuestionImport import(FORMAT_XLSX, {options.strict, true}, report, options.csv);
    if (options.split) import.Split();
    const WorkbookReading reading = ReadWorkbookSheet(bytes, options.sheet, MAX_RECORD_BYTES,
                                                      [&import](const SheetRow& row) { import.ReadRow(row); });
    if (reading.fault != WORKBOOK_READ) {
        std::string sheets;
        for (const std::string& sheet : reading.sheets) sheets += (sheets.empty() ? "'" : ", '") + sheet + "'";
        ReportError(input, SayExchange(run, MessageOfFault(reading.fault),
                                       {{"part", ConsoleText(reading.part)}, {"detail", reading.detail},
                                        {"sheet", ConsoleText(options.sheet)}, {"sheets", ConsoleText(sheets)},
                                        {"limit", std::to_string(MAX_WORKBOOK_MIB)}}));
        return TOOL_CANNOT_GO_ON;
    }
    *result = import.Finish();
    return TOOL_FINE;
}

// Reads the input in one pass: its start tells the format, then the text
// goes to the import line by line, and each finding is reported as soon as
// it is settled (anyError: whether one was an error). Gives TOOL_FINE, or
// the status to end with after its error was reported.
int ImportInput(const ToolRun& run, const std::string& input, const ImportOptions& options, ImportResult* result,
                bool* anyError) {
    ToolInput source;
    if (!OpenToolInput(run, input, &source)) return TOOL_CANNOT_GO_ON;
    // A workbook is told by its first bytes, whatever its name or --format.
    std::string start;
    ReadUpTo(source.bank.stream, FORMAT_GUESS_BYTES, &start);
    const ContainerKind container = ContainerOf(start);
    FindingReport report = [&](const Finding& finding) { *anyError = ReportFinding(run, input, finding) || *anyError; };
    if (container != CONTAINER_ZIP && !options.sheet.empty()) {
        CloseToolInput(&source);
        return RefuseUsage(run, SayExchange(run, EXCHANGE_SHEET_NOT_WORKBOOK));
    }
    if (container == CONTAINER_ZIP) {
        const int status = ImportWorkbook(run, input, options, source.bank.stream, std::move(start), report, result);
        CloseToolInput(&source);
        return status;
    }
    if (container == CONTAINER_COMPOUND) {
        ReportError(input, SayExchange(run, EXCHANGE_OLD_WORKBOOK));
        CloseToolInput(&source);
        return TOOL_CANNOT_GO_ON;
    }
    DecodedInput decoded(source.bank.stream, std::move(start));
    std::string text;
    while (text.size() < FORMAT_GUESS_BYTES && decoded.Next(&text)) {}
    ExchangeFormat format;
    if (!(options.formatName.empty() ? GuessImportFormat(input, text, &format)
                                     : ParseFormatName(options.formatName, &format))) {
        if (!decoded.Failed(run, input)) ReportError(input, SayExchange(run, EXCHANGE_FORMAT_UNKNOWN));
        CloseToolInput(&source);
        return TOOL_CANNOT_GO_ON;
    }
    if (IsWorkbook(format)) {
        ReportError(input, SayExchange(run, EXCHANGE_NOT_A_WORKBOOK));
        CloseToolInput(&source);
        return TOOL_CANNOT_GO_ON;
    }
    if (!options.csv.columns.empty() && format != FORMAT_CSV) {
        CloseToolInput(&source);
        return RefuseUsage(run, SayExchange(run, EXCHANGE_COLUMNS_NOT_CSV));
    }
    QuestionImport import(format, {options.strict, format == FORMAT_CSV}, report, options.csv);
    if (options.split) import.Split();
    InputLines lines(MAX_RECORD_BYTES);
    auto read = [&import](const InputLine& line) { import.ReadLine(line); };
    do {
        lines.Add(text, read);
        text.clear();
    } while (decoded.Next(&text));
    lines.Finish(read);
    bool failed = decoded.Failed(run, input);
    CloseToolInput(&source);
    if (failed) return TOOL_CANNOT_GO_ON;
    *result = import.Finish();
    return TOOL_FINE;
}

// The input's name without its extension, beside it.
std::string DefaultFolder(const std::string& input) {
    std::size_t slash = input.find_last_of("/\\");
    std::size_t dot = input.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)) {
        return input.substr(0, dot);
    }
    return input + ".drill";
}

// The bank as the console shows it, one line a line.
void ShowBank(const std::string& bank) {
    std::string utf8 = text::DecodeCp932(bank.data(), bank.size(), nullptr), lines;
    for (char c : utf8) {
        if (c != '\r') lines.push_back(c);
    }
    WriteMessage(stdout, ConsoleText(lines));
}

const char SPLIT_BY_FIELD_WORD[] = "field";

// The banks of a split import, each in a drill folder of its own beside
// the folder named, with a line for each and one for them all.
int WriteSplitFolders(const ToolRun& run, const std::string& folder, const ImportResult& result, bool byField,
                      bool dryRun, bool force, bool anyError) {
    const std::vector<SplitBank> banks = SplitBanks(result.records, byField ? SPLIT_BY_FIELD : SPLIT_BY_COUNT);
    for (const SplitBank& bank : banks) {
        const std::string bankPath = JoinPath(folder + bank.suffix, BANK_FILE_NAME);
        if (dryRun) {
            if (!MayWriteFile(run, bankPath, force ? REPLACE_EXISTING : REFUSE_EXISTING)) return TOOL_CANNOT_GO_ON;
            ShowBank(bank.bank);
        } else if (!WriteDrillFolder(run, folder + bank.suffix, bank.bank, force)) {
            return TOOL_CANNOT_GO_ON;
        }
        WriteMessage(stdout, SayWritten(run, EXCHANGE_SPLIT_WRITTEN, bank.written, bankPath, {}));
    }
    WriteMessage(stdout, SayWritten(run, dryRun ? EXCHANGE_DRY_RUN_SPLIT : EXCHANGE_IMPORTED_SPLIT, result.written,
                                    folder, {{"folders", std::to_string(banks.size())},
                                             {"refused", std::to_string(result.refused)},
                                             {"skipped", std::to_string(result.skipped)}}));
    return anyError ? TOOL_FAULTS_FOUND : TOOL_FINE;
}

int Import(ToolRun& run) {
    std::string input, folder;
    ImportOptions options;
    bool force = false, dryRun = false;
    const CommandLine line = {
        EXCHANGE_CATALOGS, EXCHANGE_IMPORT_OVERVIEW, EXCHANGE_IMPORT_EXIT_STATUS,
        {FileArgument(EXCHANGE_VALUE_INPUT, &input).Required(EXCHANGE_INPUT_MISSING),
         Value("-o", EXCHANGE_VALUE_FOLDER, EXCHANGE_HELP_IMPORT_FOLDER, &folder, DrillFolder),
         Value("--format", EXCHANGE_VALUE_IMPORT_FORMAT, EXCHANGE_HELP_IMPORT_FORMAT, &options.formatName, FormatName),
         Value("--sheet", EXCHANGE_VALUE_SHEET, EXCHANGE_HELP_SHEET, &options.sheet),
         Parsed("--columns", EXCHANGE_VALUE_COLUMNS, EXCHANGE_HELP_COLUMNS, &options.csv.columns, ParseColumnChoices,
                EXCHANGE_BAD_COLUMNS),
         ParsedValue(
             "--delimiter", EXCHANGE_VALUE_DELIMITER, EXCHANGE_HELP_DELIMITER,
             [&options](const std::string& value) { return ParseDelimiter(value, &options.csv.delimiter); },
             [&options] { return options.csv.delimiter != 0; }, EXCHANGE_BAD_DELIMITER),
         Flag("--strict", EXCHANGE_HELP_STRICT, &options.strict),
         FlagWithWord("--split", SPLIT_BY_FIELD_WORD, EXCHANGE_HELP_SPLIT, &options.split, &options.splitByField),
         Flag("--force", EXCHANGE_HELP_FORCE_BANK, &force),
         Flag("--dry-run", EXCHANGE_HELP_DRY_RUN, &dryRun), LanguageOption()}};
    int status;
    if (!ReadCommandLine(run, line, &status)) return status;
    if (folder.empty()) {
        if (input == "-") return RefuseUsage(run, SayExchange(run, EXCHANGE_OUTPUT_MISSING));
        folder = DefaultFolder(input);
    }

    ImportResult result;
    bool anyError = false;
    status = ImportInput(run, input, options, &result, &anyError);
    if (status != TOOL_FINE) return status;
    if (result.written == 0) {
        ReportError(input, SayExchange(run, EXCHANGE_NOTHING_IMPORTED));
        return TOOL_FAULTS_FOUND;
    }
    if (options.split) return WriteSplitFolders(run, folder, result, options.splitByField, dryRun, force, anyError);
    const std::string bankPath = JoinPath(folder, BANK_FILE_NAME);
    if (dryRun) {
        // The same verdict on the folder as a real run, without the write.
        if (!MayWriteFile(run, bankPath, force ? REPLACE_EXISTING : REFUSE_EXISTING)) return TOOL_CANNOT_GO_ON;
        ShowBank(result.bank);
    } else if (!WriteDrillFolder(run, folder, result.bank, force)) {
        return TOOL_CANNOT_GO_ON;
    }
    const ExchangeMessage said = dryRun ? (result.skipped > 0 ? EXCHANGE_DRY_RUN_SKIPPING : EXCHANGE_DRY_RUN)
                                        : (result.skipped > 0 ? EXCHANGE_IMPORTED_SKIPPING : EXCHANGE_IMPORTED);
    std::string summary = SayWritten(run, said, result.written, bankPath,
                                     {{"refused", std::to_string(result.refused)},
                                      {"skipped", std::to_string(result.skipped)}});
    WriteMessage(stdout, summary);
    return anyError ? TOOL_FAULTS_FOUND : TOOL_FINE;
}

}  // namespace

int main(int argc, char** argv) { return RunTool("morivane-import", argc, argv, Import); }

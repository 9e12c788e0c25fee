// morivane-export BANK -o OUT [--format gift|aiken|csv] [--force]: a bank
// back into the formats that Moodle and spreadsheets read. OUT - is the
// standard output, as for every bank tool.
#include <cstdio>

#include "cli/tool.h"
#include "cli/tool_output.h"
#include "exchange/aiken_format.h"
#include "exchange/bank_records.h"
#include "exchange/csv_format.h"
#include "exchange/exchange_tool.h"
#include "exchange/gift_format.h"

namespace {

enum ExportFormat { EXPORT_GIFT, EXPORT_AIKEN, EXPORT_CSV };

// Matches the lower-case names exactly and leaves *format untouched when it returns false.
bool ParseExportFormat(const std::string& name, ExportFormat* format) {
    if (name == "gift") *format = EXPORT_GIFT;
    else if (name == "aiken") *format = EXPORT_AIKEN;
    else if (name == "csv") *format = EXPORT_CSV;
    else return false;
    return true;
}

// Runs in three stages: the arguments, then the bank's records turned into drafts, then one text
// written in a single piece. A record that cannot be used does not stop the run, but it changes
// the exit status; the warnings leave the status as it is.
int Export(ToolRun& run) {
    std::string input, output, formatName;
    bool haveInput = false;
    bool force = false;
    for (std::size_t i = 0; i < run.arguments.size(); ++i) {
        const std::string& argument = run.arguments[i];
        std::string value;
        if (argument == "--help") {
            return ShowUsage(SayExchange(run, EXCHANGE_EXPORT_USAGE));
        } else if (TakeOptionValue(run.arguments, &i, "-o", &value)) {
            if (value.empty()) return RefuseUsage(run, SayExchange(run, EXCHANGE_OUTPUT_MISSING));
            output = value;
        } else if (TakeOptionValue(run.arguments, &i, "--format", &value)) {
            // Parsed here only to refuse a bad name at once. The name is what is kept, and it is
            // parsed again below when all arguments are known, so a later --format replaces an
            // earlier one.
            ExportFormat format;
            if (!ParseExportFormat(value, &format)) {
                return RefuseUsage(run, SayExchange(run, EXCHANGE_BAD_FORMAT, {{"value", value}}));
            }
            formatName = value;
        } else if (argument == "--force") {
            // A nonzero result is the exit status of a refused argument and ends the run; zero
            // lets the loop go on.
            force = true;
        } else if (int refused = TakeFileArgument(run, argument, &input, &haveInput)) {
            return refused;
        }
    }
    if (input.empty()) return RefuseUsage(run, SayExchange(run, EXCHANGE_INPUT_MISSING));
    if (output.empty()) return RefuseUsage(run, SayExchange(run, EXCHANGE_OUTPUT_MISSING));
    ExportFormat format;
    // A --format given outweighs the output's extension: "-o quiz.txt --format gift" writes GIFT,
    // while "-o quiz.csv" alone writes CSV.
    if (!ParseExportFormat(formatName.empty() ? LowerExtension(output) : formatName, &format)) {
        return RefuseUsage(run, SayExchange(run, EXCHANGE_FORMAT_UNKNOWN));
    }

    BankRecordCollector collector;
    if (!CollectBankRecords(run, input, &collector)) return TOOL_CANNOT_GO_ON;

    bool anyUnusable = false;
    std::vector<DraftQuestion> drafts;
    // Runs parallel to drafts: both grow together, and only for usable records, so an index into
    // one is good for the other. An index into the collector's records would be off after the
    // first unusable one.
    std::vector<const BankRecord*> exported;
    for (const BankRecord& record : collector.Records()) {
        if (!record.usable) {
            anyUnusable = true;
            ReportError(input + ":" + std::to_string(record.headerLine),
                        SayExchange(run, EXCHANGE_RECORD_UNUSABLE, {{"number", std::to_string(record.number)}}));
            continue;
        }
        // The drill asks such a question (select nothing), but Moodle saves
        // no multiple-choice question without an answer at full credit.
        if (format == EXPORT_GIFT && record.correct.empty()) {
            // Only a warning: the question is still exported below.
            ReportWarning(input + ":" + std::to_string(record.headerLine), run,
                          SayExchange(run, EXCHANGE_GIFT_NO_CORRECT_ITEM, {{"number", std::to_string(record.number)}}));
        }
        drafts.push_back(DraftOfRecord(record));
        exported.push_back(&record);
    }
    std::string text;
    // Counts drafts, not the bank's records, so unusable ones are already left out. Only Aiken
    // lowers it further: ten drafts with two skipped are summed up as eight.
    std::size_t written = drafts.size();
    switch (format) {
    case EXPORT_GIFT: text = WriteGiftQuestions(drafts); break;
    case EXPORT_CSV: text = WriteCsvQuestions(drafts); break;
    case EXPORT_AIKEN: {
        std::vector<std::size_t> skipped;
        text = WriteAikenQuestions(drafts, &skipped);
        // The skipped indexes count drafts, and exported leads from them back to the record's line
        // and number in the bank. An Aiken question has exactly one answer, hence the number of
        // correct items in the message.
        for (std::size_t index : skipped) {
            std::size_t correct = exported[index]->correct.size();
            ReportWarning(input + ":" + std::to_string(exported[index]->headerLine), run,
                          SayExchange(run, EXCHANGE_AIKEN_SKIPPED,
                                      {{"number", std::to_string(exported[index]->number)},
                                       {"correct", std::to_string(correct)}}));
        }
        written -= skipped.size();
        break;
    }
    }
    // The standard output holds the export alone, with no summary line after
    // it; a failed write there is reported by the tool wrapper.
    if (output == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return anyUnusable ? TOOL_FAULTS_FOUND : TOOL_FINE;
    }
    // A failed write outranks the faults found in records: the run ends here without a summary.
    if (!WriteFileSafely(run, output, text, force)) return TOOL_CANNOT_GO_ON;
    std::string summary = SayWritten(run, EXCHANGE_EXPORTED, written, output);
    std::fwrite(summary.data(), 1, summary.size(), stdout);
    return anyUnusable ? TOOL_FAULTS_FOUND : TOOL_FINE;
}

}  // namespace

int main(int argc, char** argv) { return RunTool("morivane-export", argc, argv, Export); }

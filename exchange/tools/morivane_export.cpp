// morivane-export BANK -o OUT [--format gift|aiken|csv|xlsx] [--force]: a
// bank back into the formats that Moodle and spreadsheets read. OUT - is the
// standard output, as for every bank tool.
#include <algorithm>
#include <cstdio>

#include "cli/command_line.h"
#include "cli/tool.h"
#include "cli/tool_output.h"
#include "cli/tool_path.h"
#include "exchange/aiken/aiken_format.h"
#include "exchange/csv/csv_format.h"
#include "exchange/exchange_format.h"
#include "exchange/gift/gift_format.h"
#include "exchange/tools/bank_questions.h"
#include "exchange/tools/exchange_tool.h"
#include "exchange/workbook/workbook.h"

using namespace exchange;
using namespace bank;
using namespace cli;

namespace {

int Export(ToolRun& run) {
    std::string input, output, formatName;
    bool force = false;
    const CommandLine line = {
        EXCHANGE_CATALOGS, EXCHANGE_EXPORT_OVERVIEW, EXCHANGE_EXPORT_EXIT_STATUS,
        {FileArgument(EXCHANGE_VALUE_BANK, &input).Required(EXCHANGE_INPUT_MISSING),
         Value("-o", EXCHANGE_VALUE_OUT, EXCHANGE_HELP_EXPORT_OUT, &output, OutputName)
             .Required(EXCHANGE_OUTPUT_MISSING),
         Value("--format", EXCHANGE_VALUE_EXPORT_FORMAT, EXCHANGE_HELP_EXPORT_FORMAT, &formatName, FormatName),
         Flag("--force", EXCHANGE_HELP_FORCE_OUT, &force), LanguageOption()}};
    int status;
    if (!ReadCommandLine(run, line, &status)) return status;
    ExchangeFormat format;
    if (!(formatName.empty() ? FormatOfFileWritten(output, &format) : ParseFormatName(formatName, &format))) {
        return RefuseUsage(run, SayExchange(run, EXCHANGE_FORMAT_UNKNOWN));
    }
    if (format == FORMAT_ODS) return RefuseUsage(run, SayExchange(run, EXCHANGE_ODS_NOT_WRITTEN));

    // Each header line is reported as the walk settles it, so that no list
    // of them is kept; the questions to write are at most MAX_QUESTIONS.
    bool anyUnusable = false;
    std::vector<const QuestionVerdict*> questions;  // in the order of their lines
    auto reportHeader = [&](const HeaderVerdict& header) {
        if (ReportLeftOut(run, input, header)) {
            anyUnusable = true;
            return;
        }
        const QuestionVerdict& question = *header.question;
        const std::string where = input + ":" + std::to_string(header.line);
        const std::string number = std::to_string(question.number);
        const std::size_t correct = std::count_if(question.items.begin(), question.items.end(),
                                                  [](const ShownItem& item) { return item.correct; });
        std::string piece;
        switch (format) {
        case FORMAT_GIFT:
            // The drill asks such a question (select nothing), but Moodle
            // saves no multiple-choice question without an answer at full
            // credit.
            if (correct == 0)
                ReportWarning(where, SayExchange(run, EXCHANGE_GIFT_NO_CORRECT_ITEM, {{"number", number}}));
            break;
        case FORMAT_CSV:
        case FORMAT_XLSX:
        case FORMAT_ODS: break;
        case FORMAT_AIKEN:
            switch (WriteAikenQuestion(DraftOfQuestion(question), true, &piece)) {
            case AIKEN_WRITTEN: break;
            case AIKEN_NOT_ONE_CORRECT:
                ReportWarning(where, SayExchange(run, EXCHANGE_AIKEN_SKIPPED,
                                                 {{"number", number}, {"correct", std::to_string(correct)}}));
                return;
            case AIKEN_ONE_ITEM:
                ReportWarning(where, SayExchange(run, EXCHANGE_AIKEN_ONE_ITEM, {{"number", number}}));
                return;
            case AIKEN_TEXT_READS_AS_LINE:
                ReportWarning(where, SayExchange(run, EXCHANGE_AIKEN_TEXT_READS_AS_LINE, {{"number", number}}));
                return;
            }
            break;
        }
        questions.push_back(&question);
    };
    DrillView view(DrillView::KEEP_NOTES, reportHeader);
    if (!ReadBankView(run, input, &view)) return TOOL_CANNOT_GO_ON;

    // The standard output holds the export alone, with no summary line after
    // it; a failed write there is reported by the tool wrapper.
    const bool toOutput = output == "-";
    SafeFile file;
    if (!toOutput && !file.Open(run, output, force ? REPLACE_EXISTING : REFUSE_EXISTING)) return TOOL_CANNOT_GO_ON;
    auto write = [&](const std::string& piece) {
        if (toOutput) return std::fwrite(piece.data(), 1, piece.size(), stdout) == piece.size();
        return file.Write(piece.data(), piece.size());
    };

    std::size_t itemColumns = 1;
    for (const QuestionVerdict* question : questions) itemColumns = std::max(itemColumns, question->items.size());
    if (format == FORMAT_CSV) write(WriteCsvHeader(itemColumns));

    // A workbook is a zip, whose directory comes last: its rows are
    // gathered, at most MAX_QUESTIONS of them, and packed at the end.
    std::vector<std::vector<std::string>> rows;
    if (format == FORMAT_XLSX) rows.push_back(ExportHeaderCells(itemColumns));
    std::size_t written = 0;
    for (const QuestionVerdict* question : questions) {
        const DraftQuestion draft = DraftOfQuestion(*question);
        std::string piece;
        switch (format) {
        case FORMAT_GIFT: piece = WriteGiftQuestion(draft, written == 0); break;
        case FORMAT_CSV: piece = WriteCsvQuestion(draft, itemColumns); break;
        case FORMAT_AIKEN: WriteAikenQuestion(draft, written == 0, &piece); break;
        case FORMAT_XLSX:
            rows.push_back(ExportQuestionCells(draft, itemColumns));
            for (std::string& cell : rows.back()) cell = TextCellKeepingApostrophes(cell);
            break;
        case FORMAT_ODS: break;
        }
        write(piece);
        ++written;
    }
    if (format == FORMAT_XLSX) write(WriteXlsxWorkbook(rows));
    if (toOutput) return anyUnusable ? TOOL_FAULTS_FOUND : TOOL_FINE;
    if (!file.Commit()) return TOOL_CANNOT_GO_ON;
    std::string summary = SayWritten(run, EXCHANGE_EXPORTED, written, output);
    WriteMessage(stdout, summary);
    return anyUnusable ? TOOL_FAULTS_FOUND : TOOL_FINE;
}

}  // namespace

int main(int argc, char** argv) { return RunTool("morivane-export", argc, argv, Export); }

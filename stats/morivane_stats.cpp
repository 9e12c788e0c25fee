// morivane-stats [FILE] RECORD... [-o OUT.html] [--csv OUT.csv] [--force]:
// what a class's record files say about each question of a bank, on one
// page for the teacher.
#include <cstdio>
#include <string>

#include "bank/bank_walk.h"
#include "bank/drill_view.h"
#include "cli/page_tool.h"
#include "cli/tool.h"
#include "cli/tool_input.h"
#include "cli/tool_output.h"
#include "cli/tool_path.h"
#include "stats/class_report.h"
#include "stats/record_files.h"
#include "stats/stats_messages.h"
#include "text/unicode.h"

using namespace stats;
using namespace bank;
using namespace cli;

namespace {

const char REPORT_NAME[] = "stats.html";

const PageToolKind STATS_PAGE = {STATS_CATALOGS,  STATS_OVERVIEW,     STATS_EXIT_STATUS,  REPORT_NAME,
                                 {ClassReportStartLength(), ClassReportEndLength(), IsClassReport},
                                 STATS_NOT_OWN_PAGE, STATS_PAGE_WRITTEN};
const PageMark CSV_MARK = {ClassCsvStartLength(), 0, IsClassCsv};

struct StatsOptions {
    PageToolOptions page;
    std::vector<std::string> records;
    std::string csvPath;
};

// Files dropped onto the program come in Explorer's order: the records are
// the *.json files and the folders, the bank the other file, else the
// data.txt in the folder of the first record (or in the folder dropped), or
// in the folder above it: the records handed in are often kept in a folder
// beside the bank.
void ArrangeDroppedFiles(ToolRun* run) {
    if (!run->startedFromExplorer || run->arguments.empty()) return;
    std::vector<std::string> records;
    std::string bank;
    for (const std::string& argument : run->arguments) {
        if (argument.empty() || argument[0] == '-') return;  // typed, not dropped
        const bool isRecord = LowerExtension(argument) == "json" || KindOfPath(argument) == PATH_FOLDER;
        if (isRecord) {
            records.push_back(argument);
        } else if (bank.empty()) {
            bank = argument;
        } else {
            return;
        }
    }
    if (records.empty()) return;
    if (bank.empty()) {
        const std::string folder = KindOfPath(records[0]) == PATH_FOLDER ? records[0] : FolderOf(records[0]);
        bank = JoinPath(folder, "data.txt");
        if (!PathExists(bank)) bank = JoinPath(FolderOf(folder), "data.txt");
    }
    run->arguments = {bank};
    run->arguments.insert(run->arguments.end(), records.begin(), records.end());
}

bool ReadBank(const ToolRun& run, const std::string& bankPath, ClassReport* report,
              std::vector<KeyedQuestion>* keyed, bool* fromStandardInput) {
    ToolInput input;
    if (!OpenToolInput(run, bankPath, &input)) return false;
    *fromStandardInput = input.isStandardInput;
    DrillView view(DrillView::DROP_NOTES);
    WalkBank(&input.bank, {&view});
    const bool failed = ToolInputFailed(run, input);
    CloseToolInput(&input);
    if (failed) return false;
    TakeBankQuestions(view, keyed, &report->questions);
    const std::string name = BaseName(bankPath);
    report->bankName = text::CleanUtf8(name.data(), name.size(), nullptr);
    return true;
}

int Stats(ToolRun& run) {
    ArrangeDroppedFiles(&run);
    StatsOptions options;
    int status;
    if (!ReadPageToolCommandLine(
            run, STATS_PAGE,
            {FileArguments(STATS_VALUE_RECORD, &options.records).Required(STATS_NO_RECORD),
             Value("--csv", STATS_VALUE_CSV, STATS_HELP_CSV, &options.csvPath)},
            &options.page, &status))
        return status;

    ClassReport report;
    std::vector<KeyedQuestion> keyed;
    bool fromStandardInput = false;
    if (!ReadBank(run, options.page.bankPath, &report, &keyed, &fromStandardInput)) return TOOL_CANNOT_GO_ON;
    ClassRecords records(std::move(keyed));
    if (!ReadRecordFiles(run, options.records, &records, &report.passedOver)) return TOOL_CANNOT_GO_ON;
    report.files = records.Files();
    report.figures = FigureClass(records.Answers());
    report.fields = FieldNames(report.figures);
    report.proofPage = PROOF_PAGE_NAME;

    const std::string pagePath = !options.page.pagePath.empty() ? options.page.pagePath
                                 : fromStandardInput             ? "-"
                                                                 : JoinPath(FolderOf(options.page.bankPath), REPORT_NAME);
    // Both places are checked before either is written, so that a table
    // that may not be replaced leaves no page without it.
    ExistingFile csvExisting, pageExisting;
    if (!options.csvPath.empty() &&
        !MayWritePage(options.csvPath, CSV_MARK, options.page.force,
                      Say(STATS_CATALOGS, run.language, STATS_NOT_OWN_CSV), &csvExisting))
        return TOOL_CANNOT_GO_ON;
    if (pagePath != "-" && !MayWritePage(pagePath, STATS_PAGE.mark, options.page.force,
                                         Say(STATS_CATALOGS, run.language, STATS_NOT_OWN_PAGE), &pageExisting))
        return TOOL_CANNOT_GO_ON;
    if (!options.csvPath.empty()) {
        if (!WriteFileSafely(run, options.csvPath, ClassCsv(report, run.language), csvExisting))
            return TOOL_CANNOT_GO_ON;
        ReportPageWritten(run, Say(STATS_CATALOGS, run.language, STATS_CSV_WRITTEN,
                                   {{"table", ShownArgument(options.csvPath)}}));
    }
    if (!WritePage(run, STATS_PAGE, pagePath, options.page.force,
                   [&](const PageWriter& write) { return WriteClassReport(report, run.language, write); }))
        return TOOL_CANNOT_GO_ON;
    if (pagePath != "-") {
        ReportPageWritten(run, Say(STATS_CATALOGS, run.language, STATS_PAGE_WRITTEN,
                                   {{"learners", std::to_string(report.figures.learners.size())},
                                    {"bank", ShownArgument(options.page.bankPath)},
                                    {"questions", std::to_string(report.questions.size())},
                                    {"page", ShownArgument(pagePath)}}));
        OpenPageInBrowser(run, pagePath);
    }
    return records.AnyLeftOut() ? TOOL_FAULTS_FOUND : TOOL_FINE;
}

}  // namespace

int main(int argc, char** argv) { return RunTool("morivane-stats", argc, argv, Stats); }

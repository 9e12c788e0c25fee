#pragma once
// The class's report: one self-contained HTML page for the teacher, which
// draws the figures in inline SVG and needs nothing else (no request, no
// script), and the same figures a question a row as a spreadsheet's CSV.
#include <cstdint>
#include <string>
#include <vector>

#include "cli/language.h"
#include "cli/tool_output.h"
#include "stats/class_figures.h"
#include "stats/class_records.h"

namespace stats {

// A question as the report shows it, in UTF-8.
struct ReportQuestion {
    int32_t number = 0;
    uint64_t headerLine = 0;  // where the proof sheet has its card
    std::string key;
    std::string text;
    std::vector<std::string> items;  // in the record's order: the correct ones first
    int correctCount = 0;
};

struct ClassReport {
    std::string bankName;   // UTF-8, without its folder
    std::string proofPage;  // the proof sheet that the questions link to, beside the report
    std::vector<ReportQuestion> questions;  // as the answers' questions
    std::vector<std::string> fields;        // UTF-8, as the figures' fields
    std::vector<RecordFile> files;
    std::vector<std::string> passedOver;    // files in a folder that are no record files by their name
    ClassFigures figures;
};

bool WriteClassReport(const ClassReport& report, cli::ToolLanguage language, const cli::PageWriter& write);
std::string RenderClassReport(const ClassReport& report, cli::ToolLanguage language);

// The report's mark, which lets the tool replace a report of its own and
// nothing else unasked.
bool IsClassReport(const std::string& start, const std::string& end);
std::size_t ClassReportStartLength();
std::size_t ClassReportEndLength();

// The per-question figures: number, key, learners, attempts, facility,
// item–rest correlation, upper–lower index, each item's choices, and the
// flags' reasons. Figures are written in full precision, so that a
// spreadsheet computes on them as the report did.
std::string ClassCsv(const ClassReport& report, cli::ToolLanguage language);
// The CSV's mark: how every table of the tool begins.
bool IsClassCsv(const std::string& start, const std::string& end);
std::size_t ClassCsvStartLength();

}  // namespace stats

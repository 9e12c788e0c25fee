#pragma once
// The words of the class's figures, in both languages, for every page and
// table that shows them: the report, its CSV and the proof's cards. They are
// u8 literals: pages and tables are UTF-8 in both builds.
#include <string>

#include "cli/catalog.h"
#include "stats/class_figures.h"
#include "stats/class_records.h"

namespace stats {

enum FigureText {
    FIGURE_FACILITY,
    FIGURE_CORRELATION,
    FIGURE_UPPER_LOWER,
    FIGURE_LEARNERS,
    FIGURE_ATTEMPTS,
    FIGURE_UNKNOWN,
    FIGURE_FLAGS,
    FIGURE_NO_FLAG,
    FIGURE_TOO_EASY,
    FIGURE_TOO_HARD,
    FIGURE_NEGATIVE_DISCRIMINATION,
    FIGURE_LOW_DISCRIMINATION,
    FIGURE_ITEM_NEVER_CHOSEN,
    FIGURE_ITEM_BEATS_KEY,
    FIGURE_BY_ALL,
    FIGURE_BY_UPPER,
    FIGURE_BY_LOWER,
    FIGURE_CLASS_FIGURES,
    // The report page
    REPORT_TITLE,
    REPORT_PRIVACY,
    REPORT_SUMMARY,
    REPORT_FILES_READ,
    REPORT_FILE_COUNTED,
    REPORT_FILE_EDITED,
    REPORT_FILE_DAMAGED,
    REPORT_FILE_BAD_ITEM,
    REPORT_FILE_OTHER_BANK,
    REPORT_FILE_SAME_LEARNER,
    REPORT_FILE_OVERLAPS,
    REPORT_FILE_EMPTY,
    REPORT_PASSED_OVER,
    REPORT_SCATTER,
    REPORT_SCATTER_NOTE,
    REPORT_FIELDS,
    REPORT_FIELD_QUESTIONS,
    REPORT_NO_FIELDS,
    REPORT_QUESTIONS,
    REPORT_QUESTION,
    REPORT_ON_PROOF,
    REPORT_NOBODY,
    REPORT_LEARNERS,
    REPORT_LEARNER,
    REPORT_ANSWERED,
    REPORT_SCORE,
    REPORT_WEAKEST,
    REPORT_UPPER_GROUP,
    REPORT_LOWER_GROUP,
    REPORT_CORRECT,
    REPORT_INCORRECT,
    REPORT_NO_LEARNER,
};

extern const cli::ToolCatalogs FIGURE_CATALOGS;

// A figure as the pages write it: two decimals, or FIGURE_UNKNOWN's dash.
std::string FigureValue(const Figure& figure, cli::ToolLanguage language);

// The flag's reason, one sentence that says what to do.
std::string FlagReason(const QuestionFlag& flag, const QuestionFigures& figures, cli::ToolLanguage language);

// What became of a record file, among the files read: counted, with its
// learner and counts, or why it was left out.
std::string SayFileVerdict(const RecordFile& file, const std::vector<RecordFile>& files, cli::ToolLanguage language);

}  // namespace stats

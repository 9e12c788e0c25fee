#pragma once
// The class's record files as the tools read them: each one named on the
// command line, or each record file of a folder, read once and matched to
// the bank's questions (stats/class_records.h); and the bank's questions
// that the drill shows, with their keys.
#include <string>
#include <vector>

#include "bank/drill_view.h"
#include "cli/tool.h"
#include "stats/class_records.h"
#include "stats/class_report.h"

namespace stats {

// The questions that the drill shows, keyed for the records and as the
// report shows them, in the order of their numbers.
void TakeBankQuestions(const bank::DrillView& view, std::vector<KeyedQuestion>* keyed,
                       std::vector<ReportQuestion>* shown);

// Reads each path: a record file (a FIFO too, once), or a folder, whose
// files named *.json it reads in the order of their names, passing over
// the others. A file that cannot count is left out, with the reason, and
// reported on the standard error. Gives false when a path cannot be read at
// all, which has been reported: then no figures may be drawn from the rest.
bool ReadRecordFiles(const cli::ToolRun& run, const std::vector<std::string>& paths, ClassRecords* records,
                     std::vector<std::string>* passedOver);

// The fields of the figures, as the report shows them.
std::vector<std::string> FieldNames(const ClassFigures& figures);

}  // namespace stats

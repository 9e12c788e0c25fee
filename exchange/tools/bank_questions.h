#pragma once
// The bank as morivane-export and morivane-pick take it: what the drill
// does with each header line's record, read in one walk through the drill
// view, and the questions it shows in the exchange's UTF-8 and in the bank
// writer's record form.
#include <cstdint>
#include <string>
#include <vector>

#include "bank/drill_view.h"
#include "bank/record_writer.h"
#include "cli/tool.h"
#include "exchange/draft.h"

namespace exchange {

// Reads the bank (a path, or "-" for the standard input) in one walk, with
// the other observers after the view; false, with the error reported, when
// it cannot be read.
bool ReadBankView(const cli::ToolRun& run, const std::string& input, bank::DrillView* view,
                  const std::vector<bank::BankWalkObserver*>& others = {});

// Reports, at its header line, why the drill never shows the record of a
// header line that is not a question it shows. Gives whether it did.
bool ReportLeftOut(const cli::ToolRun& run, const std::string& input, const bank::HeaderVerdict& header);

// A question the drill shows, in UTF-8.
DraftQuestion DraftOfQuestion(const bank::QuestionVerdict& question);
// The same, for the bank writer, in the bank's bytes as the drill reads them.
bank::RecordBytes RecordOfQuestion(const bank::QuestionVerdict& question);

}  // namespace exchange

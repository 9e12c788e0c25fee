#pragma once
// Questions as a spreadsheet saves them: a header row naming the columns,
// then one question a row, quoted as RFC 4180 says (fields across lines
// included). Tab-separated text, as Excel's "Unicode text" is, reads alike.
#include <memory>
#include <string>
#include <vector>

#include "exchange/csv/csv_columns.h"
#include "exchange/draft.h"
#include "exchange/format_reader.h"

namespace exchange {

// The columns that --columns names take the roles it gives them.
std::unique_ptr<FormatReader> NewCsvReader(QuestionSink* sink, const std::vector<ColumnChoice>& choices);

// The CSV that Excel opens as UTF-8: a byte-order mark, CR LF, the English
// column names, every field quoted, an apostrophe before a field that would
// be a formula, and the correct items' numbers apart by blanks. The header row names as many item
// columns as the largest question has, and each question's row fills them.
std::string WriteCsvHeader(std::size_t itemColumns);
std::string WriteCsvQuestion(const DraftQuestion& question, std::size_t itemColumns);

}  // namespace exchange

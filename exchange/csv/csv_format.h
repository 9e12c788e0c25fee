#pragma once
// Questions as a spreadsheet saves them: a header row naming the columns,
// then one question a row, quoted as RFC 4180 says (fields across lines
// included). Tab-separated text, as Excel's "Unicode text" is, and the
// semicolons of Excel where the comma is the decimal mark read alike. Rows
// above the header row, a sheet's title most often, are passed over.
#include <memory>
#include <string>
#include <vector>

#include "exchange/csv/csv_columns.h"
#include "exchange/draft.h"
#include "exchange/format_reader.h"

namespace exchange {

// What the command line tells of a table: the columns that --columns names
// take the roles it gives them, and --delimiter gives the mark between its
// fields (0: the header row decides).
struct CsvOptions {
    std::vector<ColumnChoice> columns;
    char delimiter = 0;
};

std::unique_ptr<FormatReader> NewCsvReader(QuestionSink* sink, const CsvOptions& options);

// The marks that may stand between fields, in the order that decides a tie.
const char CSV_DELIMITERS[] = {',', '\t', ';'};

// The header row's delimiter: the mark that parts the line into the most
// columns of known names (or names that --columns gives), two at least;
// false when none does. A given delimiter (options.delimiter) is the only
// one tried.
bool HeaderDelimiter(const std::string& line, const CsvOptions& options, char* delimiter);

// A --delimiter value: ",", ";", "tab" (or a tab itself), "comma", "semicolon".
bool ParseDelimiter(const std::string& value, char* delimiter);

// The CSV that Excel opens as UTF-8: a byte-order mark, CR LF, the English
// column names, every field quoted, an apostrophe before a field that would
// be a formula, and the correct items' numbers apart by blanks. The header row names as many item
// columns as the largest question has, and each question's row fills them.
std::string WriteCsvHeader(std::size_t itemColumns);
std::string WriteCsvQuestion(const DraftQuestion& question, std::size_t itemColumns);

}  // namespace exchange

#pragma once
// The CSV that a spreadsheet opens as it was written, which every tool that
// writes a table writes: UTF-8 with a byte-order mark (Excel takes a file
// without one for the system's code page), CR LF, every field quoted as RFC
// 4180 says, and an apostrophe before a field that would be a formula.
#include <string>
#include <vector>

namespace cli {

const char SPREADSHEET_CSV_START[] = "\xEF\xBB\xBF";
const char SPREADSHEET_CSV_ROW_END[] = "\r\n";

// Whether a cell whose text starts at `at` would start a formula.
bool StartsAsFormula(const std::string& text, std::size_t at);

// Whether the cell needs an apostrophe before it to stay text; apostrophes
// before such a start count, so that a reader that takes one off gets every
// apostrophe that was written.
bool NeedsApostrophe(const std::string& text);

// The cell quoted, with its apostrophe when it needs one.
std::string QuoteCsv(const std::string& cell);

// A number as its cell: a number is never a formula, "-0.25" included, so
// it goes as it is, in full precision, and the spreadsheet computes on it.
std::string CsvNumber(double value);

// Cells made by QuoteCsv or CsvNumber, as a row with its row end.
std::string SpreadsheetRow(const std::vector<std::string>& cells);
// Texts, each quoted, as a row.
std::string SpreadsheetTextRow(const std::vector<std::string>& texts);

}  // namespace cli

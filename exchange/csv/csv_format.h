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

struct CsvField {
    std::string text;
    std::size_t offset;  // of its first character, inside the quotes
};

struct CsvRow {
    std::size_t offset;
    std::vector<CsvField> fields;
};

// The reading of a question table's rows, wherever they come from: a CSV
// text, or a workbook's sheet, whose cells are read by the very same rules.
class CsvRowReader {
public:
    virtual ~CsvRowReader() = default;
    virtual void ReadRow(CsvRow row) = 0;
    // The end of the table.
    virtual void Finish() = 0;
    // Whether rows above the header row are held, to which findings may
    // yet refer: nothing may be settled before them meanwhile.
    virtual bool HoldsRows() const = 0;
};

// What the command line tells of a table: the columns that --columns names
// take the roles it gives them, and --delimiter gives the mark between a
// text's fields (0: the header row decides).
struct CsvOptions {
    std::vector<ColumnChoice> columns;
    char delimiter = 0;
};

std::unique_ptr<FormatReader> NewCsvReader(QuestionSink* sink, const CsvOptions& options);
std::unique_ptr<CsvRowReader> NewCsvRowReader(QuestionSink* sink, const std::vector<ColumnChoice>& choices);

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

// The cells of those rows, before CSV's quotes and apostrophes: what a
// workbook's rows hold.
std::vector<std::string> ExportHeaderCells(std::size_t itemColumns);
std::vector<std::string> ExportQuestionCells(const DraftQuestion& question, std::size_t itemColumns);

// A cell written as text for a spreadsheet, which needs no apostrophe to
// keep a formula as text: only an apostrophe that the author wrote before
// such a start gets one more, as the import takes one off there.
std::string TextCellKeepingApostrophes(const std::string& cell);

}  // namespace exchange

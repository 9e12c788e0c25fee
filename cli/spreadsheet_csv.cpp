#include "cli/spreadsheet_csv.h"

#include <cstdio>

namespace cli {

// A cell that begins with one of these is a formula to a spreadsheet, or
// the start of one; an apostrophe before it makes it text, as OWASP advises.
// A CR reaches a reader as the line feed that ends its line, so a line
// feed is one of them too.
bool StartsAsFormula(const std::string& text, std::size_t at) {
    return at < text.size() && std::string("=+-@\t\r\n").find(text[at]) != std::string::npos;
}

bool NeedsApostrophe(const std::string& text) { return StartsAsFormula(text, text.find_first_not_of('\'')); }

std::string QuoteCsv(const std::string& cell) {
    const std::string text = NeedsApostrophe(cell) ? "'" + cell : cell;
    std::string quoted = "\"";
    for (char c : text) {
        quoted.push_back(c);
        if (c == '"') quoted.push_back('"');
    }
    return quoted + "\"";
}

std::string CsvNumber(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

std::string SpreadsheetRow(const std::vector<std::string>& cells) {
    std::string row;
    for (std::size_t k = 0; k < cells.size(); ++k) row += (k ? "," : "") + cells[k];
    return row + SPREADSHEET_CSV_ROW_END;
}

std::string SpreadsheetTextRow(const std::vector<std::string>& texts) {
    std::vector<std::string> cells;
    for (const std::string& text : texts) cells.push_back(QuoteCsv(text));
    return SpreadsheetRow(cells);
}

}  // namespace cli

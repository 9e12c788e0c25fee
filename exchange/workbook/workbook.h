#pragma once
// Workbooks as spreadsheets save them, read as they are: an Office Open XML
// workbook (.xlsx) or an OpenDocument spreadsheet (.ods), both zip
// containers of XML parts, read with zlib's minizip and expat. One sheet's
// cells become rows of texts, as the spreadsheet shows them, which the
// import reads by the rules of a CSV's rows.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace exchange {

// A workbook is read whole into memory, as a zip keeps its directory at
// its end; and each of its parts is unpacked to at most as much again.
// The sheet of 999 questions of 420 characters each unpacks to 2 MiB, so
// tens of thousands of questions fit, and a zip bomb is stopped there.
const std::size_t MAX_WORKBOOK_MIB = 64;
const std::size_t MAX_WORKBOOK_BYTES = MAX_WORKBOOK_MIB << 20;

// The edges of a sheet in Excel and in LibreOffice: column XFD, row 1048576.
const std::size_t MAX_SHEET_COLUMNS = 16384;
const std::size_t MAX_SHEET_ROWS = 1048576;

// What the first bytes of a file say it is.
enum ContainerKind {
    CONTAINER_NONE,      // text, or anything else
    CONTAINER_ZIP,       // .xlsx, .ods (and .docx, .zip...)
    CONTAINER_COMPOUND,  // an OLE2 compound file: Excel 97-2003's .xls, or an .xlsx with a password
};
ContainerKind ContainerOf(const std::string& start);

// One row of a sheet. Its cells from column A on, in UTF-8, the empty ones
// between those with text included and those after the last left out.
struct SheetRow {
    std::size_t number;  // from 1, as the spreadsheet numbers it
    std::vector<std::string> cells;
    // Its text went past rowLimit bytes: the cells hold only the start.
    bool tooLong = false;
};

enum WorkbookFault {
    WORKBOOK_READ,             // no fault: every row of the sheet was given
    WORKBOOK_DAMAGED,          // no zip that minizip can read, or a part that cannot be unpacked
    WORKBOOK_NOT_A_WORKBOOK,   // a zip without the parts of either kind
    WORKBOOK_ENCRYPTED,        // a part with a password
    WORKBOOK_NO_SUCH_SHEET,
    WORKBOOK_PART_TOO_LARGE,   // a part unpacks to more than MAX_WORKBOOK_BYTES
    WORKBOOK_BAD_XML,
    WORKBOOK_PAST_SHEET_EDGE,  // a cell beyond MAX_SHEET_COLUMNS or MAX_SHEET_ROWS
    WORKBOOK_TOO_MUCH_TEXT,    // the rows, repeated as the sheet says, hold more than MAX_WORKBOOK_BYTES
};

struct WorkbookReading {
    WorkbookFault fault = WORKBOOK_READ;
    std::string part;    // the part at fault, such as xl/worksheets/sheet1.xml
    std::string detail;  // expat's word on bad XML, with its line
    std::vector<std::string> sheets;  // every sheet's name, for WORKBOOK_NO_SUCH_SHEET
};

// Reads the sheet named sheetName, or the first sheet when it is empty, from
// the workbook's bytes, and gives take() each row that holds a cell with
// text, in order, no longer than rowLimit bytes of text. The rows that a
// spreadsheet repeats are given once each, and the empty ones not at all.
WorkbookReading ReadWorkbookSheet(const std::string& workbook, const std::string& sheetName, std::size_t rowLimit,
                                  const std::function<void(const SheetRow& row)>& take);

// A workbook of one sheet, "questions", whose every cell is text (a string,
// in a column formatted as text), so that no spreadsheet takes a cell for a
// number, a date or a formula: its bytes, the same on every platform.
std::string WriteXlsxWorkbook(const std::vector<std::vector<std::string>>& rows);

}  // namespace exchange

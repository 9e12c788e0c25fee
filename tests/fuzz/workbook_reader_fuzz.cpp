// Any bytes as a workbook: the reader either gives rows or names its fault,
// and every row it gives is within the sheet's edges and the row's limit,
// whatever order its rows come in; the whole import of its rows runs clean under
// the sanitizers. The seeds are small workbooks of both kinds.
#include <string>

#include "exchange/import_bank.h"
#include "exchange/workbook/workbook.h"
#include "fuzz_support.h"

using namespace exchange;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string workbook(reinterpret_cast<const char*>(data), size);
    // A small limit, so that the fuzzer reaches rows that pass it.
    const std::size_t rowLimit = 4096;
    QuestionImport import(FORMAT_XLSX, {false, true});
    const WorkbookReading reading = ReadWorkbookSheet(workbook, "", rowLimit, [&](const SheetRow& row) {
        FUZZ_CHECK(row.number >= 1 && row.number <= MAX_SHEET_ROWS);
        FUZZ_CHECK(row.cells.size() <= MAX_SHEET_COLUMNS);
        std::size_t bytes = 0;
        for (const std::string& cell : row.cells) bytes += cell.size() + 1;
        FUZZ_CHECK(bytes <= rowLimit);
        FUZZ_CHECK(row.tooLong || (!row.cells.empty() && !row.cells.back().empty()));
        import.ReadRow(row);
    });
    FUZZ_CHECK(reading.fault != WORKBOOK_READ || reading.detail.empty());
    import.Finish();
    return 0;
}

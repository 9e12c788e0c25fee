/*
 * Tells a workbook from other input by its leading bytes, then reads one sheet of it. The zip is
 * opened over the caller's bytes, the parts it holds decide which reader runs, and that reader
 * pushes cells into a single SheetRows, which hands finished rows to take. Rows may therefore have
 * been given before a fault comes back.
 */
#include "exchange/workbook/workbook.h"

#include "exchange/workbook/workbook_parts.h"

namespace exchange {

namespace {

const char ZIP_SIGNATURE[] = "PK\x03\x04";
const char COMPOUND_FILE_SIGNATURE[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

bool StartsWith(const std::string& bytes, const char* signature, std::size_t length) {
    return bytes.compare(0, length, signature, length) == 0;
}

// An OpenDocument file names its kind in its first part, "mimetype".
const char ODS_MEDIA_TYPE[] = "application/vnd.oasis.opendocument.spreadsheet";

}  // namespace

ContainerKind ContainerOf(const std::string& start) {
    if (StartsWith(start, ZIP_SIGNATURE, sizeof ZIP_SIGNATURE - 1)) return CONTAINER_ZIP;
    if (StartsWith(start, COMPOUND_FILE_SIGNATURE, sizeof COMPOUND_FILE_SIGNATURE - 1)) return CONTAINER_COMPOUND;
    return CONTAINER_NONE;
}

WorkbookReading ReadWorkbookSheet(const std::string& workbook, const std::string& sheetName, std::size_t rowLimit,
                                  const std::function<void(const SheetRow& row)>& take) {
    WorkbookReading reading;
    ZipContainer zip(workbook);
    SheetRows rows(rowLimit, take);
    if (!zip.IsOpen()) {
        reading.fault = WORKBOOK_DAMAGED;
    } else if (zip.SmallPart("mimetype", sizeof ODS_MEDIA_TYPE + 16).compare(0, sizeof ODS_MEDIA_TYPE - 1,
                                                                            ODS_MEDIA_TYPE) == 0) {
        // Only the type's own length was compared, so a longer type that begins with it, such as
        // the one ending in -template, is read here too.
        reading.fault = ReadOdsSheet(&zip, sheetName, &rows, &reading);
    } else if (zip.Has("[Content_Types].xml")) {
        reading.fault = ReadXlsxSheet(&zip, sheetName, &rows, &reading);
    } else {
        reading.fault = WORKBOOK_NOT_A_WORKBOOK;
    }
    return reading;
}

}  // namespace exchange

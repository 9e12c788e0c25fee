#pragma once
// The formats that the exchange tools read and write, by the names that
// --format takes, which are also the extensions of their files.
#include <string>

namespace exchange {

enum ExchangeFormat { FORMAT_CSV, FORMAT_GIFT, FORMAT_AIKEN, FORMAT_XLSX, FORMAT_ODS };

// A workbook's sheet, read by the rules of a CSV's rows; its kind is told
// by its contents, whatever its name.
bool IsWorkbook(ExchangeFormat format);

// The format of a --format value; false for a name of none.
bool ParseFormatName(const std::string& name, ExchangeFormat* format);

// The format that the extension of a file to read names, in any letters;
// false for none. Tab-separated values are read as CSV.
bool FormatOfFileRead(const std::string& path, ExchangeFormat* format);

// The same for a file to write, which is never tab-separated.
bool FormatOfFileWritten(const std::string& path, ExchangeFormat* format);

}  // namespace exchange

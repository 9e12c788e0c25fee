/*
 * Finds out which exchange format is meant, from a format's name or from a file's extension. Both
 * ways end in ParseFormatName and its one table, so a name added there is at once an extension for
 * reading and for writing. Reading takes one extension more, that of tab-separated text, which
 * counts as CSV. A true result comes with *format set; on false *format keeps what the caller had
 * in it.
 */
#include "exchange/exchange_format.h"

#include "cli/tool_output.h"

namespace exchange {

using namespace cli;

namespace {

// Ties one word to its format. The word serves both as a format's name and as a file extension, so
// the two cannot differ.
struct FormatName {
    // In lower case and without a dot: extensions are lowered before they are compared with it,
    // and a capital here would never match one.
    const char* name;
    ExchangeFormat format;
};

// The workbook formats stand here too, so a lookup can succeed with a format that is not text. A
// caller that handles text alone has to ask IsWorkbook as well.
const FormatName FORMAT_NAMES[] = {{"csv", FORMAT_CSV},   {"gift", FORMAT_GIFT}, {"aiken", FORMAT_AIKEN},
                                   {"xlsx", FORMAT_XLSX}, {"ods", FORMAT_ODS}};

// The CSV reader finds the tabs by itself; the export writes commas only.
const char TAB_SEPARATED_EXTENSION[] = "tsv";

}  // namespace

// Compares the name as it is given, without lowering it: "gift" is found, "GIFT" and an empty name
// are not. The functions that start from a path lower the extension first.
bool ParseFormatName(const std::string& name, ExchangeFormat* format) {
    for (const FormatName& known : FORMAT_NAMES) {
        // The left side is a std::string, so this compares the characters and not the pointers.
        if (name != known.name) continue;
        *format = known.format;
        return true;
    }
    // *format has not been written to here, so a default set by the caller survives a failed
    // lookup.
    return false;
}

// The case of the extension does not matter: "bank.TSV" gives "tsv" and so FORMAT_CSV, and
// "bank.Gift" gives FORMAT_GIFT through the table. An extension such as "txt" gives false, and the
// format must then be learnt in another way.
bool FormatOfFileRead(const std::string& path, ExchangeFormat* format) {
    const std::string extension = LowerExtension(path);
    // Tested apart from the table because an entry there would also make "tsv" a format name and
    // an extension for writing. The comma operator makes the assignment first and then returns
    // true.
    if (extension == TAB_SEPARATED_EXTENSION) return *format = FORMAT_CSV, true;
    return ParseFormatName(extension, format);
}

// Takes only the extensions of the table: "out.csv" gives FORMAT_CSV, while "out.tsv" gives false,
// so that no file named as tab-separated is filled with commas. "out.xlsx" still gives true with
// FORMAT_XLSX; whether a workbook can be written is not decided here.
bool FormatOfFileWritten(const std::string& path, ExchangeFormat* format) {
    return ParseFormatName(LowerExtension(path), format);
}

// Names the workbook formats one by one, so another one added to FORMAT_NAMES counts as text until
// it is added here too.
bool IsWorkbook(ExchangeFormat format) { return format == FORMAT_XLSX || format == FORMAT_ODS; }

}  // namespace exchange

/*
 * Turns records into the text of a bank, numbering them from 1 by their place in the list.
 * ReadLines supplies the body lines both to the writer and to RecordReadsBack, so the check sees
 * the same lines that get written. WriteBankRecords does not run that check itself.
 */
#include "bank/record_writer.h"

#include "bank/bank_file.h"

namespace bank {


namespace {

const char* const CRLF = "\r\n";

// A record has an item line only for the kind of items it has.
std::string ItemLine(const std::vector<std::string>& items) {
    std::string line;
    for (const std::string& item : items) {
        if (!line.empty()) line += FIELD_SEPARATOR;
        line += item;
    }
    return line;
}

// The lines the drill reads after the header line, each without its line end.
std::vector<std::string> ReadLines(const RecordBytes& record) {
    // The text line is present even when empty, which keeps the item lines in their places after
    // it.
    std::vector<std::string> lines{record.text};
    for (const std::vector<std::string>* items : {&record.correct, &record.incorrect})
        if (!items->empty()) lines.push_back(ItemLine(*items));
    return lines;
}

}  // namespace

// Fails when a body line would be taken for a header line or is longer than MAX_LINE_BYTES - 1
// bytes.
bool RecordReadsBack(const RecordBytes& record) {
    for (const std::string& line : ReadLines(record))
        if (IsHeaderLine(line.c_str()) || line.size() + 1 > MAX_LINE_BYTES) return false;
    return true;
}

// The total comes before the correct count: two correct items and one incorrect give 3, then 2.
std::string RecordHeaderLine(int32_t number, const RecordBytes& record) {
    const bool picture = !record.pictureName.empty();
    std::string line = (picture ? "$" : "#") + std::to_string(number) + FIELD_SEPARATOR +
                       std::to_string(record.correct.size() + record.incorrect.size()) + FIELD_SEPARATOR +
                       std::to_string(record.correct.size());
    if (picture) line += FIELD_SEPARATOR + record.pictureName;
    for (const std::string& tag : record.tags) line += " " + tag;
    return line;
}

std::string WriteBankRecords(const std::vector<RecordBytes>& records) {
    std::string bank;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const RecordBytes& record = records[i];
        // An empty line parts two records; none follows the last, and an empty list gives an empty
        // bank.
        if (i > 0) bank += CRLF;
        bank += RecordHeaderLine(static_cast<int32_t>(i + 1), record) + CRLF;
        for (const std::string& line : ReadLines(record)) bank += line + CRLF;
        for (const std::string& note : record.notes) bank += note + CRLF;
    }
    return bank;
}

}  // namespace bank

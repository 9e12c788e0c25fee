#include "bank/record_writer.h"

namespace {

const char* const CRLF = "\r\n";

std::string ItemLine(const std::vector<std::string>& items) {
    std::string line;
    for (const std::string& item : items) line += (line.empty() ? "" : ",") + item;
    return line;
}

}  // namespace

std::string RecordHeaderLine(int32_t number, const RecordBytes& record) {
    const bool picture = !record.pictureName.empty();
    std::string line = (picture ? "$" : "#") + std::to_string(number) + "," +
                       std::to_string(record.correct.size() + record.incorrect.size()) + "," +
                       std::to_string(record.correct.size());
    if (picture) line += "," + record.pictureName;
    for (const std::string& tag : record.tags) line += " " + tag;
    return line;
}

std::string WriteBankRecords(const std::vector<RecordBytes>& records) {
    std::string bank;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const RecordBytes& record = records[i];
        if (i > 0) bank += CRLF;
        bank += RecordHeaderLine(static_cast<int32_t>(i + 1), record) + CRLF;
        bank += record.text + CRLF;
        // A record has an item line only for the kind of items it has.
        for (const std::vector<std::string>* items : {&record.correct, &record.incorrect})
            if (!items->empty()) bank += ItemLine(*items) + CRLF;
        for (const std::string& note : record.notes) bank += note + CRLF;
    }
    return bank;
}

#pragma once
// The one writer of bank records: a question's parts, in code page 932
// bytes, laid out as the drill reads them. Whoever makes a bank (the import,
// the pick, the sample's generator through the import) writes it here.
#include <cstdint>
#include <string>
#include <vector>

namespace bank {

struct RecordBytes {
    std::string pictureName;  // empty for a plain question
    std::vector<std::string> tags;
    std::string text;
    std::vector<std::string> correct;
    std::vector<std::string> incorrect;
    std::vector<std::string> notes;  // the explanation, one line each
};

// Whether the bank reads the written record back as it is: neither its
// question text nor an item line begins with "#" or "$", which the count
// takes for one more question, or is longer than the reader's line. A note
// can do neither: a line of the bank that begins so is a header line, and
// a note as long as the reader's line only adds an empty one, which the
// drill never reads.
bool RecordReadsBack(const RecordBytes& record);

// The record's header line under the number, without its line end.
std::string RecordHeaderLine(int32_t number, const RecordBytes& record);

// The bank of the records, numbered 1 to N in their order, with CR LF line
// ends and an empty line between two records.
std::string WriteBankRecords(const std::vector<RecordBytes>& records);

}  // namespace bank

#pragma once
// Drafts into bank records: the one place that decides what a record of
// the bank can hold, and writes it in code page 932 with CR LF line ends,
// so that the checker and the drill read back exactly what the author wrote.
#include <string>
#include <vector>

#include "exchange/draft.h"

struct RecordRules {
    bool strictCommas;        // refuse an ASCII comma in an item instead of writing "，"
    bool lineBreaksAreNoted;  // a line break in a text becomes a blank, with a warning
};

// One record without its number, which only the count of the records
// before it gives.
struct EncodedRecord {
    char sign;                // '#' plain, '$' picture
    std::string afterNumber;  // ",items,correct[,PICTURE][ tags]"
    std::string body;         // the body lines and the explanation, each with CR LF
};

// Gives false, with the refusals among the findings, when the bank cannot
// hold the question as written.
bool EncodeBankRecord(const DraftQuestion& draft, const RecordRules& rules,
                      EncodedRecord* record, Findings* findings);

// The bank of the records, numbered 1 to N in their order, an empty line
// between two records.
std::string WriteBank(const std::vector<EncodedRecord>& records);

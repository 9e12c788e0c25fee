#pragma once
// Drafts into bank records: the one place that decides what a record of
// the bank can hold, and writes it in code page 932 with CR LF line ends,
// so that the checker and the drill read back exactly what the author wrote.
#include <string>
#include <vector>

#include "bank/record_writer.h"
#include "exchange/draft.h"

namespace exchange {

struct RecordRules {
    // Refuse what would otherwise be written in another form: an ASCII comma
    // in an item (else "，"), a letter that code page 932 lacks (else its
    // close form, é as e).
    bool strict;
    bool lineBreaksAreNoted;  // a line break in a text becomes a blank, with a warning
};

// Gives false, with the refusals among the findings, when the bank cannot
// hold the question as written.
bool EncodeBankRecord(const DraftQuestion& draft, const RecordRules& rules,
                      bank::RecordBytes* record, Findings* findings);

}  // namespace exchange

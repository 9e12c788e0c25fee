#pragma once
// The writer of a record file: the same record gives the same bytes, one
// question and one attempt a line, so that a teacher can read it and a
// diff shows what changed.
#include <string>

#include "record/record.h"

namespace record {

// Questions by their number, then by key; attempts as the record keeps
// them, oldest first.
std::string WriteRecord(const Record& record);

// UTF-8 text as a JSON string, bytes that are not UTF-8 as U+FFFD, so that
// what is written always reads.
std::string JsonString(const std::string& text);

}  // namespace record

#pragma once
// What a tool says of a record file it refuses, in both languages, by the
// reader's fault: its ids are the RecordFault values. The drill page says
// the same in its own texts (web/page/texts.js).
#include <string>

#include "cli/catalog.h"
#include "record/record_reader.h"

namespace record {

extern const cli::ToolCatalogs RECORD_CATALOGS;

// The fault's text, without where it is: a tool puts the file, the line
// and the column before it, as for every diagnostic.
std::string SayFault(cli::ToolLanguage language, const ReadFault& fault);

}  // namespace record

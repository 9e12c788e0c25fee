#pragma once
// The import of a whole file: its format, its questions, and the bank that
// holds every question it can.
#include <string>

#include "exchange/bank_record.h"
#include "exchange/draft.h"

enum ImportFormat { IMPORT_CSV, IMPORT_GIFT, IMPORT_AIKEN };

bool ParseImportFormat(const std::string& name, ImportFormat* format);

// From the file name's extension, else from the contents; false when
// neither tells.
bool GuessImportFormat(const std::string& fileName, const std::string& utf8, ImportFormat* format);

struct ImportResult {
    std::string bank;  // code page 932, CR LF; empty when no question could be written
    int written = 0;
    int refused = 0;
    Findings findings;  // in the order of their offsets
};

ImportResult ImportQuestions(const std::string& utf8, ImportFormat format, const RecordRules& rules);

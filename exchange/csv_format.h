#pragma once
// Questions as a spreadsheet saves them: a header row naming the columns,
// then one question a row, quoted as RFC 4180 says (fields across lines
// included). Tab-separated text, as Excel's "Unicode text" is, reads alike.
#include <string>
#include <vector>

#include "exchange/draft.h"

std::vector<DraftQuestion> ReadCsvQuestions(const std::string& utf8, Findings* findings);

// The CSV that Excel opens as UTF-8: a byte-order mark, CR LF, the English
// column names, every field quoted.
std::string WriteCsvQuestions(const std::vector<DraftQuestion>& questions);

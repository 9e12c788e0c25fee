#pragma once
// Moodle's Aiken: a question line, its lettered options and "ANSWER: X",
// one right answer each.
#include <memory>
#include <string>
#include <vector>

#include "exchange/draft.h"
#include "exchange/format_reader.h"

namespace exchange {

std::unique_ptr<FormatReader> NewAikenReader(QuestionSink* sink);

// Aiken holds no more than one right answer, no picture, tag or
// explanation. Gives the question, to follow the questions before it (none
// when first), or false when Aiken cannot hold it.
bool WriteAikenQuestion(const DraftQuestion& question, bool first, std::string* aiken);

}  // namespace exchange

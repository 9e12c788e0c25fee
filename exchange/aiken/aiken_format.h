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

enum AikenFit {
    AIKEN_WRITTEN,
    AIKEN_NOT_ONE_CORRECT,
    AIKEN_ONE_ITEM,
    AIKEN_TEXT_READS_AS_LINE,  // as an option or the ANSWER line
};

// Aiken holds exactly one right answer of two items or more, and no
// picture, tag or explanation. Gives the question, to follow the questions
// before it (none when first), or why Aiken cannot hold it.
AikenFit WriteAikenQuestion(const DraftQuestion& question, bool first, std::string* aiken);

}  // namespace exchange

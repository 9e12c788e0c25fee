#pragma once
// Moodle's GIFT: the multiple-choice, multiple-answer and true/false
// questions, which a drill of selections can hold; every other type is
// skipped with a warning that names it.
#include <memory>
#include <string>
#include <vector>

#include "exchange/draft.h"
#include "exchange/format_reader.h"

namespace exchange {

std::unique_ptr<FormatReader> NewGiftReader(QuestionSink* sink);

// UTF-8 GIFT that Moodle imports: the tags as the question's name, the
// explanation as its general feedback, and the picture in a comment line
// that Moodle skips and the import reads back.
// One question, to follow the questions before it (none when first).
std::string WriteGiftQuestion(const DraftQuestion& question, bool first);

}  // namespace exchange

#pragma once
// Moodle's Aiken: a question line, its lettered options and "ANSWER: X",
// one right answer each.
#include <memory>
#include <string>
#include <vector>

#include "exchange/draft.h"
#include "exchange/format_reader.h"

std::unique_ptr<FormatReader> NewAikenReader(QuestionSink* sink);

// Aiken holds no more than one right answer, no picture, tag or
// explanation: the questions it cannot hold are left out, and their
// indexes (in questions) go to skipped.
std::string WriteAikenQuestions(const std::vector<DraftQuestion>& questions,
                                std::vector<std::size_t>* skipped);

#pragma once
// Moodle's Aiken: a question line, its lettered options and "ANSWER: X",
// one right answer each.
#include <string>
#include <vector>

#include "exchange/draft.h"

std::vector<DraftQuestion> ReadAikenQuestions(const std::string& utf8, Findings* findings);

// Aiken holds no more than one right answer, no picture, tag or
// explanation: the questions it cannot hold are left out, and their
// indexes (in questions) go to skipped.
std::string WriteAikenQuestions(const std::vector<DraftQuestion>& questions,
                                std::vector<std::size_t>* skipped);

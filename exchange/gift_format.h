#pragma once
// Moodle's GIFT: the multiple-choice, multiple-answer and true/false
// questions, which a drill of selections can hold; every other type is
// skipped with a warning that names it.
#include <string>
#include <vector>

#include "exchange/draft.h"

std::vector<DraftQuestion> ReadGiftQuestions(const std::string& utf8, Findings* findings);

// UTF-8 GIFT that Moodle imports: the tags as the question's name, the
// explanation as its general feedback, and the picture in a comment line
// that Moodle skips and the import reads back.
std::string WriteGiftQuestions(const std::vector<DraftQuestion>& questions);

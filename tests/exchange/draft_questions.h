#pragma once
// Questions written for a test as the formats' readers draft them.
#include <string>
#include <utility>
#include <vector>

#include "exchange/draft.h"

inline exchange::DraftItem Item(const std::string& text, bool correct) { return {text, correct, 0}; }

inline exchange::DraftQuestion Question(const std::string& text, std::vector<exchange::DraftItem> items) {
    exchange::DraftQuestion question{};
    question.text = text;
    question.items = std::move(items);
    return question;
}

#pragma once
// A question's key: what it asks, not its number, so that an edited or
// renumbered bank keeps the record of every question that did not change.
#include <cstdint>

#include "bank/drill_view.h"

namespace record {

// FNV-1a of 64 bits over the picture's name (for a picture question) and a
// line feed, the question text line and a line feed, and for each item in
// the drill's order, the correct ones first, "1" or "0" for its
// correctness, its text as the list shows it and a line feed: the
// header's number and tags, the explanation and the shuffle take no part.
// Of a question that the drill shows.
uint64_t QuestionKey(const bank::QuestionVerdict& question);

}  // namespace record

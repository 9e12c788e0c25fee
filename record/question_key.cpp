/*
 * Boils a question down to 64 bits by running its parts through one hash in a fixed order, which
 * must stay as it is for keys already kept to match.
 */
#include "record/question_key.h"

#include <string>

namespace record {

namespace {

const uint64_t FNV_OFFSET_BASIS = 14695981039346656037ull;
const uint64_t FNV_PRIME = 1099511628211ull;

void Hash(uint64_t* hash, const std::string& bytes) {
    for (unsigned char byte : bytes) {
        *hash ^= byte;
        *hash *= FNV_PRIME;
    }
}

}  // namespace

uint64_t QuestionKey(const bank::QuestionVerdict& question) {
    uint64_t hash = FNV_OFFSET_BASIS;
    const std::string lineFeed = "\n";
    if (question.kind == bank::PICTURE_QUESTION) Hash(&hash, question.pictureName);
    // Without a picture too, so picture a with text b never feeds the same bytes as text ab alone.
    Hash(&hash, lineFeed);
    Hash(&hash, question.text);
    Hash(&hash, lineFeed);
    for (const bank::ShownItem& item : question.items) {
        Hash(&hash, item.correct ? "1" : "0");
        Hash(&hash, item.bytes);
        Hash(&hash, lineFeed);
    }
    return hash;
}

}  // namespace record

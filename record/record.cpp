/*
 * Turns results and keys into text and back, and orders attempts by time, then choice, then
 * result; a conversion that refuses its text returns false and leaves the output as it was.
 */
#include "record/record.h"

#include <cstdio>
#include <tuple>

namespace record {

namespace {

// Indexed by the value of Result, so the order must follow the enum.
const char* const RESULT_NAMES[] = {"right", "wrong", "skipped"};

}  // namespace

const char* ResultName(Result result) { return RESULT_NAMES[result]; }

bool ResultByName(const std::string& name, Result* result) {
    for (int r = RESULT_RIGHT; r <= RESULT_SKIPPED; ++r) {
        if (name != RESULT_NAMES[r]) continue;
        *result = static_cast<Result>(r);
        return true;
    }
    return false;
}

bool Attempt::operator<(const Attempt& other) const {
    return std::tie(at, chose, result) < std::tie(other.at, other.chose, other.result);
}

std::string KeyText(uint64_t key) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(key));
    return text;
}

bool KeyFromText(const std::string& text, uint64_t* key) {
    if (text.size() != 16) return false;
    uint64_t value = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else {
            return false;
        }
        // Each digit moves the earlier ones up four bits: 1 then f gives 1, then 16 | 15 = 31.
        // Sixteen digits fill the 64 bits exactly.
        value = value << 4 | static_cast<uint64_t>(digit);
    }
    *key = value;
    return true;
}

}  // namespace record

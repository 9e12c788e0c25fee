#pragma once
// A learner's record of a bank: for each question, known by its key, the
// attempts made at it and its flag. What the page keeps, what "Save my
// record" writes and what the teacher's tools read; docs/record-format.md
// tells its file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace record {

// The file's format, which a reader refuses when it does not know it.
const int64_t FORMAT_VERSION = 1;

// The most that a record holds, so that a reader's memory and time stay
// bounded whatever it is given: a learner's 10,000 attempts over 999
// questions take well under 1 MB.
const std::size_t MAX_FILE_BYTES = 16 * 1024 * 1024;
const std::size_t MAX_ATTEMPTS = 100000;
const std::size_t MAX_QUESTIONS = 10000;
// The items of a question: the drill's list holds at most ten.
const int MAX_ITEM = 10;
// Times are milliseconds since 1970-01-01 UTC, which JavaScript's numbers
// hold exactly up to 2^53 - 1.
const int64_t MAX_TIME = 9007199254740991;

enum Result { RESULT_RIGHT, RESULT_WRONG, RESULT_SKIPPED };

// "right", "wrong", "skipped".
const char* ResultName(Result result);
bool ResultByName(const std::string& name, Result* result);

// The items ticked, item n (1 to MAX_ITEM) as bit n - 1, so that the same
// choice is the same value however it was written.
using Choice = uint16_t;

struct Attempt {
    int64_t at = 0;
    Choice chose = 0;
    Result result = RESULT_SKIPPED;

    bool operator==(const Attempt& other) const {
        return at == other.at && chose == other.chose && result == other.result;
    }
    // Oldest first, and the same attempts next to each other.
    bool operator<(const Attempt& other) const;
};

// "Look at this again": on or off since at. A question whose flag was
// never set has none.
struct Flag {
    bool set = false;
    bool on = false;
    int64_t at = 0;
};

struct QuestionRecord {
    uint64_t key = 0;
    int32_t number = 0;  // in the bank when last answered, for people
    Flag flag;
    std::vector<Attempt> attempts;  // oldest first
};

struct RecordHeader {
    int64_t version = FORMAT_VERSION;
    std::string bankName;
    int64_t bankQuestions = 0;
    std::string learner;
    int64_t saved = 0;
};

struct Record {
    RecordHeader header;
    std::vector<QuestionRecord> questions;
};

// The key as the file writes it: 16 lowercase hexadecimal digits.
std::string KeyText(uint64_t key);
// Only that form, so that one question never has two spellings.
bool KeyFromText(const std::string& text, uint64_t* key);

}  // namespace record

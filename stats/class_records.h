#pragma once
// The class's record files matched to the bank: each file is one learner,
// each of its questions is found by its key among the bank's questions, and
// each file that cannot count is left out whole, for one reason, named once.
// Only each question's first attempt and its count are kept, so that the
// memory grows with the questions and the learners, never the attempts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "record/record.h"
#include "stats/class_figures.h"

namespace stats {

// What became of a file read to its end: counted, or why it takes no part
// in the figures.
enum FileVerdict {
    FILE_COUNTED,
    FILE_DAMAGED,          // the reader refused it (not JSON, not a record, past a limit), or an item it chose is none
    FILE_OF_ANOTHER_BANK,  // none of its questions is one of the bank's
    FILE_SAME_LEARNER,     // the learner of a file counted already
    FILE_OVERLAPS,         // holds attempts of a file counted already: a copy, or a merge of it
    FILE_EMPTY,            // a record without an attempt
};

// A record file, as the report names it.
struct RecordFile {
    std::string name;   // as the command line or the folder gave it, UTF-8
    std::string learner;  // what the learner put in it
    FileVerdict verdict = FILE_COUNTED;
    std::string problem;      // the reader's refusal, UTF-8, after its line and column; empty when it read the file
    int badItem = 0;          // else FILE_DAMAGED for an item chosen that question badItemNumber of the bank lacks
    int32_t badItemNumber = 0;
    std::size_t other = 0;    // FILE_SAME_LEARNER, FILE_OVERLAPS: the index of the file counted
    uint32_t questions = 0;   // entries that hold an attempt
    uint32_t unmatched = 0;   // of them, keys that no question of the bank has now: edited since
    uint64_t attempts = 0;
};

// A learner is known by the name given in the file, else by the file's
// name without its folder: the same file handed in twice, from two folders,
// is the same learner's.
std::string LearnerName(const RecordFile& file);

// A question of the bank and its key.
struct KeyedQuestion {
    uint64_t key;
    ClassQuestion question;
};

class ClassRecords {
public:
    explicit ClassRecords(std::vector<KeyedQuestion> questions);

    // One file, its events in the order of the reader, then its end.
    void BeginFile(const std::string& name);
    void OnLearner(const std::string& learner);
    void OnQuestion(uint64_t key);
    void OnAttempt(const record::Attempt& attempt);
    // damaged: the reader's refusal, with its place; empty when it read the
    // whole file.
    const RecordFile& EndFile(const std::string& damaged);

    const std::vector<RecordFile>& Files() const { return files_; }
    const ClassAnswers& Answers() const { return answers_; }
    // Whether any file was left out for a fault: a record without an
    // attempt is a learner who has not begun, no fault.
    bool AnyLeftOut() const;

private:
    struct Pending {
        std::size_t question;
        LearnerAnswer answer;
        int64_t firstAt;
    };
    FileVerdict Judge(RecordFile* file) const;
    uint64_t Fingerprint(const Pending& pending) const;

    ClassAnswers answers_;
    std::vector<uint64_t> keys_;  // by question
    std::unordered_map<uint64_t, std::size_t> questionOf_;
    std::vector<RecordFile> files_;
    std::vector<std::size_t> fileOfLearner_;
    // The first attempts counted, each by a fingerprint, and the file of it.
    std::unordered_map<uint64_t, std::size_t> firstAttempts_;

    // The file being read.
    std::vector<Pending> pending_;
    static const std::size_t NO_ENTRY = SIZE_MAX;
    std::size_t current_ = NO_ENTRY;  // the pending entry whose attempts come, NO_ENTRY for an unmatched key
    bool currentHasAttempt_ = false;
    RecordFile file_;
};

}  // namespace stats

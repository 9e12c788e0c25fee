/*
 * Gathers learners' record files into one table of answers, with a row for each file that counts.
 * A file is fed in as BeginFile, then its learner, questions and attempts, then EndFile. Its
 * answers wait in pending_ and reach answers_ only when Judge accepts the file, so one left out
 * adds nothing to the figures. Accepted files also leave fingerprints of their first attempts,
 * against which later files are checked.
 */
#include "stats/class_records.h"

namespace stats {

namespace {

// FNV-1a of 64 bits over the bytes of a value, to tell attempts apart.
uint64_t Mix(uint64_t hash, const void* bytes, std::size_t length) {
    const auto* byte = static_cast<const unsigned char*>(bytes);
    // The bytes are taken as they lie in memory; passing an earlier result as hash chains several
    // values into one.
    for (std::size_t k = 0; k < length; ++k) hash = (hash ^ byte[k]) * 0x100000001b3u;
    return hash;
}
const uint64_t FNV_OFFSET = 0xcbf29ce484222325u;

}  // namespace

std::string LearnerName(const RecordFile& file) {
    if (!file.learner.empty()) return file.learner;
    // Either kind of slash ends the folder part, and the extension stays: "class/a.json" gives
    // "a.json".
    const std::size_t slash = file.name.find_last_of("/\\");
    return slash == std::string::npos ? file.name : file.name.substr(slash + 1);
}

ClassRecords::ClassRecords(std::vector<KeyedQuestion> questions) {
    for (KeyedQuestion& keyed : questions) {
        // The index is read before the push below, so it is the place this question takes in both
        // keys_ and answers_.questions.
        questionOf_.emplace(keyed.key, answers_.questions.size());
        keys_.push_back(keyed.key);
        answers_.questions.push_back(std::move(keyed.question));
    }
}

void ClassRecords::BeginFile(const std::string& name) {
    file_ = RecordFile();
    file_.name = name;
    pending_.clear();
    current_ = NO_ENTRY;
    currentHasAttempt_ = false;
}

void ClassRecords::OnLearner(const std::string& learner) { file_.learner = learner; }

void ClassRecords::OnQuestion(uint64_t key) {
    // Cleared before the lookup, or the attempts at an unknown question would go to the one before
    // it.
    current_ = NO_ENTRY;
    currentHasAttempt_ = false;
    auto found = questionOf_.find(key);
    // A key that no question has now: the question was edited since.
    if (found == questionOf_.end()) return;
    // The reader refuses a key twice in a file, so each entry is new.
    current_ = pending_.size();
    pending_.push_back({found->second, LearnerAnswer(), 0});
}

static_assert(sizeof(record::Choice) == sizeof(ItemSet), "a record's choice is an ItemSet");

void ClassRecords::OnAttempt(const record::Attempt& attempt) {
    const int64_t at = attempt.at;
    const ItemSet chose = attempt.chose;
    ++file_.attempts;
    // A question is counted at its first attempt, so a file of questions without attempts is still
    // judged empty.
    if (!currentHasAttempt_) {
        currentHasAttempt_ = true;
        ++file_.questions;
        if (current_ == NO_ENTRY) ++file_.unmatched;
    }
    if (current_ == NO_ENTRY) return;
    Pending& entry = pending_[current_];
    const ClassQuestion& question = answers_.questions[entry.question];
    // Any bit left after the shift is an item the question lacks. With 4 items and bits 0 and 5
    // set, the search starts at item 5 and stops at item 6. Only the first such item of a file is
    // kept.
    if (chose >> question.itemCount && file_.badItem == 0) {
        int item = question.itemCount + 1;
        while (!(chose >> (item - 1) & 1)) ++item;
        file_.badItem = item;
        file_.badItemNumber = question.number;
    }
    // Records keep the attempts oldest first; the earliest counts even if not.
    if (entry.answer.attempts == 0 || at < entry.firstAt) {
        entry.firstAt = at;
        entry.answer.firstChose = chose;
        entry.answer.firstRight = attempt.result == record::RESULT_RIGHT;
    }
    ++entry.answer.attempts;
}

uint64_t ClassRecords::Fingerprint(const Pending& pending) const {
    // Values are hashed one by one, which keeps any padding of the struct out of the result.
    uint64_t hash = Mix(FNV_OFFSET, &keys_[pending.question], sizeof keys_[pending.question]);
    hash = Mix(hash, &pending.firstAt, sizeof pending.firstAt);
    hash = Mix(hash, &pending.answer.firstChose, sizeof pending.answer.firstChose);
    const unsigned char right = pending.answer.firstRight ? 1 : 0;
    return Mix(hash, &right, 1);
}

FileVerdict ClassRecords::Judge(RecordFile* file) const {
    if (file->badItem != 0) return FILE_DAMAGED;
    if (file->questions == 0) return FILE_EMPTY;
    // One matching question is enough to go on: 9 unmatched of 10 still passes.
    if (file->unmatched == file->questions) return FILE_OF_ANOTHER_BANK;
    const std::string learner = LearnerName(*file);
    // Only counted files are compared, so a file left out does not block a later one of the same
    // learner.
    for (std::size_t counted : fileOfLearner_) {
        if (LearnerName(files_[counted]) == learner) {
            file->other = counted;
            return FILE_SAME_LEARNER;
        }
    }
    for (const Pending& entry : pending_) {
        // An entry without attempts holds only default values and is no sign of a shared attempt.
        if (entry.answer.attempts == 0) continue;
        auto found = firstAttempts_.find(Fingerprint(entry));
        if (found != firstAttempts_.end()) {
            file->other = found->second;
            return FILE_OVERLAPS;
        }
    }
    return FILE_COUNTED;
}

const RecordFile& ClassRecords::EndFile(const std::string& damaged) {
    RecordFile file = file_;
    file.problem = damaged;
    file.verdict = damaged.empty() ? Judge(&file) : FILE_DAMAGED;
    if (file.verdict == FILE_COUNTED) {
        // This is the place the file takes when it is pushed below, so other can point back to it.
        const std::size_t index = files_.size();
        // The row spans the whole bank; questions the file lacks keep 0 attempts, which the
        // figures read as never answered.
        std::vector<LearnerAnswer> row(answers_.questions.size());
        for (const Pending& entry : pending_) {
            if (entry.answer.attempts == 0) continue;
            row[entry.question] = entry.answer;
            firstAttempts_.emplace(Fingerprint(entry), index);
        }
        answers_.learners.push_back(LearnerName(file));
        answers_.answers.push_back(std::move(row));
        fileOfLearner_.push_back(index);
    }
    files_.push_back(file);
    pending_.clear();
    return files_.back();
}

bool ClassRecords::AnyLeftOut() const {
    // An empty file has no answers to lose, so it does not count as left out.
    for (const RecordFile& file : files_)
        if (file.verdict != FILE_COUNTED && file.verdict != FILE_EMPTY) return true;
    return false;
}

}  // namespace stats

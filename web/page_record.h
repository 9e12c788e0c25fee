#pragma once
// The learner's record as the page keeps it, over the bank taken: each
// attempt the page records, each flag it sets, the record files it loads,
// and the schedule's drills and progress, as JSON in UTF-8. The page keeps
// the record in the browser as the record file's own text, which Save
// gives.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "record/record.h"
#include "record/schedule.h"
#include "web/drill_session.h"
#include "web/opened_bank.h"

namespace web {

// A name or number that the learner gives the teacher, cut to this many
// bytes, whole characters.
const std::size_t MAX_LEARNER_BYTES = 200;

// The fields whose progress a screen can show as bars: a hostile bank may
// name a quarter of a million.
const std::size_t MAX_PROGRESS_FIELDS = 200;

class PageRecord {
public:
    // The bank must outlive the record; it is read whole when first needed.
    explicit PageRecord(OpenedBank& bank);

    // The page's own record, kept in the browser: it replaces the one held
    // when it reads. A loaded record file merges into the one held. Each
    // gives {"ok": true, "questions", "inBank", "attempts", "learner"} (of
    // the file: its entries, those of this bank's questions, its attempts,
    // the learner it names), or
    // {"ok": false, "fault", "line", "column", "byte", "member", "value",
    // "low", "high"}, the fault by its name in the page's texts.
    std::string Load(const char* bytes, std::size_t size);
    std::string Merge(const char* bytes, std::size_t size);

    // The screen's question, answered: after "OK" right or wrong with the
    // rows selected at the last one, before "OK" skipped. {"recorded":
    // false} when the screen shows no question.
    std::string Answer(const Screen& screen, int64_t at);
    // "Look at this again" on question number, set or cleared.
    std::string Flag(int32_t number, bool on, int64_t at);
    // "Forget this bank's record": the entries of the bank's questions
    // dropped, those of other banks kept. {"dropped"}: how many.
    std::string Forget();

    // The names that the record file carries: the bank's file name as the
    // page was given it, and the learner's.
    void Name(const std::string& bankName, const std::string& learner);
    // The record file, saved at that time.
    std::string Save(int64_t at);

    // {"due", "weak", "unanswered", "flagged", "everything": {"count",
    // "numbers"}}, at most size numbers each (0: all).
    std::string DrillsJson(int64_t now, int64_t zoneMs, std::size_t size);
    // {"all": {...}, "fields": [{"questions", "seen", "answered", "right",
    // "field"}], "fieldCount", "week": {"answered", "right"}}: the fields in
    // the order the bank first names them, but of a bank of more than
    // MAX_PROGRESS_FIELDS only those of the most questions.
    std::string ProgressJson(int64_t now, int64_t zoneMs);
    // The question's state: {"number", "key", "box", "dueDay", "weakness",
    // "answered", "right", "flagged"}; {"number", "key": null} for a
    // question the drill does not show.
    std::string QuestionJson(int32_t number, int64_t zoneMs);

    const record::Record& Held() const { return record; }

private:
    // The keys and the schedule of the bank's questions, made once.
    void Know();
    bool Shown(int32_t number);
    std::unordered_set<uint64_t> BankKeys();
    std::string Status(const char* bytes, std::size_t size, bool merge);

    OpenedBank& bank;
    record::Record record;
    std::vector<uint64_t> keys;  // by number, 0 unused
    std::vector<bool> shown;
    std::unique_ptr<record::Schedule> schedule;
};

}  // namespace web

#include "web/page_record.h"

#include <unordered_set>

#include <nlohmann/json.hpp>

#include "record/question_key.h"
#include "record/record_changes.h"
#include "record/record_reader.h"
#include "record/record_writer.h"
#include "text/cp932.h"

using namespace record;
using Json = nlohmann::json;

namespace web {

namespace {

// The reader's faults by the names of the page's texts (web/page/texts.js).
const char* const FAULT_NAMES[] = {
    "fine", "tooLarge", "empty", "notJson", "cutShort", "notRecord", "noVersion", "unknownVersion",
    "tooManyQuestions", "tooManyAttempts", "notObject", "notList", "notString", "notBoolean", "notWholeNumber",
    "outOfRange", "missingRecordMember", "missingMember", "memberTwice", "badKey", "keyTwice", "badItem",
    "badResult",
};
static_assert(sizeof FAULT_NAMES / sizeof FAULT_NAMES[0] == RECORD_BAD_RESULT + 1, "a name for every fault");

std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string FaultJson(const ReadFault& fault) {
    Json json = {{"ok", false},
                 {"fault", FAULT_NAMES[fault.fault]},
                 {"line", fault.line},
                 {"column", fault.column},
                 {"byte", fault.byte},
                 {"member", fault.member},
                 {"value", fault.value},
                 {"low", fault.low},
                 {"high", fault.high}};
    return Dump(json);
}

Json DrillJson(const Drill& drill) { return {{"count", drill.count}, {"numbers", drill.numbers}}; }

std::string FieldText(const std::string& bytes) { return text::DecodeCp932(bytes.data(), bytes.size(), nullptr); }

Json ProgressOf(const FieldProgress& progress) {
    return {{"questions", progress.questions},
            {"seen", progress.seen},
            {"answered", progress.answered},
            {"right", progress.right}};
}

// At most MAX_LEARNER_BYTES, cut before a character that does not fit.
std::string Cut(const std::string& utf8) {
    if (utf8.size() <= MAX_LEARNER_BYTES) return utf8;
    std::size_t end = MAX_LEARNER_BYTES;
    while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
    return utf8.substr(0, end);
}

}  // namespace

PageRecord::PageRecord(OpenedBank& bank) : bank(bank) {}

void PageRecord::Know() {
    if (schedule) return;
    const bank::DrillView& view = bank.Whole();
    keys.assign(static_cast<std::size_t>(view.AskedCount()) + 1, 0);
    shown.assign(keys.size(), false);
    std::vector<ScheduledQuestion> questions;
    for (int32_t number = 1; number <= view.AskedCount(); ++number) {
        const bank::QuestionVerdict& verdict = view.Verdict(number);
        if (!verdict.Shown()) continue;
        keys[number] = QuestionKey(verdict);
        shown[number] = true;
        questions.push_back(ScheduledQuestion{number, keys[number], verdict.tags});
    }
    schedule.reset(new Schedule(std::move(questions)));
}

bool PageRecord::Shown(int32_t number) {
    Know();
    return number >= 1 && static_cast<std::size_t>(number) < shown.size() && shown[number];
}

std::string PageRecord::Status(const char* bytes, std::size_t size, bool merge) {
    Record read;
    ReadFault fault = ReadWholeRecord(bytes, size, &read);
    if (!fault.Fine()) return FaultJson(fault);
    Know();
    std::unordered_set<uint64_t> bankKeys;
    for (std::size_t number = 1; number < keys.size(); ++number) {
        if (shown[number]) bankKeys.insert(keys[number]);
    }
    std::size_t inBank = 0;
    std::size_t attempts = 0;
    for (const QuestionRecord& question : read.questions) {
        attempts += question.attempts.size();
        if (bankKeys.count(question.key)) ++inBank;
    }
    Json json = {{"ok", true}, {"questions", read.questions.size()}, {"inBank", inBank}, {"attempts", attempts}};
    if (merge) {
        MergeRecord(&record, read);
    } else {
        record = std::move(read);
    }
    return Dump(json);
}

std::string PageRecord::Load(const char* bytes, std::size_t size) { return Status(bytes, size, false); }

std::string PageRecord::Merge(const char* bytes, std::size_t size) { return Status(bytes, size, true); }

std::string PageRecord::Answer(const Screen& screen, int64_t at) {
    if (screen.rows.empty() || !Shown(screen.number)) return Dump({{"recorded", false}});
    Attempt attempt;
    attempt.at = at;
    attempt.result = screen.verdict == Screen::RIGHT   ? RESULT_RIGHT
                     : screen.verdict == Screen::WRONG ? RESULT_WRONG
                                                       : RESULT_SKIPPED;
    if (screen.verdict != Screen::NO_VERDICT) {
        for (std::size_t row = 0; row < screen.rows.size(); ++row) {
            if ((screen.chosenRows >> row) & 1u) attempt.chose |= static_cast<Choice>(1u << screen.rows[row].item);
        }
    }
    AddAttempt(&record, keys[screen.number], screen.number, attempt);
    return Dump({{"recorded", true}, {"result", ResultName(attempt.result)}});
}

std::string PageRecord::Flag(int32_t number, bool on, int64_t at) {
    if (!Shown(number)) return Dump({{"flagged", false}});
    SetFlag(&record, keys[number], number, on, at);
    return Dump({{"flagged", on}});
}

void PageRecord::Name(const std::string& bankName, const std::string& learner) {
    record.header.bankName = bankName;
    record.header.learner = Cut(learner);
}

std::string PageRecord::Save(int64_t at) {
    record.header.saved = at;
    record.header.bankQuestions = bank.AskedCount();
    return WriteRecord(record);
}

std::string PageRecord::DrillsJson(int64_t now, int64_t zoneMs, std::size_t size) {
    Know();
    Drills drills = schedule->ChooseDrills(record, now, zoneMs, size == 0 ? WHOLE_DRILL : size);
    Json fields = Json::array();
    for (const FieldDrill& field : drills.fields) {
        Json drill = DrillJson(field.drill);
        drill["field"] = FieldText(field.field);
        fields.push_back(std::move(drill));
    }
    Json json = {{"due", DrillJson(drills.due)},
                 {"weak", DrillJson(drills.weak)},
                 {"unanswered", DrillJson(drills.unanswered)},
                 {"flagged", DrillJson(drills.flagged)},
                 {"everything", DrillJson(drills.everything)},
                 {"fields", std::move(fields)}};
    return Dump(json);
}

std::string PageRecord::ProgressJson(int64_t now, int64_t zoneMs) {
    Know();
    Progress progress = schedule->MeasureProgress(record, now, zoneMs);
    Json fields = Json::array();
    for (const FieldProgress& field : progress.fields) {
        Json entry = ProgressOf(field);
        entry["field"] = FieldText(field.field);
        fields.push_back(std::move(entry));
    }
    Json json = {{"all", ProgressOf(progress.all)},
                 {"fields", std::move(fields)},
                 {"week", {{"answered", progress.weekAnswered}, {"right", progress.weekRight}}}};
    return Dump(json);
}

std::string PageRecord::QuestionJson(int32_t number, int64_t zoneMs) {
    if (!Shown(number)) return Dump({{"number", number}, {"key", nullptr}});
    const QuestionRecord* found = nullptr;
    for (const QuestionRecord& question : record.questions) {
        if (question.key == keys[number]) found = &question;
    }
    QuestionState state = StateOf(found, zoneMs);
    Json json = {{"number", number},       {"key", KeyText(keys[number])}, {"box", state.box},
                 {"dueDay", state.dueDay}, {"weakness", state.weakness},   {"answered", state.answered},
                 {"right", state.right},   {"flagged", state.flagged}};
    return Dump(json);
}

}  // namespace web

/*
 * Keeps a learner's record beside the bank on screen and answers the page in JSON. Record entries
 * and bank questions meet by a key computed from the question's verdict, so the number only serves
 * to find that key. Know reads the whole bank on first need and fills the keys, the shown marks
 * and the schedule, which the other methods reach through it, Shown or BankKeys. Load and Merge
 * bring a saved record in, Answer and Flag add to it, Forget drops this bank's part and Save
 * writes it out; the drills and the progress are worked out afresh from it at each call.
 */
#include "web/page_record.h"

#include <algorithm>

#include "record/question_key.h"
#include "record/record_changes.h"
#include "record/record_reader.h"
#include "record/record_writer.h"
#include "text/cp932.h"

using namespace record;

namespace web {

namespace {

// The reader's faults by the names of the page's texts (web/page/texts.js).
const char* const FAULT_NAMES[] = {
    "fine", "tooLarge", "empty", "notJson", "cutShort", "notRecord", "noVersion", "unknownVersion",
    "tooManyQuestions", "tooManyAttempts", "notObject", "notList", "notString", "notBoolean", "notWholeNumber",
    "outOfRange", "missingRecordMember", "missingMember", "memberTwice", "badKey", "keyTwice", "badItem",
    "badResult",
};
// Checks the count only. The names are picked by the fault's value, so a new fault needs its name
// at the same place in the list.
static_assert(sizeof FAULT_NAMES / sizeof FAULT_NAMES[0] == RECORD_BAD_RESULT + 1, "a name for every fault");

// JSON objects written member by member, in the order given.
class Object {
public:
    template <typename Number>
    Object& Add(const char* name, Number number) {
        return Raw(name, std::to_string(number));
    }
    // Without this overload a bool would go to the template above and be written as 1 or 0, not
    // true or false.
    Object& Add(const char* name, bool value) { return Raw(name, value ? "true" : "false"); }
    Object& Add(const char* name, const std::string& text) { return Raw(name, JsonString(text)); }
    Object& Add(const char* name, const char* text) { return Raw(name, JsonString(text)); }
    // The json must be finished JSON, since nothing here quotes or escapes it, nor the name.
    Object& Raw(const char* name, const std::string& json) {
        text += text.empty() ? "{\"" : ",\"";
        text += name;
        text += "\":";
        text += json;
        return *this;
    }
    // The closing brace goes on the copy returned, so the object itself stays open for more
    // members.
    std::string Text() const { return text.empty() ? "{}" : text + "}"; }

private:
    std::string text;
};

template <typename Items, typename Write>
std::string List(const Items& items, Write write) {
    std::string json = "[";
    for (const auto& item : items) {
        if (json.size() > 1) json += ',';
        json += write(item);
    }
    return json + "]";
}

std::string FaultJson(const ReadFault& fault) {
    return Object()
        .Add("ok", false)
        .Add("fault", FAULT_NAMES[fault.fault])
        .Add("line", fault.line)
        .Add("column", fault.column)
        .Add("byte", fault.byte)
        .Add("member", fault.member)
        .Add("value", fault.value)
        .Add("low", fault.low)
        .Add("high", fault.high)
        .Text();
}

std::string FieldText(const std::string& bytes) { return text::DecodeCp932(bytes.data(), bytes.size(), nullptr); }

// The chain ends in a reference to the temporary Object, which the return copies while it still
// lives.
Object DrillObject(const Drill& drill) {
    return Object().Add("count", drill.count).Raw("numbers", List(drill.numbers, [](int32_t n) {
        return std::to_string(n);
    }));
}

// Returned open rather than as text, so that ProgressJson can add the field's name to the same
// object.
Object ProgressObject(const FieldProgress& progress) {
    return Object()
        .Add("questions", progress.questions)
        .Add("seen", progress.seen)
        .Add("answered", progress.answered)
        .Add("right", progress.right);
}

// At most MAX_LEARNER_BYTES, cut before a character that does not fit.
std::string Cut(const std::string& utf8) {
    if (utf8.size() <= MAX_LEARNER_BYTES) return utf8;
    // Looks at the first byte left out: while it continues a character, the cut moves back to that
    // character's first byte. With the limit on the third byte of a three-byte letter, end steps
    // back two and the letter goes whole.
    std::size_t end = MAX_LEARNER_BYTES;
    while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
    return utf8.substr(0, end);
}

}  // namespace

PageRecord::PageRecord(OpenedBank& bank) : bank(bank) {}

void PageRecord::Know() {
    // The schedule doubles as the mark that all this is done, so it is built last.
    if (schedule) return;
    const bank::DrillView& view = bank.Whole();
    // Indexed by question number, with slot 0 unused: 3 questions make 4 slots. A refused question
    // keeps key 0, but it is the shown mark that tells it apart, not the key.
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

// Takes any number, also 0 or one past the bank. Callers index the keys by number only after this
// has said yes, which also means that Know has run.
bool PageRecord::Shown(int32_t number) {
    Know();
    return number >= 1 && static_cast<std::size_t>(number) < shown.size() && shown[number];
}

std::unordered_set<uint64_t> PageRecord::BankKeys() {
    Know();
    std::unordered_set<uint64_t> bankKeys;
    for (std::size_t number = 1; number < keys.size(); ++number) {
        if (shown[number]) bankKeys.insert(keys[number]);
    }
    return bankKeys;
}

std::string PageRecord::Status(const char* bytes, std::size_t size, bool merge) {
    Record read;
    ReadFault fault = ReadWholeRecord(bytes, size, &read);
    // A record that cannot be read leaves the one in memory as it was.
    if (!fault.Fine()) return FaultJson(fault);
    std::unordered_set<uint64_t> bankKeys = BankKeys();
    std::size_t inBank = 0;
    std::size_t attempts = 0;
    for (const QuestionRecord& question : read.questions) {
        attempts += question.attempts.size();
        if (bankKeys.count(question.key)) ++inBank;
    }
    // Written before the record is moved from below. The counts are those of the record read, also
    // when it is merged into another.
    std::string json = Object()
                           .Add("ok", true)
                           .Add("questions", read.questions.size())
                           .Add("inBank", inBank)
                           .Add("attempts", attempts)
                           .Add("learner", read.header.learner)
                           .Text();
    if (merge) {
        MergeRecord(&record, read);
    } else {
        record = std::move(read);
    }
    return json;
}

// Replaces the record in memory, so answers noted before and not saved are lost; Merge keeps them.
std::string PageRecord::Load(const char* bytes, std::size_t size) { return Status(bytes, size, false); }

std::string PageRecord::Merge(const char* bytes, std::size_t size) { return Status(bytes, size, true); }

// Number, verdict and rows all come from the screen, so it must still show the question being
// recorded. A question left without "OK" counts as skipped, with no choice noted.
std::string PageRecord::Answer(const Screen& screen, int64_t at) {
    if (screen.rows.empty() || !Shown(screen.number)) return Object().Add("recorded", false).Text();
    Attempt attempt;
    attempt.at = at;
    attempt.result = screen.verdict == Screen::RIGHT   ? RESULT_RIGHT
                     : screen.verdict == Screen::WRONG ? RESULT_WRONG
                                                       : RESULT_SKIPPED;
    if (screen.verdict != Screen::NO_VERDICT) {
        for (std::size_t row = 0; row < screen.rows.size(); ++row) {
            // Turns rows as shuffled into items as the bank has them, so attempts compare across
            // shuffles. Rows 0 and 2 selected (chosenRows 5), holding items 3 and 0, give bits 3
            // and 0: 9.
            if ((screen.chosenRows >> row) & 1u) attempt.chose |= static_cast<Choice>(1u << screen.rows[row].item);
        }
    }
    AddAttempt(&record, keys[screen.number], screen.number, attempt);
    return Object().Add("recorded", true).Add("result", ResultName(attempt.result)).Text();
}

std::string PageRecord::Flag(int32_t number, bool on, int64_t at) {
    if (!Shown(number)) return Object().Add("flagged", false).Text();
    SetFlag(&record, keys[number], number, on, at);
    return Object().Add("flagged", on).Text();
}

std::string PageRecord::Forget() {
    std::unordered_set<uint64_t> bankKeys = BankKeys();
    std::size_t before = record.questions.size();
    // Entries whose key this bank lacks stay, as the record may hold other questions too.
    record.questions.erase(std::remove_if(record.questions.begin(), record.questions.end(),
                                          [&](const QuestionRecord& question) { return bankKeys.count(question.key) > 0; }),
                           record.questions.end());
    return Object().Add("dropped", before - record.questions.size()).Text();
}

void PageRecord::Name(const std::string& bankName, const std::string& learner) {
    record.header.bankName = bankName;
    record.header.learner = Cut(learner);
}

std::string PageRecord::Save(int64_t at) {
    record.header.saved = at;
    // The count is known without reading the bank whole, so saving does not force that.
    record.header.bankQuestions = bank.AskedCount();
    return WriteRecord(record);
}

std::string PageRecord::DrillsJson(int64_t now, int64_t zoneMs, std::size_t size) {
    Know();
    // A size of 0 asks for drills without the page's own limit.
    Drills drills = schedule->ChooseDrills(record, now, zoneMs, size == 0 ? WHOLE_DRILL : size);
    return Object()
        .Raw("due", DrillObject(drills.due).Text())
        .Raw("weak", DrillObject(drills.weak).Text())
        .Raw("unanswered", DrillObject(drills.unanswered).Text())
        .Raw("flagged", DrillObject(drills.flagged).Text())
        .Raw("everything", DrillObject(drills.everything).Text())
        .Text();
}

std::string PageRecord::ProgressJson(int64_t now, int64_t zoneMs) {
    Know();
    Progress progress = schedule->MeasureProgress(record, now, zoneMs);
    std::vector<const FieldProgress*> shown;
    // Pointers into progress.fields, which must not change until the JSON is written.
    for (const FieldProgress& field : progress.fields) shown.push_back(&field);
    if (shown.size() > MAX_PROGRESS_FIELDS) {
        // Keeps the fields with the most questions, the earlier one on a tie. With a limit of 2,
        // fields of 5, 9 and 5 questions sort to 9, 5, 5; the last is cut, and the address sort
        // gives 5, 9.
        std::stable_sort(shown.begin(), shown.end(), [](const FieldProgress* a, const FieldProgress* b) {
            return a->questions > b->questions;
        });
        shown.resize(MAX_PROGRESS_FIELDS);
        std::sort(shown.begin(), shown.end());  // back in the bank's order, which is theirs in memory
    }
    // The fieldCount member is the number before the cut, so it can exceed the length of the list.
    return Object()
        .Raw("all", ProgressObject(progress.all).Text())
        .Raw("fields", List(shown,
                            [](const FieldProgress* field) {
                                return ProgressObject(*field).Add("field", FieldText(field->field)).Text();
                            }))
        .Add("fieldCount", progress.fields.size())
        .Raw("week", Object().Add("answered", progress.weekAnswered).Add("right", progress.weekRight).Text())
        .Text();
}

std::string PageRecord::QuestionJson(int32_t number, int64_t zoneMs) {
    if (!Shown(number)) return Object().Add("number", number).Raw("key", "null").Text();
    // Stays null when the record has no entry for this question, and StateOf is handed that null.
    const QuestionRecord* found = nullptr;
    for (const QuestionRecord& question : record.questions) {
        if (question.key == keys[number]) found = &question;
    }
    QuestionState state = StateOf(found, zoneMs);
    return Object()
        .Add("number", number)
        .Add("key", KeyText(keys[number]))
        .Add("box", state.box)
        .Add("dueDay", state.dueDay)
        .Add("weakness", state.weakness)
        .Add("answered", state.answered)
        .Add("right", state.right)
        .Add("flagged", state.flagged)
        .Text();
}

}  // namespace web

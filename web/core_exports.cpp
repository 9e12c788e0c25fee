// The drill core as a WebAssembly reactor for the page: C functions over one
// bank and one session. Every function that gives text gives UTF-8 JSON,
// ended by a zero byte and valid until the next call;
// morivane_result_length() tells its length.
//
// The module imports only what wasi-libc's start and its allocator and
// stdio need of wasi_snapshot_preview1; web/README.md lists them.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "web/opened_bank.h"
#include "web/drill_json.h"
#include "web/drill_session.h"
#include "web/page_record.h"

#define MORIVANE_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

unsigned char* input = nullptr;
uint32_t inputSize = 0;
// The bytes of the bank taken, until it is read whole.
unsigned char* bankBytes = nullptr;
std::unique_ptr<web::OpenedBank> opened;
std::unique_ptr<web::DrillSession> session;
std::unique_ptr<web::PageRecord> learnerRecord;
std::string result;

const char* Give(std::string json) {
    result = std::move(json);
    return result.c_str();
}

const char* GiveScreen() { return Give(web::ScreenJson(session->Shown())); }

// A session before any bank is taken drills the empty bank.
web::DrillSession& Session() {
    if (!opened) opened.reset(new web::OpenedBank);
    if (!session) session.reset(new web::DrillSession(*opened));
    return *session;
}

// The record over the bank taken, which it reads whole.
web::PageRecord& LearnerRecord() {
    Session();
    if (!learnerRecord) learnerRecord.reset(new web::PageRecord(*opened));
    return *learnerRecord;
}

// The bytes that the page wrote into the buffer, at most its size.
std::string Taken(uint32_t size) {
    return std::string(reinterpret_cast<const char*>(input), std::min(size, inputSize));
}

// Times are JavaScript's numbers of milliseconds, whole below 2^53.
int64_t Milliseconds(double at) { return static_cast<int64_t>(at); }

int64_t ZoneMs(int32_t zoneMinutes) { return int64_t{zoneMinutes} * 60 * 1000; }

void FreeBankBytesOnceRead() {
    if (!opened || !opened->ReadWhole()) return;
    std::free(bankBytes);
    bankBytes = nullptr;
}

}  // namespace

// A buffer of that size for the bank's bytes, or null when it is larger
// than any bank the page reads or there is no memory for it; the buffer
// before is given up.
MORIVANE_EXPORT(morivane_input) uint8_t* morivane_input(uint32_t size) {
    std::free(input);
    input = size <= web::MAX_BANK_BYTES ? static_cast<unsigned char*>(std::malloc(size ? size : 1)) : nullptr;
    inputSize = input ? size : 0;
    return input;
}

// Takes the bank's bytes in the buffer for a drill and counts its
// questions; the rest is read when the drill or morivane_bank needs it.
MORIVANE_EXPORT(morivane_take) const char* morivane_take(uint32_t size) {
    learnerRecord.reset();
    session.reset();
    opened.reset();
    std::free(bankBytes);
    if (size > inputSize) size = inputSize;
    bankBytes = input;
    input = nullptr;
    inputSize = 0;
    opened.reset(new web::OpenedBank(bankBytes, size));
    return Give(web::CountJson(*opened));
}

// The bank JSON of the bank taken, read whole now if it is not yet.
MORIVANE_EXPORT(morivane_bank) const char* morivane_bank() {
    Session();
    const char* json = Give(web::BankJson(*opened));
    FreeBankBytesOnceRead();
    return json;
}

MORIVANE_EXPORT(morivane_open) const char* morivane_open(uint32_t size) {
    morivane_take(size);
    return morivane_bank();
}

MORIVANE_EXPORT(morivane_start) const char* morivane_start(uint32_t seed, const int32_t* numbers, int32_t count) {
    web::DrillSession& drill = Session();
    if (count < 0) {
        drill.Start(seed);
    } else {
        drill.Start(seed, std::vector<int32_t>(numbers, numbers + count));
    }
    return GiveScreen();
}

MORIVANE_EXPORT(morivane_ok) const char* morivane_ok(uint32_t selectedRows) {
    Session().Ok(selectedRows);
    return GiveScreen();
}

MORIVANE_EXPORT(morivane_next) const char* morivane_next() {
    Session().Next();
    return GiveScreen();
}

MORIVANE_EXPORT(morivane_end) const char* morivane_end() {
    Session().End();
    return GiveScreen();
}

MORIVANE_EXPORT(morivane_go_on) const char* morivane_go_on() {
    Session().GoOn();
    return GiveScreen();
}

// The learner's verbs since the start, as the page kept them, done again in
// turn: verb k is VERB_NEXT (-1), VERB_END (-2), VERB_GO_ON (-3), or else
// "OK" with those rows selected. The words of the drill's resume point
// that the page kept may follow them: the drill is then taken up there,
// when it holds, and needs neither the questions before nor their draws.
// Only the last screen is written, which is what a resumed page shows.
MORIVANE_EXPORT(morivane_replay) const char* morivane_replay(const int32_t* words, int32_t verbCount,
                                                             int32_t pointWords) {
    web::ResumePoint point;
    const bool pointRead = pointWords > 0 && web::PointOfWords(words + verbCount, pointWords, &point);
    Session().Resume(pointRead ? &point : nullptr, words, verbCount);
    return GiveScreen();
}

// The words of the drill's resume point, as a JSON array, for the page to
// keep with its verbs.
MORIVANE_EXPORT(morivane_resume_point) const char* morivane_resume_point() {
    std::string json = "[";
    for (int32_t word : web::PointWords(Session().Point())) {
        if (json.size() > 1) json += ',';
        json += std::to_string(word);
    }
    return Give(json + "]");
}

// The learner's record, over the bank taken. A record's text and the
// names are written into the buffer of morivane_input first, as UTF-8.

MORIVANE_EXPORT(morivane_record_load) const char* morivane_record_load(uint32_t size) {
    std::string bytes = Taken(size);
    return Give(LearnerRecord().Load(bytes.data(), bytes.size()));
}

MORIVANE_EXPORT(morivane_record_merge) const char* morivane_record_merge(uint32_t size) {
    std::string bytes = Taken(size);
    return Give(LearnerRecord().Merge(bytes.data(), bytes.size()));
}

// The screen's question as answered at its last "OK", or skipped before one.
MORIVANE_EXPORT(morivane_record_answer) const char* morivane_record_answer(double at) {
    web::PageRecord& record = LearnerRecord();
    return Give(record.Answer(session->Shown(), Milliseconds(at)));
}

MORIVANE_EXPORT(morivane_record_flag) const char* morivane_record_flag(int32_t number, int32_t on, double at) {
    return Give(LearnerRecord().Flag(number, on != 0, Milliseconds(at)));
}

MORIVANE_EXPORT(morivane_record_forget) const char* morivane_record_forget() { return Give(LearnerRecord().Forget()); }

// The buffer holds the bank's name, then the learner's.
MORIVANE_EXPORT(morivane_record_name) void morivane_record_name(uint32_t bankNameSize, uint32_t learnerSize) {
    std::string names = Taken(bankNameSize + learnerSize);
    std::size_t bankName = std::min<std::size_t>(bankNameSize, names.size());
    LearnerRecord().Name(names.substr(0, bankName), names.substr(bankName));
}

MORIVANE_EXPORT(morivane_record_save) const char* morivane_record_save(double at) {
    return Give(LearnerRecord().Save(Milliseconds(at)));
}

MORIVANE_EXPORT(morivane_record_drills) const char* morivane_record_drills(double now, int32_t zoneMinutes,
                                                                         uint32_t size) {
    return Give(LearnerRecord().DrillsJson(Milliseconds(now), ZoneMs(zoneMinutes), size));
}

MORIVANE_EXPORT(morivane_record_progress) const char* morivane_record_progress(double now, int32_t zoneMinutes) {
    return Give(LearnerRecord().ProgressJson(Milliseconds(now), ZoneMs(zoneMinutes)));
}

MORIVANE_EXPORT(morivane_record_question) const char* morivane_record_question(int32_t number, int32_t zoneMinutes) {
    return Give(LearnerRecord().QuestionJson(number, ZoneMs(zoneMinutes)));
}

MORIVANE_EXPORT(morivane_result_length) uint32_t morivane_result_length() {
    return static_cast<uint32_t>(result.size());
}

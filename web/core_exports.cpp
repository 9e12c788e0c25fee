// The drill core as a WebAssembly reactor for the page: C functions over one
// bank and one session. Every function that gives text gives UTF-8 JSON,
// ended by a zero byte and valid until the next call;
// morivane_result_length() tells its length.
//
// The module imports only what wasi-libc's start and its allocator and
// stdio need of wasi_snapshot_preview1; web/README.md lists them.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "web/opened_bank.h"
#include "web/drill_json.h"
#include "web/drill_session.h"

#define MORIVANE_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

unsigned char* input = nullptr;
uint32_t inputSize = 0;
// The bytes of the bank taken, until it is read whole.
unsigned char* bankBytes = nullptr;
std::unique_ptr<web::OpenedBank> opened;
std::unique_ptr<web::DrillSession> session;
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

void FreeBankBytesOnceRead() {
    if (!opened || !opened->ReadWhole()) return;
    std::free(bankBytes);
    bankBytes = nullptr;
}

}  // namespace

// A buffer of that size for the bank's bytes, or null when there is no
// memory for it; the buffer before is given up.
MORIVANE_EXPORT(morivane_input) uint8_t* morivane_input(uint32_t size) {
    std::free(input);
    input = static_cast<unsigned char*>(std::malloc(size ? size : 1));
    inputSize = input ? size : 0;
    return input;
}

// Takes the bank's bytes in the buffer for a drill and counts its
// questions; the rest is read when the drill or morivane_bank needs it.
MORIVANE_EXPORT(morivane_take) const char* morivane_take(uint32_t size) {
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

MORIVANE_EXPORT(morivane_result_length) uint32_t morivane_result_length() {
    return static_cast<uint32_t>(result.size());
}

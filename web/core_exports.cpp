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

#include "web/bank_reading.h"
#include "web/drill_json.h"
#include "web/drill_session.h"

#define MORIVANE_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

unsigned char* input = nullptr;
uint32_t inputSize = 0;
std::unique_ptr<web::OpenedBank> opened;
std::unique_ptr<web::DrillSession> session;
std::string result;

const char* Give(std::string json) {
    result = std::move(json);
    return result.c_str();
}

const char* GiveScreen() { return Give(web::ScreenJson(session->Shown())); }

// A session before any bank is opened drills the empty bank.
web::DrillSession& Session() {
    if (!opened) opened.reset(new web::OpenedBank);
    if (!session) session.reset(new web::DrillSession(opened->view));
    return *session;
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

MORIVANE_EXPORT(morivane_open) const char* morivane_open(uint32_t size) {
    session.reset();
    opened.reset(new web::OpenedBank);
    if (size > inputSize) size = inputSize;
    web::ReadBankBytes(input, size, opened.get());
    std::free(input);
    input = nullptr;
    inputSize = 0;
    return Give(web::BankJson(*opened));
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

MORIVANE_EXPORT(morivane_result_length) uint32_t morivane_result_length() {
    return static_cast<uint32_t>(result.size());
}

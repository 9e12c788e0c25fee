// The page's second module, morivane-opener.wasm, which only the page
// without a bank carries: it judges a file that the learner opened
// (web/opened_file.h) before the drill core takes it, so that the bank's
// own page carries neither the encodings nor the close forms. C functions
// over one file; the JSON is valid until the next call.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "web/opened_bank.h"
#include "web/opened_file.h"

#define MORIVANE_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

unsigned char* input = nullptr;
uint32_t inputSize = 0;
web::OpenedFile judged;
std::string result;

}  // namespace

// A buffer of that size for the file's bytes, or null when it is larger
// than any bank the page reads or there is no memory for it.
MORIVANE_EXPORT(morivane_input) uint8_t* morivane_input(uint32_t size) {
    std::free(input);
    input = size <= web::MAX_BANK_BYTES ? static_cast<unsigned char*>(std::malloc(size ? size : 1)) : nullptr;
    inputSize = input ? size : 0;
    return input;
}

// What the file in the buffer is: OpenedFileJson's text.
MORIVANE_EXPORT(morivane_judge) const char* morivane_judge(uint32_t size) {
    judged = web::JudgeOpenedFile(input, size < inputSize ? size : inputSize);
    result = web::OpenedFileJson(judged);
    return result.c_str();
}

MORIVANE_EXPORT(morivane_result_length) uint32_t morivane_result_length() {
    return static_cast<uint32_t>(result.size());
}

// The bank as the drill reads it, when the file judged was not in code
// page 932: its bytes and their count; else null and 0, and the file's own
// bytes serve.
MORIVANE_EXPORT(morivane_bank_bytes) const uint8_t* morivane_bank_bytes() {
    return judged.converted ? reinterpret_cast<const uint8_t*>(judged.bank.data()) : nullptr;
}

MORIVANE_EXPORT(morivane_bank_size) uint32_t morivane_bank_size() {
    return judged.converted ? static_cast<uint32_t>(judged.bank.size()) : 0;
}

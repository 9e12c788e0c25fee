#pragma once
// What the fuzz targets share: a bank file holding exactly the input's bytes,
// the lines that the bank's text rules give for those bytes, and a check
// that aborts, so that the fuzzer reports the input that broke it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bank/bank_file.h"

[[noreturn]] void FailFuzzCheck(const char* condition, const char* file, int line);

#define FUZZ_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : FailFuzzCheck(#condition, __FILE__, __LINE__))

// Puts these bytes into the process's one in-memory file, in place of the
// last input's, and gives the file's path. Banks open on it must be closed
// first.
const char* WriteFuzzBank(const uint8_t* data, std::size_t size);

// Opens the bank on the in-memory file, written with these bytes.
void OpenFuzzBank(bank::BankFile* bank, const uint8_t* data, std::size_t size);

#include "tests/support/expected_lines.h"

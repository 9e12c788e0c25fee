/*
 * Keeps one memfd for the whole process and rewrites it for each input, so a bank can be opened by
 * path without a file on disk; a failed check prints its condition and aborts.
 */
#include "fuzz_support.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace bank;

void FailFuzzCheck(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, condition);
    std::abort();
}

const char* WriteFuzzBank(const uint8_t* data, std::size_t size) {
    static const int memoryFile = memfd_create("fuzz-bank", 0);
    static char path[64];
    FUZZ_CHECK(memoryFile >= 0);
    // Truncating first drops the tail of a longer earlier input, which pwrite at offset 0 would
    // leave behind.
    FUZZ_CHECK(ftruncate(memoryFile, 0) == 0);
    FUZZ_CHECK(pwrite(memoryFile, data, size, 0) == static_cast<ssize_t>(size));
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", memoryFile);
    return path;
}

void OpenFuzzBank(BankFile* bank, const uint8_t* data, std::size_t size) {
    FUZZ_CHECK(OpenBank(bank, WriteFuzzBank(data, size)) == 1);
}


#include "fuzz_support.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

void FailFuzzCheck(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, condition);
    std::abort();
}

const char* WriteFuzzBank(const uint8_t* data, std::size_t size) {
    static const int memoryFile = memfd_create("fuzz-bank", 0);
    static char path[64];
    FUZZ_CHECK(memoryFile >= 0);
    FUZZ_CHECK(ftruncate(memoryFile, 0) == 0);
    FUZZ_CHECK(pwrite(memoryFile, data, size, 0) == static_cast<ssize_t>(size));
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", memoryFile);
    return path;
}

void OpenFuzzBank(BankFile* bank, const uint8_t* data, std::size_t size) {
    FUZZ_CHECK(OpenBank(bank, WriteFuzzBank(data, size)) == 1);
}

std::vector<std::string> ExpectedLines(const uint8_t* data, std::size_t size) {
    const void* mark = std::memchr(data, 0x1A, size);
    if (mark) size = static_cast<std::size_t>(static_cast<const uint8_t*>(mark) - data);
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n') continue;
        text += static_cast<char>(data[i]);
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t length = 0;
        while (start + length < text.size() && length < BANK_LINE_SIZE - 1) {
            if (text[start + length++] == '\n') break;
        }
        lines.push_back(text.substr(start, length));
        start += length;
    }
    return lines;
}

// The line reader over arbitrary bytes must give exactly the lines of the
// text rules, read again the same after a rewind, and leave the buffer alone
// once the bank has ended.
#include <cstring>

#include "fuzz_support.h"

using namespace bank;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::vector<std::string> expected = ExpectedLines(data, size);
    BankFile bank;
    OpenFuzzBank(&bank, data, size);
    char line[BANK_LINE_SIZE];
    for (int pass = 0; pass < 2; ++pass) {
        for (const std::string& want : expected) {
            // Lines may hold zero bytes, so the reader's line is compared
            // byte for byte with the expected one and its end found there.
            std::memset(line, 'Z', sizeof line);
            FUZZ_CHECK(ReadBankLine(&bank, line) == 1);
            FUZZ_CHECK(want.size() <= BANK_LINE_SIZE - 1);
            FUZZ_CHECK(std::memcmp(line, want.data(), want.size()) == 0);
            FUZZ_CHECK(line[want.size()] == '\0');
            FUZZ_CHECK(std::memchr(line, 0x1A, want.size()) == nullptr);
        }
        std::memset(line, 'Z', sizeof line);
        FUZZ_CHECK(ReadBankLine(&bank, line) == 0);
        FUZZ_CHECK(ReadBankLine(&bank, line) == 0);
        for (char c : line) FUZZ_CHECK(c == 'Z');
        RewindBank(&bank);
    }
    CloseBank(&bank);
    return 0;
}

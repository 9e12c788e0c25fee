#include "web/bank_reading.h"

#include <cstdio>

#include "bank/bank_walk.h"

namespace web {

uint64_t BankHash(const unsigned char* bytes, std::size_t size) {
    uint64_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

bool ReadBankBytes(const unsigned char* bytes, std::size_t size, OpenedBank* opened) {
    opened->hash = BankHash(bytes, size);
    // fmemopen takes no empty buffer; the end mark alone reads as a bank
    // without a line, as the empty file does.
    static unsigned char endMark[1] = {0x1A};
    void* buffer = size ? const_cast<unsigned char*>(bytes) : endMark;
    std::FILE* stream = fmemopen(buffer, size ? size : sizeof endMark, "rb");
    if (!stream) return false;
    bank::BankFile file;
    bank::AttachBankStream(&file, stream, 0);
    bank::WalkBank(&file, {&opened->view});
    bank::CloseBank(&file);
    return true;
}

}  // namespace web

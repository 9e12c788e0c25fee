#pragma once
// A bank handed over as bytes, read once through the drill view, and the
// hash that names it: the browser keeps a learner's history under it, so
// that two banks never mix.
#include <cstddef>
#include <cstdint>

#include "bank/drill_view.h"

namespace web {

// 64-bit FNV-1a of the bytes.
uint64_t BankHash(const unsigned char* bytes, std::size_t size);

// The lines of a question's explanation that the page shows after "OK".
// Far above what a teacher writes, and small enough for every screen to
// carry them: a text file taken for a bank may be one record and a book.
const std::size_t MAX_NOTE_LINES = 100;

struct OpenedBank {
    uint64_t hash = 0;
    bank::DrillView view{bank::DrillView::KEEP_NOTES, nullptr, MAX_NOTE_LINES};
};

// Walks the bytes as the drill reads a bank. Gives false when no stream
// can be made of them (no memory).
bool ReadBankBytes(const unsigned char* bytes, std::size_t size, OpenedBank* opened);

}  // namespace web

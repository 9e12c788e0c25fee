#pragma once
// A bank handed over as bytes, read through the drill view, and the hash
// that names it: the browser keeps a learner's history under it, so that
// two banks never mix.
//
// The drill's first question needs only the count and that question's
// verdict, so the page's first screen waits for no more: the count is the
// program's own, and the question is read by a walk that keeps no other
// record. Every verdict, which the fields and the history need, is read
// whole when first asked for; the hash, which names the drill in progress
// that the page resumes, needs only one pass over the bytes.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "bank/drill_view.h"

namespace web {

// The largest bank the page reads, opened or packed into it by
// morivane-web, which refuses a larger one: far above any real bank (999
// records of four lines of 1023 bytes stay under 4 MiB), and small enough
// for a phone to hold twice.
const std::size_t MAX_BANK_BYTES = std::size_t(64) << 20;

// 64-bit FNV-1a of the bytes.
uint64_t BankHash(const unsigned char* bytes, std::size_t size);

// The lines of a question's explanation that the page shows after "OK".
// Far above what a teacher writes, and small enough for every screen to
// carry them: a text file taken for a bank may be one record and a book.
const std::size_t MAX_NOTE_LINES = 100;

class OpenedBank {
public:
    // The empty bank, read whole.
    OpenedBank();
    // Takes the bytes and counts their questions. The bytes stay the
    // caller's, and must stay until the bank is read whole.
    OpenedBank(const unsigned char* bytes, std::size_t size);

    int64_t HeaderCount() const { return whole ? whole->HeaderCount() : headerCount; }
    int32_t AskedCount() const { return whole ? whole->AskedCount() : askedCount; }
    // Number 1 to AskedCount(): the first question asked for is read alone,
    // any other once the whole bank is. Valid until the next call.
    const bank::QuestionVerdict& Verdict(int32_t number);
    // Reads the bank whole, once.
    const bank::DrillView& Whole();
    // BankHash of the bytes, taken once, before or after the bank is read whole.
    uint64_t Hash();
    bool ReadWhole() const { return whole != nullptr; }

private:
    bank::DrillView Walk(bank::DrillView view) const;

    const unsigned char* bytes = nullptr;
    std::size_t size = 0;
    uint64_t hash = 0;
    bool hashTaken = false;
    std::unique_ptr<bank::DrillView> whole;
    std::unique_ptr<bank::DrillView> firstQuestion;  // until the bank is read whole
    int32_t firstNumber = 0;                          // the question it keeps, 0: none yet
    int64_t headerCount = 0;  // the program's count, until the bank is read whole
    int32_t askedCount = 0;
};

}  // namespace web

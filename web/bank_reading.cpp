/*
 * Answers questions' verdicts with as little walking of the bank as it can. The first number asked
 * gets a walk of its own, kept for repeats; another number makes Whole walk everything, and that
 * view answers from then on. The caller's bytes must stay valid until Whole has run, which then
 * drops them.
 */
#include "web/bank_reading.h"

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

OpenedBank::OpenedBank() : OpenedBank(nullptr, 0) { Whole(); }

OpenedBank::OpenedBank(const unsigned char* bytes, std::size_t size) : bytes(bytes), size(size) {
    // The walk for question 0 gives counted a view before any verdict is asked.
    firstQuestion.reset(new bank::DrillView(Walk(bank::DrillView::OfOneQuestion(0))));
    counted = firstQuestion.get();
}

bank::DrillView OpenedBank::Walk(bank::DrillView view) const {
    // The end mark alone reads as a bank without a line, as the empty file does.
    static const unsigned char endMark[1] = {0x1A};
    bank::BankFile file;
    bank::AttachBankBytes(&file, size ? bytes : endMark, size ? size : sizeof endMark);
    bank::WalkBank(&file, {&view});
    bank::CloseBank(&file);
    return view;
}

const bank::QuestionVerdict& OpenedBank::Verdict(int32_t number) {
    if (whole) return whole->Verdict(number);
    if (firstNumber == 0) {
        firstQuestion.reset(new bank::DrillView(
            Walk(bank::DrillView::OfOneQuestion(number, bank::DrillView::KEEP_NOTES, MAX_NOTE_LINES))));
        counted = firstQuestion.get();
        firstNumber = number;
    }
    if (number == firstNumber) return firstQuestion->Verdict(number);
    return Whole().Verdict(number);
}

const bank::DrillView& OpenedBank::Whole() {
    if (!whole) {
        whole.reset(new bank::DrillView(Walk(bank::DrillView(bank::DrillView::KEEP_NOTES, nullptr, MAX_NOTE_LINES))));
        // Hashed before bytes and size are cleared; counted moves to the new view before the
        // firstQuestion view it pointed to is freed.
        hash = BankHash(bytes, size);
        counted = whole.get();
        firstQuestion.reset();
        bytes = nullptr;
        size = 0;
    }
    return *whole;
}

uint64_t OpenedBank::Hash() {
    Whole();
    return hash;
}

}  // namespace web

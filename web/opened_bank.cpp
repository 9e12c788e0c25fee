/*
 * Answers for a bank held as bytes, reading no more of it than the question asked needs. The
 * constructor counts the headers; Verdict then walks once for the first number it is asked, and a
 * different number makes Whole walk for them all. From then on the bytes are let go, and verdicts
 * and counts come from the whole view.
 */
#include "web/opened_bank.h"

#include <algorithm>

#include "bank/bank_file.h"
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
    bank::BankFile file;
    bank::AttachBankBytes(&file, bytes, size);
    headerCount = bank::CountQuestions(&file);
    askedCount = static_cast<int32_t>(std::min<int64_t>(headerCount, bank::MAX_QUESTIONS));
    bank::CloseBank(&file);
}

bank::DrillView OpenedBank::Walk(bank::DrillView view) const {
    bank::BankFile file;
    bank::AttachBankBytes(&file, bytes, size);
    bank::WalkBank(&file, {&view});
    bank::CloseBank(&file);
    return view;
}

const bank::QuestionVerdict& OpenedBank::Verdict(int32_t number) {
    if (whole) return whole->Verdict(number);
    if (firstNumber == 0) {
        firstQuestion.reset(new bank::DrillView(
            Walk(bank::DrillView::OfOneQuestion(number, bank::DrillView::KEEP_NOTES, MAX_NOTE_LINES))));
        firstNumber = number;
    }
    if (number == firstNumber) return firstQuestion->Verdict(number);
    return Whole().Verdict(number);
}

const bank::DrillView& OpenedBank::Whole() {
    if (!whole) {
        whole.reset(new bank::DrillView(Walk(bank::DrillView(bank::DrillView::KEEP_NOTES, nullptr, MAX_NOTE_LINES))));
        // Must come before the bytes are dropped below: taken later, the hash would be that of no
        // bytes, 14695981039346656037 for every bank.
        Hash();
        // A verdict handed out from the lone question dangles from here on.
        firstQuestion.reset();
        bytes = nullptr;
        size = 0;
    }
    return *whole;
}

uint64_t OpenedBank::Hash() {
    if (!hashTaken) {
        hash = BankHash(bytes, size);
        hashTaken = true;
    }
    return hash;
}

}  // namespace web

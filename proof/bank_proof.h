#pragma once
// Builds the proof of a bank from the one walk over it: each header line
// becomes a card, and every line after it is placed on that card as the
// drill reads it (question text, correct items, incorrect items) or as the
// question's notes. What the drill does with each question it asks for,
// and what it shows of it, is the drill view's.
#include "bank/bank_walk.h"
#include "bank/drill_view.h"
#include "check/bank_check.h"
#include "proof/proof_page.h"

namespace proof {

// The drill view that the cards are taken from: it keeps the first
// MAX_NOTE_LINES lines of each question's notes.
bank::DrillView ProofView();

class ProofCollector : public bank::BankWalkObserver {
public:
    // The view, a ProofView, must see the walk before the collector, and
    // outlive the page.
    ProofCollector(const bank::DrillView& view, ProofBank* bank) : view(view), bank(bank) {}
    void OnLine(const bank::WalkedLine& line) override;
    void OnMissingBodyLine(const bank::MissingBodyLine& missing) override;
    void OnEnd(const bank::WalkEnd& end) override;

private:
    ProofCard* CardOf(uint64_t headerLine);
    void TakeBodyLine(const bank::WalkedLine& line, const bank::BodyUse& use);
    void OpenCard(const bank::WalkedLine& line);

    const bank::DrillView& view;
    ProofBank* bank;
    bool cardOpen = false;  // the last header line has a card, which takes the lines after it
};

// Puts the checker's findings and its count line on the page, in the
// language: each finding on the card of the record it is about, else on the
// card whose lines hold its line; a finding about the whole file, or one
// before the first header line, at the top.
void PlaceFindings(const check::BankChecker& checker, cli::ToolLanguage language, ProofBank* bank);

// The card of the header line on that line, or null.
ProofCard* FindCard(ProofBank* bank, uint64_t headerLine);
// The card whose lines (its header line up to the next one) hold the line,
// or null before the first header line.
ProofCard* CardHoldingLine(ProofBank* bank, uint64_t line);

}  // namespace proof

/*
 * Turns the walk over a bank into the ProofBank that the page is written from. Header lines open
 * cards, later lines fill them, and the end of the walk ties the drill view's verdicts to the
 * cards and drops the cards that got none. PlaceFindings comes after the walk, since a finding put
 * on a card that is then dropped would be lost with it. The lookups by line depend on the cards
 * standing in ascending order of header line, which appending and erasing both keep.
 */
#include "proof/bank_proof.h"

#include <algorithm>
#include <cstdio>

#include "cli/bank_text.h"
#include "drill/box_texts.h"
#include "text/cp932.h"

namespace proof {

using namespace text;

using namespace bank;
using namespace check;
using namespace cli;

DrillView ProofView() { return DrillView(DrillView::KEEP_NOTES, nullptr, MAX_NOTE_LINES); }

std::string RefusalBox(QuestionFault fault) { return ProgramTextToUtf8(RefusalText(fault)); }

ProofCard* FindCard(ProofBank* bank, uint64_t headerLine) {
    // The cards stand in the order of their lines.
    auto card = std::lower_bound(bank->cards.begin(), bank->cards.end(), headerLine,
                                 [](const ProofCard& c, uint64_t line) { return static_cast<uint64_t>(c.header.line) < line; });
    return card != bank->cards.end() && static_cast<uint64_t>(card->header.line) == headerLine ? &*card : nullptr;
}

ProofCard* CardHoldingLine(ProofBank* bank, uint64_t line) {
    auto after = std::upper_bound(bank->cards.begin(), bank->cards.end(), line,
                                  [](uint64_t l, const ProofCard& c) { return l < static_cast<uint64_t>(c.header.line); });
    if (after == bank->cards.begin()) return nullptr;
    ProofCard* card = &*(after - 1);
    return line <= static_cast<uint64_t>(card->lastLine) ? card : nullptr;
}

void PlaceFindings(const BankChecker& checker, ToolLanguage language, ProofBank* bank) {
    for (const Finding& finding : checker.Findings()) {
        ProofCard* card = nullptr;
        const bool aboutTheFile = FindingIsAboutTheFile(finding);
        // A finding that names its record goes by that header line alone: if the record has no
        // card, the finding goes to the top, not to a neighbouring card.
        if (finding.recordLine > 0)
            card = FindCard(bank, finding.recordLine);
        else if (!aboutTheFile)
            card = CardHoldingLine(bank, finding.line);
        // The findings that no card takes stand at the top, the first few
        // named and the rest counted: the command's report names them all.
        if (!card && !aboutTheFile && bank->unreachedFindingsNamed >= MAX_UNREACHED_FINDINGS) {
            ++bank->unreachedFindingsLeftOut;
            continue;
        }
        if (!card && !aboutTheFile) ++bank->unreachedFindingsNamed;
        (card ? card->findings : bank->fileFindings)
            .push_back({static_cast<long>(finding.line), static_cast<long>(finding.column),
                        finding.kind == DIAGNOSTIC_ERROR, ProgramTextToUtf8(SayFinding(finding, language).c_str())});
    }
    bank->checkSummary = ProgramTextToUtf8(SayCheckSummary(checker, language).c_str());
}

ProofCard* ProofCollector::CardOf(uint64_t headerLine) {
    // A line is read by at most the three records before it: search from the
    // end, and no further back than its header line.
    for (auto card = bank->cards.rbegin(); card != bank->cards.rend(); ++card) {
        const uint64_t line = static_cast<uint64_t>(card->header.line);
        if (line == headerLine) return &*card;
        if (line < headerLine) break;
    }
    return nullptr;
}

void ProofCollector::OpenCard(const WalkedLine& line) {
    // Cleared for a header line without a card, so that the lines after it do not lengthen the
    // card before.
    cardOpen = line.decides;
    if (!cardOpen) {
        ++bank->unreachedRecords;
        return;
    }
    bank->cards.emplace_back();
    ProofCard& card = bank->cards.back();
    const HeaderLineDescription& header = line.header;
    card.header = {static_cast<long>(line.number), LineWithoutEnd(line)};
    card.lastLine = card.header.line;
    card.isPicture = header.kind == PICTURE_QUESTION;
    card.hasNumber = header.fieldsRead >= HEADER_NUMBER;
    if (card.hasNumber) card.number = header.numbers[0].value;
}

void ProofCollector::TakeBodyLine(const WalkedLine& line, const BodyUse& use) {
    ProofCard* card = CardOf(use.headerLine);
    if (!card) return;
    const ProofLine bodyLine{static_cast<long>(line.number), LineWithoutEnd(line)};
    card->readsBody = true;
    switch (use.role) {
    case BODY_QUESTION_TEXT: break;
    case BODY_CORRECT_ITEMS: card->correctLine = bodyLine; break;
    case BODY_INCORRECT_ITEMS: card->incorrectLine = bodyLine; break;
    }
}

void ProofCollector::OnLine(const WalkedLine& line) {
    // One line can serve several records, and a header line can also be body text of earlier ones,
    // so the uses are taken before asking what the line is.
    for (int k = 0; k < line.useCount; ++k) TakeBodyLine(line, line.uses[k]);
    if (line.isHeader)
        OpenCard(line);
    else if (cardOpen)
        bank->cards.back().lastLine = static_cast<long>(line.number);
}

void ProofCollector::OnMissingBodyLine(const MissingBodyLine& missing) {
    ProofCard* card = CardOf(missing.headerLine);
    if (card) card->readsBody = true;
}

void ProofCollector::OnEnd(const WalkEnd&) {
    bank->questionCount = static_cast<int32_t>(std::min<int64_t>(view.HeaderCount(), INT32_MAX));
    bank->drilledCount = view.AskedCount();
    bank->unborneNumbers = view.UnborneNumbers();
    for (int32_t number = 1; number <= bank->drilledCount; ++number) {
        const QuestionVerdict& verdict = view.Verdict(number);
        if (ProofCard* card = verdict.headerLine ? FindCard(bank, verdict.headerLine) : nullptr) card->drilled = &verdict;
    }
    // A number above the count of header lines is known only now.
    const std::size_t cards = bank->cards.size();
    bank->cards.erase(std::remove_if(bank->cards.begin(), bank->cards.end(),
                                     [](const ProofCard& card) { return !card.drilled; }),
                      bank->cards.end());
    // Adds the cards just dropped to the headers that never got one: 12 cards of which 10 were
    // drilled add 2.
    bank->unreachedRecords += cards - bank->cards.size();
}

}  // namespace proof

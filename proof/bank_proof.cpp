#include "proof/bank_proof.h"

#include <algorithm>
#include <cstdio>

#include "drill/box_texts.h"
#include "text/cp932.h"

namespace proof {

using namespace text;

using namespace bank;
using namespace check;
using namespace cli;

namespace {

bool IsBlank(const char* bytes, std::size_t length) {
    for (std::size_t at = 0; at < length; ++at)
        if (!IsBankSpace(static_cast<unsigned char>(bytes[at]))) return false;
    return true;
}

}  // namespace

std::string RefusalBox(QuestionFault fault) { return ProgramTextToUtf8(RefusalText(fault)); }

std::string ProgramTextToUtf8(const char* text) {
#ifdef _WIN32
    return DecodeCp932(text, std::char_traits<char>::length(text), nullptr);
#else
    return text;
#endif
}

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
    CloseCard();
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
    if (header.fieldsRead == HEADER_PICTURE_NAME) {
        QuestionHeader fields;
        char pictureName[PICTURE_NAME_SIZE];
        ParseHeaderLine(line.bytes, &fields, pictureName);
        card.pictureName = pictureName;
    }
    for (const ByteSpan& tag : HeaderTags(line.bytes, header))
        card.tags.emplace_back(line.bytes + tag.begin, tag.Length());
}

void ProofCollector::CloseCard() {
    if (!cardOpen) return;
    cardOpen = false;
    ProofCard& card = bank->cards.back();
    // Blank lines after the notes only part them from the next record.
    while (!card.notes.empty() && card.notesLeftOut == 0 &&
           IsBlank(card.notes.back().bytes.data(), card.notes.back().bytes.size()))
        card.notes.pop_back();
    card.notesLeftOut -= std::min<long>(card.notesLeftOut, static_cast<long>(blankNotesLeftOut));
    blankNotesLeftOut = 0;
}

void ProofCollector::TakeBodyLine(const WalkedLine& line, const BodyUse& use) {
    ProofCard* card = CardOf(use.headerLine);
    if (!card) return;
    const ProofLine bodyLine{static_cast<long>(line.number), LineWithoutEnd(line)};
    card->readsBody = true;
    card->lastBodyLine = bodyLine.line;
    switch (use.role) {
    case BODY_QUESTION_TEXT: break;
    case BODY_CORRECT_ITEMS: card->correctLine = bodyLine; break;
    case BODY_INCORRECT_ITEMS: card->incorrectLine = bodyLine; break;
    }
}

void ProofCollector::TakeNote(const WalkedLine& line) {
    if (!cardOpen || static_cast<uint64_t>(bank->cards.back().header.line) != line.notesOf) return;
    ProofCard& card = bank->cards.back();
    const bool blank = IsBlank(line.bytes, line.length);
    if (card.notes.empty() && blank) return;
    if (card.notes.size() < MAX_NOTE_LINES && card.notesLeftOut == 0) {
        card.notes.push_back({static_cast<long>(line.number), LineWithoutEnd(line)});
        return;
    }
    ++card.notesLeftOut;
    blankNotesLeftOut = blank ? blankNotesLeftOut + 1 : 0;
}

void ProofCollector::OnLine(const WalkedLine& line) {
    for (int k = 0; k < line.useCount; ++k) TakeBodyLine(line, line.uses[k]);
    if (cardOpen && !line.isHeader) bank->cards.back().lastLine = static_cast<long>(line.number);
    if (line.isHeader)
        OpenCard(line);
    else if (line.useCount == 0)
        TakeNote(line);
}

void ProofCollector::OnMissingBodyLine(const MissingBodyLine& missing) {
    ProofCard* card = CardOf(missing.headerLine);
    if (card) card->readsBody = true;
}

void ProofCollector::OnEnd(const WalkEnd&) {
    CloseCard();
    bank->questionCount = static_cast<int32_t>(std::min<int64_t>(view.HeaderCount(), INT32_MAX));
    bank->drilledCount = view.AskedCount();
    bank->missingNumbers = view.UnborneNumbers();
    for (int32_t number = 1; number <= bank->drilledCount; ++number) {
        const QuestionVerdict& verdict = view.Verdict(number);
        if (ProofCard* card = verdict.headerLine ? FindCard(bank, verdict.headerLine) : nullptr) card->drilled = &verdict;
    }
    // A number above the count of header lines is known only now.
    const std::size_t cards = bank->cards.size();
    bank->cards.erase(std::remove_if(bank->cards.begin(), bank->cards.end(),
                                     [](const ProofCard& card) { return !card.drilled; }),
                      bank->cards.end());
    bank->unreachedRecords += cards - bank->cards.size();
}

}  // namespace proof

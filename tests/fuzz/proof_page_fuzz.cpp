// The proof page of an arbitrary bank: one card for every question that the
// drill asks for and a header line bears, the other header lines counted,
// every finding of the checker placed once or counted past the ones named at
// the top, and a page that is UTF-8 whatever bytes the bank holds.
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "proof/bank_proof.h"
#include "text/unicode.h"

using namespace bank;
using namespace check;
using namespace cli;
using namespace proof;
using namespace text;

namespace {

std::size_t Count(const std::string& text, const std::string& needle) {
    std::size_t count = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++count;
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::size_t headerLines = 0;
    for (const std::string& line : ExpectedLines(data, size))
        if (!line.empty() && (line[0] == '#' || line[0] == '$')) ++headerLines;

    BankFile bank;
    OpenFuzzBank(&bank, data, size);
    ProofBank proof;
    DrillView view = ProofView();
    ProofCollector collector(view, &proof);
    BankChecker checker(view, "data.txt", TOOL_JAPANESE);
    WalkBank(&bank, {&view, &collector, &checker});
    CloseBank(&bank);
    PlaceFindings(checker, TOOL_JAPANESE, &proof);

    // A card for every question the drill asks for that a header line
    // bears, and the other header lines counted.
    FUZZ_CHECK(proof.cards.size() == static_cast<std::size_t>(view.AskedCount()) - view.UnborneNumbers().size());
    FUZZ_CHECK(proof.cards.size() + proof.unreachedRecords == headerLines);
    std::size_t placed = proof.fileFindings.size();
    for (const ProofCard& card : proof.cards) {
        placed += card.findings.size();
        FUZZ_CHECK(card.drilled && card.drilled->items.size() <= MAX_QUESTION_ITEMS);
        FUZZ_CHECK(card.drilled->notes.size() <= MAX_NOTE_LINES);
    }
    // The top names the first of the findings that no card takes and
    // counts the rest.
    const std::size_t leftOut = proof.unreachedFindingsLeftOut;
    FUZZ_CHECK(leftOut == 0 || proof.unreachedFindingsNamed == MAX_UNREACHED_FINDINGS);
    FUZZ_CHECK(placed + leftOut == checker.Findings().size());

    const std::string page = RenderProofPage(proof, TOOL_JAPANESE);
    std::vector<std::size_t> badOffsets;
    CleanUtf8(page.data(), page.size(), &badOffsets);
    FUZZ_CHECK(badOffsets.empty());
    // Each finding on the page once, named or in the count of the rest.
    FUZZ_CHECK(Count(page, "<li class=\"finding ") == placed);
    FUZZ_CHECK(Count(page, "<p class=\"findings-left-out\" data-count=\"" + std::to_string(leftOut) + "\">") ==
               (leftOut > 0 ? 1u : 0u));
    // No bank text opens or closes an element of the page.
    FUZZ_CHECK(Count(page, "<article") == proof.cards.size() && Count(page, "</article>") == proof.cards.size());
    FUZZ_CHECK(Count(page, "<script") == 0);
    return 0;
}

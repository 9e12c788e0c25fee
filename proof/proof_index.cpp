// The head of the proof page, the bank's counts, the findings that no card
// takes and the tags with their cards, and the index of the numbers that
// the drill asks for.
#include <map>

#include "proof/page_html.h"

namespace proof {

using namespace bank;
using namespace cli;

namespace {

struct TagEntry {
    std::string bytes;
    std::vector<const ProofCard*> cards;
};

// Gathers the tags in the order in which the cards first use them. The entries point into
// bank.cards, so the bank must stay unchanged while they are in use.
std::vector<TagEntry> CollectTags(const ProofBank& bank) {
    std::vector<TagEntry> tags;
    std::map<std::string, std::size_t> byBytes;
    for (const ProofCard& card : bank.cards) {
        for (const std::string& tag : card.drilled->tags) {
            // emplace keeps an existing index and otherwise stores the position that the push_back
            // below fills. Tags are compared as raw bytes, so two that differ in a single byte
            // stay apart.
            auto found = byBytes.emplace(tag, tags.size());
            if (found.second) tags.push_back({tag, {}});
            std::vector<const ProofCard*>& cards = tags[found.first->second].cards;
            // A card may name a tag twice. Cards are visited one after another, so looking at the
            // last entry is enough to keep its link from being doubled.
            if (cards.empty() || cards.back() != &card) cards.push_back(&card);
        }
    }
    return tags;
}

}  // namespace

void PutTop(Page& page) {
    const ProofBank& bank = page.bank;
    // Counted from the cards, while the number of questions comes ready from the bank.
    int pictureQuestions = 0;
    for (const ProofCard& card : bank.cards)
        if (card.isPicture) ++pictureQuestions;
    page.Put("<header class=\"bank\" id=\"top\">\n<h1>");
    page.PutEscaped(BankName(page));
    page.Put("</h1>\n<p class=\"counts\">");
    page.PutText(PAGE_COUNTS, {{"questions", std::to_string(bank.questionCount)},
                               {"pictures", std::to_string(pictureQuestions)}});
    page.Put("</p>\n<p class=\"summary\">");
    page.PutText(PAGE_CHECK_SUMMARY, {{"summary", bank.checkSummary}});
    page.Put("</p>\n<section class=\"file-findings\">\n<h2>");
    page.PutText(PAGE_FILE_FINDINGS);
    page.Put("</h2>\n");
    if (bank.fileFindings.empty()) {
        page.Put("<p>");
        page.PutText(PAGE_NO_FILE_FINDINGS);
        page.Put("</p>\n");
    }
    // Writes nothing for an empty list, so the sentence above then stands alone.
    PutFindings(page, bank.fileFindings);
    // Said beside the findings that are named, whether or not a record
    // lacks its card: those before the first header line count here too.
    if (bank.unreachedFindingsLeftOut > 0) {
        const std::string count = std::to_string(bank.unreachedFindingsLeftOut);
        page.Put("<p class=\"findings-left-out\" data-count=\"" + count + "\">");
        page.PutText(PAGE_UNREACHED_FINDINGS_LEFT_OUT, {{"count", count}});
        page.Put("</p>\n");
    }
    page.Put("</section>\n<section class=\"tags\">\n<h2>");
    page.PutText(PAGE_TAGS);
    page.Put("</h2>\n");
    std::vector<TagEntry> tags = CollectTags(bank);
    if (tags.empty()) {
        page.Put("<p>");
        page.PutText(PAGE_NO_TAGS);
        page.Put("</p>\n");
    } else {
        page.Put("<dl class=\"tag-list\">\n");
        for (const TagEntry& tag : tags) {
            page.Put("<dt>");
            PutBankText(page, tag.bytes, KEEP_EDGES);
            page.Put("</dt><dd>");
            for (std::size_t k = 0; k < tag.cards.size(); ++k) {
                if (k > 0) page.Put(" ");
                PutCardLink(page, *tag.cards[k]);
            }
            page.Put("</dd>\n");
        }
        page.Put("</dl>\n");
    }
    page.Put("</section>\n</header>\n");
}

void PutIndex(Page& page) {
    const ProofBank& bank = page.bank;
    // One slot more than drilledCount lets a question number be its own index; slot 0 is not
    // listed. A verdict's number must therefore not exceed drilledCount.
    std::vector<const ProofCard*> drilled(static_cast<std::size_t>(bank.drilledCount) + 1, nullptr);
    // If several cards had a verdict with the same number, the last one would take the slot.
    for (const ProofCard& card : bank.cards)
        if (card.drilled) drilled[card.drilled->number] = &card;
    // Built once, since all missing numbers share it: the explanation, then the text of the
    // drill's own box in Japanese quotation marks.
    const std::string missingTitle = page.Text(PAGE_NUMBER_MISSING) + u8" 「" + RefusalBox(QUESTION_NOT_FOUND) + u8"」";

    page.Put("<nav class=\"index\">\n<h2>");
    page.PutText(PAGE_INDEX);
    page.Put("</h2>\n<ol>\n");
    // Walks the numbers, not the cards, so that gaps show. With drilledCount 3 and verdicts for 1
    // and 3, entry 002 is marked as missing and has no link.
    for (int32_t number = 1; number <= bank.drilledCount; ++number) {
        const ProofCard* card = drilled[number];
        if (card) {
            page.Put(std::string("<li class=\"") + (card->drilled->Shown() ? "shown" : "refused") +
                     "\" data-number=\"" + std::to_string(number) + "\">");
            PutCardLink(page, *card);
        } else {
            page.Put("<li class=\"missing\" data-number=\"" + std::to_string(number) + "\"><span title=\"");
            page.PutEscaped(missingTitle);
            page.Put("\">" + QuestionNumber(number) + "</span>");
        }
        page.Put("</li>\n");
    }
    page.Put("</ol>\n</nav>\n");
}

}  // namespace proof

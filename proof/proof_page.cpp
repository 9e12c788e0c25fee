#include "proof/proof_page.h"

#include "proof/page_html.h"

namespace proof {

using namespace cli;

namespace {

// Every page begins with its head, the same on every page but for its
// language, and ends with PAGE_END.
std::string PageHead(ToolLanguage language) {
    return std::string("<!DOCTYPE html>\n<!-- morivane-proof: the proof of a question bank -->\n<html lang=\"") +
           (language == TOOL_JAPANESE ? "ja" : "en") +
           "\">\n<head>\n<meta charset=\"utf-8\">\n<meta name=\"generator\" content=\"morivane-proof\">\n";
}
const char PAGE_END[] = "</main>\n</body>\n</html>\n";

}  // namespace

bool IsProofPage(const std::string& start, const std::string& end) {
    return (start == PageHead(TOOL_JAPANESE) || start == PageHead(TOOL_ENGLISH)) && end == PAGE_END;
}

std::size_t ProofPageStartLength() { return PageHead(TOOL_JAPANESE).size(); }

std::size_t ProofPageEndLength() { return sizeof PAGE_END - 1; }

bool WriteProofPage(const ProofBank& bank, ToolLanguage language, const PageWriter& write) {
    Page page(bank, language, write);
    page.html.reserve(2 * PAGE_PIECE_BYTES);
    page.Put(PageHead(language));
    // The page stands alone: nothing may be fetched, whatever a bank holds.
    page.Put("<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
             "img-src data:; style-src 'unsafe-inline'\">\n"
             "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>");
    page.PutText(PAGE_TITLE, {{"bank", BankName(page)}});
    page.Put("</title>\n<style>");
    page.Put(ProofStyle());
    page.Put("</style>\n</head>\n<body>\n");
    PutTop(page);
    PutIndex(page);
    PutPictureSet(page);
    page.Put("<main>\n");
    for (const ProofCard& card : bank.cards) {
        PutCard(page, card);
        page.Pass(false);
    }
    if (bank.unreachedRecords > 0) {
        page.Put("<p class=\"unreached\" data-count=\"" + std::to_string(bank.unreachedRecords) + "\">");
        page.PutText(PAGE_UNREACHED_RECORDS, {{"count", std::to_string(bank.unreachedRecords)}});
        page.Put("</p>\n");
    }
    page.Put(PAGE_END);
    page.Pass(true);
    return page.written;
}

std::string RenderProofPage(const ProofBank& bank, ToolLanguage language) {
    std::string whole;
    WriteProofPage(bank, language, [&whole](const std::string& piece) {
        whole += piece;
        return true;
    });
    return whole;
}

}  // namespace proof

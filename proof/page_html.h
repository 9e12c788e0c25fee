#pragma once
// The proof page as it is written: the page that its parts write into, and
// what they all write, the bank's bytes as HTML above all. The parts are
// the bank's head and index (proof_index.cpp), the cards (proof_cards.cpp)
// and the style (proof_style.cpp); proof_page.cpp puts them together.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "cli/catalog.h"
#include "proof/page_texts.h"
#include "proof/proof_page.h"
#include "text/html_escape.h"

namespace proof {

// What the page holds before it gives a piece to the writer.
const std::size_t PAGE_PIECE_BYTES = 64 * 1024;

struct Page {
    Page(const ProofBank& bank, cli::ToolLanguage language, const PageWriter& write);

    const ProofBank& bank;
    cli::ToolLanguage language;
    const PageWriter& write;
    bool written = true;  // no piece has failed
    std::string html;
    // Pieces that every card repeats, in the page's language.
    std::string blankHtml, tabHtml, wideBlankHtml, badByteTitle, controlByteTitle;
    std::string itemStart[2];  // incorrect, correct

    std::string Text(int id, std::initializer_list<cli::MessageArgument> arguments = {}) const {
        return cli::Say(PAGE_CATALOGS, language, id, arguments);
    }
    // Gives what the page holds to the writer, once it is a piece's worth
    // or when the page is done.
    void Pass(bool done) {
        if (html.size() < PAGE_PIECE_BYTES && !done) return;
        written = written && write(html);
        html.clear();
    }
    void Put(const char* text) { html += text; }
    void Put(const std::string& text) { html += text; }
    void PutEscaped(const std::string& utf8) { text::AppendHtmlEscaped(utf8, &html); }
    void PutText(int id, std::initializer_list<cli::MessageArgument> arguments = {}) {
        PutEscaped(Text(id, arguments));
    }
};

std::string BankName(const Page& page);
// The number as the drill shows it, in at least three digits.
std::string QuestionNumber(int32_t number);

enum EdgeBlanks { KEEP_EDGES, SHOW_EDGE_BLANKS };

// Bank bytes as the page shows them: decoded from code page 932, with every
// byte that is not Shift-JIS and every control byte made visible, and, for
// an item, the blanks at its two edges, which the drill shows as written.
void PutBankText(Page& page, const std::string& bytes, EdgeBlanks edges);

void PutLineNumber(Page& page, long line);
void PutFindings(Page& page, const std::vector<ProofFinding>& findings);
std::string CardId(const ProofCard& card);
void PutCardLink(Page& page, const ProofCard& card);

// The bank's name, counts, findings about the whole file and tags, then the
// index of the numbers the drill asks for.
void PutTop(Page& page);
void PutIndex(Page& page);
// The pictures that the cards show, then a card.
void PutPictureSet(Page& page);
void PutCard(Page& page, const ProofCard& card);
// What goes into the page's style element.
std::string ProofStyle();

}  // namespace proof

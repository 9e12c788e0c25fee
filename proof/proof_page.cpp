/*
 * Renders a question bank as one self-contained HTML page, in Japanese or English. WriteProofPage
 * makes a Page, which buffers the HTML and holds the language and the writer, and the Put
 * functions append to it in page order: head, counts and tags, index, pictures, then the cards.
 * After a card the buffer may go to the writer, and a failed write is remembered until the end.
 * Text from the bank goes through PutBankText, which decodes and escapes it, while UTF-8 messages
 * go through PutEscaped. The fixed head and end also let IsProofPage recognise a page written
 * here.
 */
#include "proof/proof_page.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "assets/picture_files.h"
#include "bank/question_box.h"
#include "cli/text_blanks.h"
#include "picture/picture_set.h"
#include "proof/html.h"
#include "proof/page_texts.h"
#include "text/cp932.h"
#include "text/unicode.h"

namespace proof {

using namespace assets;
using namespace bank;
using namespace cli;
using namespace text;

namespace {

// Every page begins with its head, the same on every page but for its
// language, and ends with PAGE_END.
std::string PageHead(ToolLanguage language) {
    // IsProofPage compares these bytes exactly, so after any change here pages written before are
    // no longer recognised. Both language codes have two letters, which keeps the head equally
    // long in both languages; ProofPageStartLength relies on that.
    return std::string("<!DOCTYPE html>\n<!-- morivane-proof: the proof of a question bank -->\n<html lang=\"") +
           (language == TOOL_JAPANESE ? "ja" : "en") +
           "\">\n<head>\n<meta charset=\"utf-8\">\n<meta name=\"generator\" content=\"morivane-proof\">\n";
}
// Also compared byte for byte by IsProofPage, so nothing may be written after it.
const char PAGE_END[] = "</main>\n</body>\n</html>\n";

// The selectors must match the class names that the Put functions write. Being a raw string, it
// hands the backslash in the content rule on to CSS, which reads it as the escape for a scissors
// sign.
const char STYLE_BEFORE_BAND[] = R"(
:root { color-scheme: light; }
body { font-family: "IPAPGothic", "IPAGothic", "Yu Gothic", "Meiryo", "MS PGothic", sans-serif;
  color: #111; background: #fff; line-height: 1.5; margin: 1.5em auto; max-width: 52em; padding: 0 1em; }
h1 { font-size: 1.5em; margin: 0 0 .3em; }
h2 { font-size: 1.15em; margin: 1em 0 .3em; }
.counts, .summary { margin: .2em 0; }
.findings { list-style: none; padding: 0; margin: .4em 0; }
.finding { border-left: 4px solid; padding: .15em .6em; margin: .25em 0; }
.finding.error { border-color: #c00; background: #fde8e8; }
.finding.warning { border-color: #c80; background: #fff3d6; }
.finding .where { color: #555; margin-right: .5em; }
.finding .kind { font-weight: bold; margin-right: .5em; }
.tag-list { display: grid; grid-template-columns: max-content 1fr; gap: .2em 1em; margin: .3em 0; }
.tag-list dt { font-weight: bold; }
.tag-list dd { margin: 0; }
.index ol { list-style: none; padding: 0; display: flex; flex-wrap: wrap; gap: .25em; }
.index li a, .index li span { display: inline-block; min-width: 2.6em; text-align: center;
  border: 1px solid #999; border-radius: 3px; text-decoration: none; color: #024; }
.index li.refused a, .index li.missing span { border-color: #c00; background: #fde8e8; color: #900; }
.card { border: 1px solid #888; border-radius: 4px; padding: .7em 1em; margin: 1.2em 0;
  break-inside: avoid; page-break-inside: avoid; }
.card.refused { border-color: #c00; }
.line-number { display: inline-block; min-width: 3em; margin-right: .6em; text-align: right;
  color: #666; font-size: .8em; font-variant-numeric: tabular-nums; vertical-align: top; }
.record-line { margin: .2em 0; display: flex; align-items: flex-start; }
.header-line { font-family: monospace; font-size: 1.05em; white-space: pre-wrap; overflow-wrap: anywhere; }
.question-text { white-space: pre-wrap; overflow-wrap: anywhere; margin: 0; flex: 1;
  border: 1px solid #bbb; padding: .3em .6em; }
.items { list-style: none; padding: 0; margin: 0; flex: 1; }
.item { white-space: pre-wrap; overflow-wrap: anywhere; }
.item .mark { display: inline-block; width: 1.6em; font-weight: bold; }
.item.correct .mark { color: #070; }
.item.incorrect .mark { color: #b00; }
.hidden-by-box { color: #999; text-decoration: line-through; text-decoration-color: #c00; }
.hidden-by-box::before { content: "\2702"; color: #c00; font-weight: bold; margin: 0 .2em; display: inline-block; }
.edge-blank { background: #ffd966; color: #8a5a00; border-radius: 2px; }
.edge-blank.wide { display: inline-block; width: 1em; text-align: center; }
.bad-byte { background: #d00; color: #fff; }
.control { background: #ddd; color: #a00; }
.picture { margin: .5em 0 .5em 3.6em; }
.picture figcaption { font-size: .8em; color: #555; }
)";

// The picture band at the size of the drill's.
std::string BandStyle() {
    // Built at run time because the size comes from constants that PutPicture also uses for the
    // svg element, so the style and the element agree.
    return ".band { display: block; width: " + std::to_string(PICTURE_BAND_WIDTH) +
           "px; height: " + std::to_string(PICTURE_BAND_HEIGHT) +
           "px; background: #fff; outline: 1px solid #bbb; }\n";
}

// In print the index and the links back to the top disappear and each card starts a new sheet.
const char STYLE_AFTER_BAND[] = R"(.band image { image-rendering: pixelated; }
.refusal { border: 2px solid #c00; background: #fde8e8; padding: .3em .6em; margin: .4em 0; }
.refusal .box { font-weight: bold; }
.refusal .raw { display: block; font-family: monospace; white-space: pre-wrap; overflow-wrap: anywhere; }
.unread-line { color: #777; font-family: monospace; white-space: pre-wrap; overflow-wrap: anywhere; }
.notes { margin: .5em 0 0; border-top: 1px dotted #999; padding-top: .3em; }
.notes h3 { font-size: 1em; margin: 0; }
.notes .note { white-space: pre-wrap; overflow-wrap: anywhere; margin: 0; }
.card-tags { margin: .4em 0 0; padding: 0; list-style: none; display: flex; flex-wrap: wrap; gap: .4em; }
.card-tags li { border: 1px solid #68a; border-radius: 1em; padding: 0 .6em; font-size: .9em; }
.tick { font-size: 1.8em; line-height: 1; margin: .2em 0 0; text-align: right; }
.back-to-top { font-size: .8em; }
svg.picture-set { position: absolute; width: 0; height: 0; }
@page { size: A4; margin: 12mm; }
@media print {
  body { max-width: none; margin: 0; padding: 0; }
  .index, .back-to-top { display: none; }
  .card { break-before: page; page-break-before: always; border-width: 1px; margin: 0; }
  a { color: inherit; text-decoration: none; }
}
)";

// What the page holds before it gives a piece to the writer.
const std::size_t PAGE_PIECE_BYTES = 64 * 1024;

// The page being written: the text not yet handed over, and what is needed to add to it. It keeps
// references to the bank and the writer, so both must outlive it.
struct Page {
    Page(const ProofBank& bank, ToolLanguage language, const PageWriter& write)
        : bank(bank), language(language), write(write) {
        // Title texts are joined into the markup without escaping, so the catalogue's texts for
        // them must hold no quotation mark or other markup character.
        blankHtml = "<span class=\"edge-blank\" title=\"" + Text(PAGE_BLANK) + u8"\">\u2423</span>";
        tabHtml = "<span class=\"edge-blank\" title=\"" + Text(PAGE_TAB) + u8"\">\u21E5</span>";
        wideBlankHtml = "<span class=\"edge-blank wide\" title=\"" + Text(PAGE_WIDE_BLANK) + u8"\">\u2423</span>";
        badByteTitle = Text(PAGE_BAD_BYTE);
        controlByteTitle = Text(PAGE_CONTROL_BYTE);
        // Both pieces end inside an open item-text span, which PutItemLine closes after the item.
        for (int correct = 0; correct < 2; ++correct)
            itemStart[correct] = std::string("<li class=\"item ") + (correct ? "correct" : "incorrect") +
                                 "\"><span class=\"mark\" title=\"" + Text(correct ? PAGE_CORRECT : PAGE_INCORRECT) +
                                 "\">" + (correct ? u8"○" : u8"×") + "</span><span class=\"item-text\">";
    }

    const ProofBank& bank;
    ToolLanguage language;
    const PageWriter& write;
    bool written = true;  // no piece has failed
    // UTF-8 HTML not yet given to the writer. Some functions append to it directly, so what they
    // add must already be escaped.
    std::string html;
    // Pieces that every card repeats, in the page's language.
    std::string blankHtml, tabHtml, wideBlankHtml, badByteTitle, controlByteTitle;
    std::string itemStart[2];  // incorrect, correct

    std::string Text(int id, std::initializer_list<MessageArgument> arguments = {}) const {
        return Say(PAGE_CATALOGS, language, id, arguments);
    }
    // Gives what the page holds to the writer, once it is a piece's worth
    // or when the page is done.
    void Pass(bool done) {
        // The buffer is tested between cards, so a piece can be larger than PAGE_PIECE_BYTES, and
        // a card is not split. With done set, whatever is left goes out, however short.
        if (html.size() < PAGE_PIECE_BYTES && !done) return;
        // After one failure the writer is not called again, and written stays false for the rest
        // of the page.
        written = written && write(html);
        // Cleared even after a failure, so the remaining cards do not pile up in memory.
        html.clear();
    }
    // Put takes finished HTML and adds it unchanged; plain text belongs in PutEscaped or PutText.
    void Put(const char* text) { html += text; }
    void Put(const std::string& text) { html += text; }
    void PutEscaped(const std::string& utf8) { AppendHtmlEscaped(utf8, &html); }
    void PutText(int id, std::initializer_list<MessageArgument> arguments = {}) {
        PutEscaped(Text(id, arguments));
    }
};

// Returns plain text, which the callers still have to escape.
std::string BankName(const Page& page) {
    return page.bank.fromStandardInput ? page.Text(PAGE_STANDARD_INPUT) : page.bank.name;
}

// The unsigned parameter matters: a char such as 0x81 may be negative, and would print as
// 0xFFFFFF81 if it were widened with its sign.
std::string Hex(unsigned char byte) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", byte);
    return hex;
}

// Pads to at least three digits and cuts nothing: 7 gives 007 and 1000 stays 1000.
std::string QuestionNumber(int32_t number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", static_cast<int>(number));
    return digits;
}

// SHOW_EDGE_BLANKS makes blanks at both ends visible, as items need; KEEP_EDGES leaves spaces
// there as ordinary text.
enum EdgeBlanks { KEEP_EDGES, SHOW_EDGE_BLANKS };

const char REPLACEMENT[] = u8"\uFFFD";
// Leaves out the terminating null, which gives the 3 bytes of U+FFFD in UTF-8.
const std::size_t REPLACEMENT_BYTES = sizeof REPLACEMENT - 1;

// Shown as the Control Pictures block draws them: ␀ for 0x00, ␍ for 0x0D.
void PutControlByte(Page& page, unsigned char c) {
    page.html += "<span class=\"control\" title=\"" + page.controlByteTitle + " " + Hex(c) + "\">";
    // The block has a picture at 0x2400 plus the code for 0x00 to 0x1F, so 0x0D becomes U+240D.
    // DEL, 0x7F, lies outside that run and has its picture at U+2421.
    AppendUtf8(c == 0x7F ? 0x2421 : 0x2400 + c, &page.html);
    page.html += "</span>";
}

// Writes the blanks from at up to end as visible marks. The range must consist of whole blanks, as
// measured by PutBankText: at a byte that is no blank, a length of 0 would keep the loop from
// advancing.
void PutEdgeBlanks(Page& page, const std::string& utf8, std::size_t at, std::size_t end) {
    while (at < end) {
        const std::size_t length = BlankLengthAt(utf8, at);
        // A blank of more than one byte in UTF-8 is a wide one; the one-byte blanks are told apart
        // below.
        if (length > 1)
            page.Put(page.wideBlankHtml);
        else if (utf8[at] == ' ')
            page.Put(page.blankHtml);
        else if (utf8[at] == '\t')
            page.Put(page.tabHtml);
        else  // the bank's other white space bytes are control bytes
            PutControlByte(page, static_cast<unsigned char>(utf8[at]));
        at += length;
    }
}

// A byte of decoded text that goes into the page as it is: not a markup
// character, not a control byte, not the first byte of U+FFFD (0xEF, which
// other characters share and which is looked at closer).
bool IsPlainByte(unsigned char c) {
    // Line feed and tab pass as they are, since the style keeps white space. A carriage return
    // does not and is drawn as a control byte.
    return c >= 0x20 ? c != '&' && c != '<' && c != '>' && c != '"' && c != '\'' && c != 0x7F && c != 0xEF
                     : c == '\n' || c == '\t';
}

// Bank bytes as the page shows them: decoded from code page 932, with every
// byte that is not Shift-JIS and every control byte made visible, and, for
// an item, the blanks at its two edges, which the drill shows as written.
// The markup characters and the control bytes are ASCII, which no other
// character's UTF-8 bytes hold, so the decoded text is walked byte by byte.
void PutBankText(Page& page, const std::string& bytes, EdgeBlanks edges) {
    // Filled by the decoder with the positions, in the original bytes, of those it could not
    // decode. The marks below look the byte up there, as the decoded text no longer has it.
    std::vector<std::size_t> badOffsets;
    const std::string utf8 = DecodeCp932(bytes.data(), bytes.size(), &badOffsets);
    std::size_t begin = 0, end = utf8.size();
    if (edges == SHOW_EDGE_BLANKS) {
        // If the text is nothing but blanks, this loop takes them all and the next one stops at
        // once, so no blank is shown twice.
        for (std::size_t length; begin < end && (length = BlankLengthAt(utf8, begin)) > 0;) begin += length;
        for (std::size_t length; end > begin && (length = BlankLengthBefore(utf8, end)) > 0;) end -= length;
    }
    PutEdgeBlanks(page, utf8, 0, begin);
    std::string& html = page.html;
    // Counts the U+FFFD met so far, so that the first one is paired with the first bad offset, the
    // second with the second, and so on.
    std::size_t nextBad = 0;
    for (std::size_t at = begin; at < end; ++at) {
        // Most of a text needs nothing: it goes into the page as one piece.
        std::size_t plain = at;
        while (plain < end && IsPlainByte(static_cast<unsigned char>(utf8[plain]))) ++plain;
        html.append(utf8, at, plain - at);
        // Must come before utf8[at] is looked at again: the plain run may have reached the
        // trailing blanks, which are written after the loop.
        if (plain == end) break;
        at = plain;
        const unsigned char c = utf8[at];
        // The continue in these cases belongs to the for loop, whose ++at steps over the character
        // just written.
        switch (c) {
        case '&': html += "&amp;"; continue;
        case '<': html += "&lt;"; continue;
        case '>': html += "&gt;"; continue;
        case '"': html += "&quot;"; continue;
        case '\'': html += "&#39;"; continue;
        default: break;
        }
        // 0xEF also begins other characters, such as the full-width forms. For those just this
        // byte is copied, and their later bytes pass as plain in the next round.
        if (c == static_cast<unsigned char>(REPLACEMENT[0]) && utf8.compare(at, REPLACEMENT_BYTES, REPLACEMENT) != 0) {
            html += static_cast<char>(c);
        } else if (c == static_cast<unsigned char>(REPLACEMENT[0])) {
            // Code page 932 has no U+FFFD, so every one is a byte that is not Shift-JIS.
            const std::string byte = nextBad < badOffsets.size() ? " " + Hex(bytes[badOffsets[nextBad]]) : "";
            ++nextBad;
            html += "<mark class=\"bad-byte\" title=\"" + page.badByteTitle + byte + "\">";
            html += REPLACEMENT;
            html += "</mark>";
            // Skips two of the three bytes; the loop's ++at takes the third.
            at += REPLACEMENT_BYTES - 1;
        } else {
            PutControlByte(page, c);
        }
    }
    // Does nothing when the edges are kept, because end is then the size of the text.
    PutEdgeBlanks(page, utf8, end, utf8.size());
}

std::string LineLabel(const Page& page, long line) {
    return page.Text(PAGE_LINE, {{"line", std::to_string(line)}});
}

void PutLineNumber(Page& page, long line) {
    page.Put("<span class=\"line-number\">" + std::to_string(line) + "</span>");
}

void PutFinding(Page& page, const ProofFinding& finding) {
    page.Put(std::string("<li class=\"finding ") + (finding.isError ? "error" : "warning") + "\" data-line=\"" +
             std::to_string(finding.line) + "\"><span class=\"where\">");
    if (finding.line == 0)
        page.PutText(PAGE_WHOLE_FILE);
    else if (finding.column == 0)
        page.PutEscaped(LineLabel(page, finding.line));
    else
        page.PutText(PAGE_LINE_COLUMN,
                     {{"line", std::to_string(finding.line)}, {"column", std::to_string(finding.column)}});
    page.Put("</span><span class=\"kind\">");
    page.PutText(finding.isError ? PAGE_ERROR : PAGE_WARNING);
    page.Put("</span><span class=\"message\">");
    // The message is UTF-8 already, unlike the bank's bytes, so it is escaped without being
    // decoded.
    page.PutEscaped(finding.message);
    page.Put("</span></li>\n");
}

void PutFindings(Page& page, const std::vector<ProofFinding>& findings) {
    // Avoids an empty list element and lets callers pass any list without a check.
    if (findings.empty()) return;
    page.Put("<ul class=\"findings\">\n");
    for (const ProofFinding& finding : findings) PutFinding(page, finding);
    page.Put("</ul>\n");
}

std::string CardId(const ProofCard& card) { return "line-" + std::to_string(card.header.line); }

// A tag's raw bytes and the cards that carry it, in bank order. The pointers refer to the bank's
// own cards.
struct TagEntry {
    std::string bytes;
    std::vector<const ProofCard*> cards;
};

// Lists tags by first appearance; the map serves only to find a tag's position, and its sorted
// order does not show on the page.
std::vector<TagEntry> CollectTags(const ProofBank& bank) {
    std::vector<TagEntry> tags;
    std::map<std::string, std::size_t> byBytes;
    for (const ProofCard& card : bank.cards) {
        for (const std::string& tag : card.tags) {
            auto found = byBytes.emplace(tag, tags.size());
            if (found.second) tags.push_back({tag, {}});
            std::vector<const ProofCard*>& cards = tags[found.first->second].cards;
            // Keeps a card that repeats a tag from being listed twice. All tags of one card are
            // handled together, so its earlier entry can only be the last one.
            if (cards.empty() || cards.back() != &card) cards.push_back(&card);
        }
    }
    return tags;
}

// Cards without a number still get a link, with a text in place of the digits, since the target
// depends on the header line alone.
void PutCardLink(Page& page, const ProofCard& card) {
    page.Put("<a href=\"#" + CardId(card) + "\">");
    page.PutEscaped(card.hasNumber ? QuestionNumber(card.number) : page.Text(PAGE_NO_NUMBER));
    page.Put("</a>");
}

// Writes the header, whose id, top, is the target of the link at the foot of each card.
void PutTop(Page& page) {
    const ProofBank& bank = page.bank;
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
            // Tags are bank bytes, so they need decoding and may show marks for bad bytes.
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
    // Indexed by question number, which is why it has one slot more than there are numbers. Slots
    // left null become the missing entries.
    std::vector<const ProofCard*> drilled(static_cast<std::size_t>(bank.drilledCount) + 1, nullptr);
    for (const ProofCard& card : bank.cards)
        if (card.drilled) drilled[card.drilled->number] = &card;
    // The title joins the page's explanation with the text of the drill's own refusal box. It is
    // still plain text and is escaped where the attribute is written.
    const std::string missingTitle = page.Text(PAGE_NUMBER_MISSING) + u8" 「" + RefusalBox(QUESTION_NOT_FOUND) + u8"」";

    page.Put("<nav class=\"index\">\n<h2>");
    page.PutText(PAGE_INDEX);
    page.Put("</h2>\n<ol>\n");
    for (int32_t number = 1; number <= bank.drilledCount; ++number) {
        const ProofCard* card = drilled[number];
        if (card) {
            // A refused question keeps its link, as its card exists and tells why; just the class,
            // and so the colour, differs.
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

// Joins the picture's definition in PutPictureSet to its use in PutPicture; if they differed, the
// band would stay empty.
std::string PictureId(const EmbeddedFile& picture) { return std::string("picture-") + picture.name; }

// Each picture is carried once, however many questions show it.
void PutPictureSet(Page& page) {
    std::vector<const EmbeddedFile*> used;
    for (const ProofCard& card : page.bank.cards) {
        if (!card.isPicture) continue;
        const EmbeddedFile* picture = FindPictureFile(card.pictureName.c_str());
        // A name without a file is passed over here, and PutPicture says so on the card. The
        // search through the list compares addresses.
        if (picture && std::find(used.begin(), used.end(), picture) == used.end()) used.push_back(picture);
    }
    // Without a picture to carry, the page gets no empty svg element.
    if (used.empty()) return;
    page.Put("<svg class=\"picture-set\" aria-hidden=\"true\"><defs>\n");
    for (const EmbeddedFile* picture : used) {
        // The width is looked up by the file's own name, so each file's name must also be known to
        // FindPicture. The height is one constant for all pictures.
        page.Put("<image id=\"" + PictureId(*picture) + "\" x=\"0\" y=\"0\" width=\"" +
                 std::to_string(FindPicture(picture->name)->width) + "\" height=\"" +
                 std::to_string(PICTURE_HEIGHT) + "\" href=\"data:image/bmp;base64,");
        AppendBase64(picture->bytes, picture->size, &page.html);
        page.Put("\"/>\n");
    }
    page.Put("</defs></svg>\n");
}

// Draws the band by reference to the image that PutPictureSet defines, so a picture used by ten
// questions adds its data to the page once.
void PutPicture(Page& page, const ProofCard& card) {
    const EmbeddedFile* picture = FindPictureFile(card.pictureName.c_str());
    page.Put("<figure class=\"picture\">");
    const std::string width = std::to_string(PICTURE_BAND_WIDTH), height = std::to_string(PICTURE_BAND_HEIGHT);
    std::string band = "<svg class=\"band\" width=\"" + width + "\" height=\"" + height + "\" viewBox=\"0 0 " +
                       width + " " + height + "\"";
    std::string name;
    {
        // A throwaway page collects the decoded name as HTML. Pass is not called on it, so the
        // shared writer gets nothing from it.
        Page scratch(page.bank, page.language, page.write);
        PutBankText(scratch, card.pictureName, KEEP_EDGES);
        name = scratch.html;
    }
    if (picture) {
        page.Put(band + " data-picture=\"" + picture->name + "\"><use href=\"#" + PictureId(*picture) +
                 "\"/></svg>");
        // Say fills in a name that is already HTML, so the result must not be escaped again. The
        // catalogue text around it goes in as HTML too.
        page.Put("<figcaption>" + Say(PAGE_CATALOGS, page.language, PAGE_PICTURE, {{"name", name}}) +
                 "</figcaption>");
    } else {
        page.Put(band + " data-picture=\"\"></svg>");
        page.Put("<figcaption>" + Say(PAGE_CATALOGS, page.language, PAGE_NO_PICTURE, {{"name", name}}) +
                 "</figcaption>");
    }
    page.Put("</figure>\n");
}

// Tells whether the fault lies on an item line, whose bytes the card holds and PutRefusal can
// quote.
bool RefusedAtItemLine(QuestionFault fault) {
    return fault == QUESTION_CORRECT_MISMATCH || fault == QUESTION_INCORRECT_MISMATCH;
}

void PutRefusal(Page& page, const ProofCard& card) {
    const QuestionVerdict& verdict = *card.drilled;
    // 0 stands for a refusal with no line to point at. The message for the end of the file is then
    // used and no raw line is shown.
    const long line = static_cast<long>(verdict.faultLine);
    page.Put("<div class=\"refusal\" data-line=\"" + std::to_string(line) + "\">");
    if (line > 0)
        page.PutText(PAGE_REFUSAL, {{"line", std::to_string(line)}});
    else
        page.PutText(PAGE_REFUSAL_AT_END);
    page.Put(u8" <span class=\"box\">「");
    page.PutEscaped(RefusalBox(verdict.fault));
    page.Put(u8"」</span>");
    if (line > 0 && RefusedAtItemLine(verdict.fault)) {
        page.Put("<span class=\"raw\">");
        PutLineNumber(page, line);
        // The fault tells which line to quote. It is shown unsplit, as its items are not listed
        // when it is the line at fault.
        PutBankText(page, verdict.fault == QUESTION_CORRECT_MISMATCH ? card.correctLine.bytes : card.incorrectLine.bytes,
                    KEEP_EDGES);
        page.Put("</span>");
    }
    page.Put("</div>\n");
}

bool ShowsRefusal(const ProofCard& card) { return !card.drilled->Shown(); }

// Lets PutCard ask after each item line whether that is where the record was refused.
bool ShowsRefusalAt(const ProofCard& card, QuestionFault fault) {
    return ShowsRefusal(card) && card.drilled->fault == fault;
}

// An item line as the drill splits it; a line that the drill never gets
// to, since an earlier one refused the record, only as written.
void PutItemLine(Page& page, const ProofCard& card, const ProofLine& line, bool correct) {
    // Skips a line that the record does not have, numbered 0, and the line at fault, which
    // PutRefusal quotes. Without the second test that line would appear twice on the card.
    if (line.line == 0 || (ShowsRefusal(card) && static_cast<uint64_t>(line.line) == card.drilled->faultLine)) return;
    const std::vector<ShownItem>& items = card.drilled->items;
    const bool hasItems =
        std::any_of(items.begin(), items.end(), [&](const ShownItem& item) { return item.correct == correct; });
    page.Put("<div class=\"record-line item-line\">");
    PutLineNumber(page, line.line);
    // No item of this side in the verdict: the line's bytes are shown unsplit, and a title
    // explains the grey text.
    if (!hasItems) {
        page.Put("<span class=\"unread-line\" title=\"" + page.Text(PAGE_UNREAD_LINE) + "\">");
        PutBankText(page, line.bytes, KEEP_EDGES);
        page.Put("</span></div>\n");
        return;
    }
    page.Put(std::string("<ol class=\"items ") + (correct ? "correct" : "incorrect") + "\">");
    for (const ShownItem& item : items) {
        if (item.correct != correct) continue;
        page.Put(page.itemStart[correct]);
        // Blanks at an item's edges are easily overlooked, so they are marked here, unlike in the
        // other bank texts.
        PutBankText(page, item.bytes, SHOW_EDGE_BLANKS);
        page.Put("</span></li>");
    }
    page.Put("</ol></div>\n");
}

// The question area as the drill shows it.
void PutQuestionText(Page& page, const ProofCard& card) {
    const QuestionVerdict& question = *card.drilled;
    if (!question.textShown) return;
    page.Put("<div class=\"record-line\">");
    PutLineNumber(page, static_cast<long>(question.textLine));
    page.Put("<p class=\"question-text\">");
    std::string text = question.shownText;
    // The text line's own line end shows nothing; a text that the end of
    // the file cuts off has none, and the line feed after the number stays.
    if (question.textLine != 0 && !text.empty() && text.back() == '\n') text.pop_back();
    // Measured on shownText, not on the shortened copy, so that the line feed counts as it does in
    // the drill.
    const BoxFit fit = FitQuestionBox(question.shownText);
    PutBankText(page, text.substr(0, fit.hiddenFrom), KEEP_EDGES);
    if (!fit.Fits()) {
        // What the box hides stays on the card, struck through, behind a
        // mark that the style draws: the text of the card is the drill's.
        page.Put("<span class=\"hidden-by-box\" title=\"" + page.Text(PAGE_BOX_CUT) + "\">");
        // hiddenFrom may point past the copy, which has lost its line feed: with 40 bytes in
        // shownText and 39 in text, an offset of 40 becomes 39. Without the min, substr would
        // throw.
        PutBankText(page, text.substr(std::min(fit.hiddenFrom, text.size())), KEEP_EDGES);
        page.Put("</span>");
    }
    page.Put("</p></div>\n");
}

// Follows the order of the record in the bank and puts a refusal at the point where the drill
// stops. The header is shown raw in all cases. Verdict and items come from card.drilled, which
// must be set, while notes and tags come from the card itself.
void PutCard(Page& page, const ProofCard& card) {
    std::string classes = "card";
    if (ShowsRefusal(card)) classes += " refused";
    if (card.isPicture) classes += " picture-question";
    page.Put("<article class=\"" + classes + "\" id=\"" + CardId(card) + "\" data-line=\"" +
             std::to_string(card.header.line) + "\"");
    // Left out for a card without a number, so that no false one appears.
    if (card.hasNumber) page.Put(" data-number=\"" + std::to_string(card.number) + "\"");
    page.Put(">\n<div class=\"record-line\">");
    PutLineNumber(page, card.header.line);
    page.Put("<code class=\"header-line\">");
    PutBankText(page, card.header.bytes, KEEP_EDGES);
    page.Put("</code></div>\n");
    const bool refusedBeforeText = !card.readsBody;
    // A record whose body is not read gets its refusal directly below the header, before the lines
    // that were not reached.
    if (refusedBeforeText && ShowsRefusal(card)) PutRefusal(page, card);
    PutQuestionText(page, card);
    PutItemLine(page, card, card.correctLine, true);
    if (ShowsRefusalAt(card, QUESTION_CORRECT_MISMATCH)) PutRefusal(page, card);
    PutItemLine(page, card, card.incorrectLine, false);
    if (ShowsRefusalAt(card, QUESTION_INCORRECT_MISMATCH)) PutRefusal(page, card);
    // Without a readable body the picture is left out, even if the header asks for one.
    if (card.isPicture && !refusedBeforeText) PutPicture(page, card);
    if (!card.notes.empty()) {
        page.Put("<section class=\"notes\"><h3>");
        // Without a record whose counts fit, the lines after the header are
        // no explanation: they are what the drill never gets to.
        page.PutText(refusedBeforeText ? PAGE_NOT_A_RECORD : PAGE_NOTES);
        page.Put("</h3>\n");
        for (const ProofLine& note : card.notes) {
            page.Put("<div class=\"record-line\">");
            PutLineNumber(page, note.line);
            page.Put("<p class=\"note\">");
            PutBankText(page, note.bytes, KEEP_EDGES);
            page.Put("</p></div>\n");
        }
        if (card.notesLeftOut > 0) {
            page.Put("<p class=\"notes-left-out\">");
            page.PutText(PAGE_NOTES_LEFT_OUT, {{"count", std::to_string(card.notesLeftOut)},
                                              {"line", std::to_string(card.notes.back().line + card.notesLeftOut)}});
            page.Put("</p>\n");
        }
        page.Put("</section>\n");
    }
    if (!card.tags.empty()) {
        page.Put("<ul class=\"card-tags\" title=\"" + page.Text(PAGE_CARD_TAGS) + "\">");
        for (const std::string& tag : card.tags) {
            page.Put("<li>");
            PutBankText(page, tag, KEEP_EDGES);
            page.Put("</li>");
        }
        page.Put("</ul>\n");
    }
    PutFindings(page, card.findings);
    page.Put(u8"<p class=\"tick\" title=\"" + page.Text(PAGE_TICK) + u8"\">□</p>\n");
    page.Put("<a class=\"back-to-top\" href=\"#top\">");
    page.PutText(PAGE_BACK_TO_TOP);
    page.Put("</a>\n</article>\n");
}

}  // namespace

// Needs exactly the first ProofPageStartLength() and the last ProofPageEndLength() bytes of a
// file, and accepts the head of either language. A page cut short fails the test at its end.
bool IsProofPage(const std::string& start, const std::string& end) {
    return (start == PageHead(TOOL_JAPANESE) || start == PageHead(TOOL_ENGLISH)) && end == PAGE_END;
}

// One length serves both languages, since the two heads differ just in a two-letter code.
std::size_t ProofPageStartLength() { return PageHead(TOOL_JAPANESE).size(); }

// Without the terminating null, which is not part of the page.
std::size_t ProofPageEndLength() { return sizeof PAGE_END - 1; }

// Returns false if a piece could not be written. The page is still rendered to its end, but the
// writer is not called after the failure.
bool WriteProofPage(const ProofBank& bank, ToolLanguage language, const PageWriter& write) {
    Page page(bank, language, write);
    // Room for a nearly full piece and another card of up to the same size, so that the buffer
    // seldom has to grow.
    page.html.reserve(2 * PAGE_PIECE_BYTES);
    page.Put(PageHead(language));
    // The page stands alone: nothing may be fetched, whatever a bank holds.
    page.Put("<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
             "img-src data:; style-src 'unsafe-inline'\">\n"
             "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>");
    page.PutText(PAGE_TITLE, {{"bank", BankName(page)}});
    page.Put("</title>\n<style>");
    page.Put(STYLE_BEFORE_BAND);
    page.Put(BandStyle());
    page.Put(STYLE_AFTER_BAND);
    page.Put("</style>\n</head>\n<body>\n");
    PutTop(page);
    PutIndex(page);
    PutPictureSet(page);
    page.Put("<main>\n");
    for (const ProofCard& card : bank.cards) {
        PutCard(page, card);
        // The first chance for a piece to go out comes after the first card, so the head, index
        // and pictures are held together with it.
        page.Pass(false);
    }
    if (bank.unreachedRecords > 0) {
        page.Put("<p class=\"unreached\" data-count=\"" + std::to_string(bank.unreachedRecords) + "\">");
        page.PutText(PAGE_UNREACHED_RECORDS, {{"count", std::to_string(bank.unreachedRecords)}});
        page.Put("</p>\n");
    }
    page.Put(PAGE_END);
    // Hands over the rest, which at least holds PAGE_END, and so brings written up to date before
    // it is returned.
    page.Pass(true);
    return page.written;
}

// Returns the whole page as one string, using the same path as a page that is written out in
// pieces.
std::string RenderProofPage(const ProofBank& bank, ToolLanguage language) {
    std::string whole;
    WriteProofPage(bank, language, [&whole](const std::string& piece) {
        whole += piece;
        // Collecting in memory reports success each time, so the result of WriteProofPage needs no
        // check.
        return true;
    });
    return whole;
}

}  // namespace proof

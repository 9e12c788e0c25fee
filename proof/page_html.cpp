#include "proof/page_html.h"

#include <cstdio>

#include "cli/bank_text.h"
#include "cli/page_tool.h"
#include "cli/text_blanks.h"
#include "text/cp932.h"
#include "text/unicode.h"

namespace proof {

using namespace cli;
using namespace text;

namespace {

const char REPLACEMENT[] = u8"\uFFFD";
const std::size_t REPLACEMENT_BYTES = sizeof REPLACEMENT - 1;

// Shown as the Control Pictures block draws them: ␀ for 0x00, ␍ for 0x0D.
void PutControlByte(Page& page, unsigned char c) {
    page.html += "<span class=\"control\" title=\"" + page.controlByteTitle + " " + ByteName(c) + "\">";
    AppendUtf8(c == 0x7F ? 0x2421 : 0x2400 + c, &page.html);
    page.html += "</span>";
}

void PutEdgeBlanks(Page& page, const std::string& utf8, std::size_t at, std::size_t end) {
    while (at < end) {
        const std::size_t length = BlankLengthAt(utf8, at);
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
    return c >= 0x20 ? !HtmlReference(c) && c != 0x7F && c != 0xEF : c == '\n' || c == '\t';
}

std::string LineLabel(const Page& page, long line) {
    return page.Text(PAGE_LINE, {{"line", std::to_string(line)}});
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
    page.PutEscaped(finding.message);
    page.Put("</span></li>\n");
}

}  // namespace

Page::Page(const ProofBank& bank, ToolLanguage language, const PageWriter& write)
    : bank(bank), language(language), write(write) {
    blankHtml = "<span class=\"edge-blank\" title=\"" + Text(PAGE_BLANK) + u8"\">\u2423</span>";
    tabHtml = "<span class=\"edge-blank\" title=\"" + Text(PAGE_TAB) + u8"\">\u21E5</span>";
    wideBlankHtml = "<span class=\"edge-blank wide\" title=\"" + Text(PAGE_WIDE_BLANK) + u8"\">\u2423</span>";
    badByteTitle = Text(PAGE_BAD_BYTE);
    controlByteTitle = Text(PAGE_CONTROL_BYTE);
    for (int correct = 0; correct < 2; ++correct)
        itemStart[correct] = std::string("<li class=\"item ") + (correct ? "correct" : "incorrect") +
                             "\"><span class=\"mark\" title=\"" + Text(correct ? PAGE_CORRECT : PAGE_INCORRECT) +
                             "\">" + (correct ? u8"○" : u8"×") + "</span><span class=\"item-text\">";
}

std::string BankName(const Page& page) {
    return page.bank.fromStandardInput ? page.Text(PAGE_STANDARD_INPUT) : page.bank.name;
}

std::string QuestionNumber(int32_t number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", static_cast<int>(number));
    return digits;
}

// The markup characters and the control bytes are ASCII, which no other
// character's UTF-8 bytes hold, so the decoded text is walked byte by byte.
void PutBankText(Page& page, const std::string& bytes, EdgeBlanks edges) {
    std::vector<std::size_t> badOffsets;
    const std::string utf8 = DecodeCp932(bytes.data(), bytes.size(), &badOffsets);
    std::size_t begin = 0, end = utf8.size();
    if (edges == SHOW_EDGE_BLANKS) {
        for (std::size_t length; begin < end && (length = BlankLengthAt(utf8, begin)) > 0;) begin += length;
        for (std::size_t length; end > begin && (length = BlankLengthBefore(utf8, end)) > 0;) end -= length;
    }
    PutEdgeBlanks(page, utf8, 0, begin);
    std::string& html = page.html;
    std::size_t nextBad = 0;
    for (std::size_t at = begin; at < end; ++at) {
        // Most of a text needs nothing: it goes into the page as one piece.
        std::size_t plain = at;
        while (plain < end && IsPlainByte(static_cast<unsigned char>(utf8[plain]))) ++plain;
        html.append(utf8, at, plain - at);
        if (plain == end) break;
        at = plain;
        const unsigned char c = utf8[at];
        if (const char* reference = HtmlReference(c)) {
            html += reference;
            continue;
        }
        if (c == static_cast<unsigned char>(REPLACEMENT[0]) && utf8.compare(at, REPLACEMENT_BYTES, REPLACEMENT) != 0) {
            html += static_cast<char>(c);
        } else if (c == static_cast<unsigned char>(REPLACEMENT[0])) {
            // Code page 932 has no U+FFFD, so every one is a byte that is not Shift-JIS.
            const std::string byte = nextBad < badOffsets.size() ? " " + ByteName(bytes[badOffsets[nextBad]]) : "";
            ++nextBad;
            html += "<mark class=\"bad-byte\" title=\"" + page.badByteTitle + byte + "\">";
            html += REPLACEMENT;
            html += "</mark>";
            at += REPLACEMENT_BYTES - 1;
        } else {
            PutControlByte(page, c);
        }
    }
    PutEdgeBlanks(page, utf8, end, utf8.size());
}

void PutLineNumber(Page& page, long line) {
    page.Put("<span class=\"line-number\">" + std::to_string(line) + "</span>");
}

void PutFindings(Page& page, const std::vector<ProofFinding>& findings) {
    if (findings.empty()) return;
    page.Put("<ul class=\"findings\">\n");
    for (const ProofFinding& finding : findings) PutFinding(page, finding);
    page.Put("</ul>\n");
}

std::string CardId(const ProofCard& card) { return cli::ProofCardAnchor(static_cast<uint64_t>(card.header.line)); }

void PutCardLink(Page& page, const ProofCard& card) {
    page.Put("<a href=\"#" + CardId(card) + "\">");
    page.PutEscaped(card.hasNumber ? QuestionNumber(card.number) : page.Text(PAGE_NO_NUMBER));
    page.Put("</a>");
}

}  // namespace proof

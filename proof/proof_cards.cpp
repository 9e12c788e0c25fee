// A card of the proof page: a question as the drill shows it, line by line
// with the bank's line numbers, where the drill refuses it, its picture, its
// notes and tags and the findings about it; and the pictures the cards show.
#include <algorithm>

#include "assets/picture_files.h"
#include "bank/question_box.h"
#include "picture/picture_set.h"
#include "proof/page_html.h"
#include "stats/figure_texts.h"
#include "text/base64.h"

namespace proof {

using namespace assets;
using namespace bank;
using namespace cli;
using namespace text;

namespace {

// PutPictureSet gives an image this id and PutPicture's use element refers to it, so both must
// build it here.
std::string PictureId(const EmbeddedFile& picture) { return std::string("picture-") + picture.name; }

void PutPicture(Page& page, const ProofCard& card) {
    const std::string& pictureName = card.drilled->pictureName;
    const EmbeddedFile* picture = FindPictureFile(pictureName.c_str());
    page.Put("<figure class=\"picture\">");
    const std::string width = std::to_string(PICTURE_BAND_WIDTH), height = std::to_string(PICTURE_BAND_HEIGHT);
    // The tag is left open, so that each branch below can add its own data-picture attribute
    // before closing it.
    std::string band = "<svg class=\"band\" width=\"" + width + "\" height=\"" + height + "\" viewBox=\"0 0 " +
                       width + " " + height + "\"";
    std::string name;
    {
        // PutBankText can write only into a Page, so a second one serves as a buffer. It shares
        // the writer but Pass is not called on it, so nothing of it is sent out.
        Page scratch(page.bank, page.language, page.write);
        PutBankText(scratch, pictureName, KEEP_EDGES);
        name = scratch.html;
    }
    if (picture) {
        page.Put(band + " data-picture=\"" + picture->name + "\"><use href=\"#" + PictureId(*picture) +
                 "\"/></svg>");
        // The name is already HTML, perhaps with marks for bad bytes, so the caption goes in
        // through Put. PutText would escape that markup a second time and show it as text.
        page.Put("<figcaption>" + Say(PAGE_CATALOGS, page.language, PAGE_PICTURE, {{"name", name}}) +
                 "</figcaption>");
    } else {
        page.Put(band + " data-picture=\"\"></svg>");
        page.Put("<figcaption>" + Say(PAGE_CATALOGS, page.language, PAGE_NO_PICTURE, {{"name", name}}) +
                 "</figcaption>");
    }
    page.Put("</figure>\n");
}

// With these two faults the refused line is an item line. PutItemLine leaves that line out, and
// PutRefusal shows it raw inside the refusal instead.
bool RefusedAtItemLine(QuestionFault fault) {
    return fault == QUESTION_CORRECT_MISMATCH || fault == QUESTION_INCORRECT_MISMATCH;
}

void PutRefusal(Page& page, const ProofCard& card) {
    const QuestionVerdict& verdict = *card.drilled;
    // A fault line of 0 stands for a refusal with no line to name. It selects the text for the end
    // of the file and rules out the raw line below.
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
        PutBankText(page, verdict.fault == QUESTION_CORRECT_MISMATCH ? card.correctLine.bytes : card.incorrectLine.bytes,
                    KEEP_EDGES);
        page.Put("</span>");
    }
    page.Put("</div>\n");
}

bool ShowsRefusal(const ProofCard& card) { return !card.drilled->Shown(); }

bool ShowsRefusalAt(const ProofCard& card, QuestionFault fault) {
    return ShowsRefusal(card) && card.drilled->fault == fault;
}

// An item line as the drill splits it; a line that the drill never gets
// to, since an earlier one refused the record, only as written.
void PutItemLine(Page& page, const ProofCard& card, const ProofLine& line, bool correct) {
    if (line.line == 0 || (ShowsRefusal(card) && static_cast<uint64_t>(line.line) == card.drilled->faultLine)) return;
    const std::vector<ShownItem>& items = card.drilled->items;
    // The verdict keeps correct and incorrect items in one list. When none has the wanted side,
    // the line is shown raw, with a title that explains why it is not split.
    const bool hasItems =
        std::any_of(items.begin(), items.end(), [&](const ShownItem& item) { return item.correct == correct; });
    page.Put("<div class=\"record-line item-line\">");
    PutLineNumber(page, line.line);
    if (!hasItems) {
        page.Put("<span class=\"unread-line\" title=\"" + page.Text(PAGE_UNREAD_LINE) + "\">");
        PutBankText(page, line.bytes, KEEP_EDGES);
        page.Put("</span></div>\n");
        return;
    }
    page.Put(std::string("<ol class=\"items ") + (correct ? "correct" : "incorrect") + "\">");
    for (const ShownItem& item : items) {
        if (item.correct != correct) continue;
        // The bool is the index: 0 for incorrect, 1 for correct. The piece leaves its list item
        // and its text span open, and they are closed after the item's bytes.
        page.Put(page.itemStart[correct]);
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
    // The fit is measured on the text with its line feed, while the card prints the copy without
    // it, so hiddenFrom can lie one past the end of the copy.
    const BoxFit fit = FitQuestionBox(question.shownText);
    PutBankText(page, text.substr(0, fit.hiddenFrom), KEEP_EDGES);
    if (!fit.Fits()) {
        // What the box hides stays on the card, struck through, behind a
        // mark that the style draws: the text of the card is the drill's.
        page.Put("<span class=\"hidden-by-box\" title=\"" + page.Text(PAGE_BOX_CUT) + "\">");
        // substr throws when it starts beyond the end, hence the min. For "ab" and a line feed,
        // hiddenFrom may be 3 while text holds 2 bytes; the start then becomes 2 and the piece is
        // empty. The call above needs no such care, since substr cuts an excessive count itself.
        PutBankText(page, text.substr(std::min(fit.hiddenFrom, text.size())), KEEP_EDGES);
        page.Put("</span>");
    }
    page.Put("</p></div>\n");
}

}  // namespace

// Each picture is carried once, however many questions show it.
void PutPictureSet(Page& page) {
    std::vector<const EmbeddedFile*> used;
    for (const ProofCard& card : page.bank.cards) {
        if (!card.isPicture) continue;
        const EmbeddedFile* picture = FindPictureFile(card.drilled->pictureName.c_str());
        // Pictures are compared by address, which relies on the lookup giving the same pointer for
        // the same picture. The list keeps the order in which the cards first use them.
        if (picture && std::find(used.begin(), used.end(), picture) == used.end()) used.push_back(picture);
    }
    if (used.empty()) return;
    page.Put("<svg class=\"picture-set\" aria-hidden=\"true\"><defs>\n");
    for (const EmbeddedFile* picture : used) {
        page.Put("<image id=\"" + PictureId(*picture) + "\" x=\"0\" y=\"0\" width=\"" +
                 std::to_string(FindPicture(picture->name)->width) + "\" height=\"" +
                 std::to_string(PICTURE_HEIGHT) + "\" href=\"data:image/bmp;base64,");
        // The encoded file is appended straight to the page's buffer, inside the href attribute
        // that the line above opens and the next one closes.
        AppendBase64(picture->bytes, picture->size, &page.html);
        page.Put("\"/>\n");
    }
    page.Put("</defs></svg>\n");
}

namespace {

// What the class's records say of the question, where its author reads it:
// its figures, its flags with their reasons, and each item's choices.
void PutClassFigures(Page& page, const stats::QuestionFigures& figures) {
    // Figure labels come from the catalogue of the stats module, not from PAGE_CATALOGS, so
    // Page::Text cannot fetch them.
    const auto say = [&page](int id) { return cli::Say(stats::FIGURE_CATALOGS, page.language, id); };
    page.Put("<section class=\"class-figures\"><h3>");
    page.PutEscaped(say(stats::FIGURE_CLASS_FIGURES));
    page.Put("</h3>\n<ul class=\"figures\">");
    // Values are turned into text here, counts by to_string and the other figures by FigureValue
    // in the page's language, so that one loop can write all the rows.
    const struct {
        int name;
        std::string value;
    } rows[] = {
        {stats::FIGURE_LEARNERS, std::to_string(figures.learners)},
        {stats::FIGURE_ATTEMPTS, std::to_string(figures.attempts)},
        {stats::FIGURE_FACILITY, stats::FigureValue(figures.facility, page.language)},
        {stats::FIGURE_CORRELATION, stats::FigureValue(figures.itemRestCorrelation, page.language)},
        {stats::FIGURE_UPPER_LOWER, stats::FigureValue(figures.upperLowerIndex, page.language)},
    };
    for (const auto& row : rows) {
        page.Put("<li>");
        page.PutEscaped(say(row.name));
        page.Put(" <b>");
        page.PutEscaped(row.value);
        page.Put("</b></li>");
    }
    page.Put("</ul>\n<table class=\"choices\"><tr><th></th><th>");
    page.PutEscaped(say(stats::FIGURE_BY_ALL));
    page.Put("</th><th>");
    page.PutEscaped(say(stats::FIGURE_BY_UPPER));
    page.Put("</th><th>");
    page.PutEscaped(say(stats::FIGURE_BY_LOWER));
    page.Put("</th></tr>\n");
    for (std::size_t i = 0; i < figures.items.size(); ++i) {
        const stats::ItemChoices& choices = figures.items[i];
        // Items are numbered from 1 in the order of figures.items: the entry at index 0 is row 1.
        page.Put("<tr><th>" + std::to_string(i + 1) + "</th><td>" + std::to_string(choices.byAll) + "</td><td>" +
                 std::to_string(choices.byUpper) + "</td><td>" + std::to_string(choices.byLower) + "</td></tr>\n");
    }
    page.Put("</table>\n");
    if (!figures.flags.empty()) {
        page.Put("<ul class=\"class-flags\">\n");
        for (const stats::QuestionFlag& flag : figures.flags) {
            // The kind is written as its bare number, so the attribute stays the same in both
            // languages while the reason below is translated.
            page.Put("<li data-flag=\"" + std::to_string(flag.kind) + "\">");
            page.PutEscaped(stats::FlagReason(flag, figures, page.language));
            page.Put("</li>\n");
        }
        page.Put("</ul>\n");
    }
    page.Put("</section>\n");
}

}  // namespace

// Writes the parts in the order in which the drill meets them, so that a refusal stands where
// reading stops: after the header, or in place of the item line at fault. Picture, notes, tags,
// figures and findings follow. The card must have its verdict in drilled, which is read
// throughout.
void PutCard(Page& page, const ProofCard& card) {
    std::string classes = "card";
    if (ShowsRefusal(card)) classes += " refused";
    if (card.isPicture) classes += " picture-question";
    page.Put("<article class=\"" + classes + "\" id=\"" + CardId(card) + "\" data-line=\"" +
             std::to_string(card.header.line) + "\"");
    if (card.hasNumber) page.Put(" data-number=\"" + std::to_string(card.number) + "\"");
    page.Put(">\n<div class=\"record-line\">");
    PutLineNumber(page, card.header.line);
    page.Put("<code class=\"header-line\">");
    PutBankText(page, card.header.bytes, KEEP_EDGES);
    page.Put("</code></div>\n");
    // When the body was not read, a refusal comes right after the header, the picture is left out,
    // and the notes get a different heading.
    const bool refusedBeforeText = !card.readsBody;
    if (refusedBeforeText && ShowsRefusal(card)) PutRefusal(page, card);
    PutQuestionText(page, card);
    PutItemLine(page, card, card.correctLine, true);
    // PutItemLine has just left this line out if it is the one at fault, so the refusal takes its
    // place, before the incorrect items.
    if (ShowsRefusalAt(card, QUESTION_CORRECT_MISMATCH)) PutRefusal(page, card);
    PutItemLine(page, card, card.incorrectLine, false);
    if (ShowsRefusalAt(card, QUESTION_INCORRECT_MISMATCH)) PutRefusal(page, card);
    if (card.isPicture && !refusedBeforeText) PutPicture(page, card);
    const QuestionVerdict& question = *card.drilled;
    if (!question.notes.empty()) {
        page.Put("<section class=\"notes\"><h3>");
        // Without a record whose counts fit, the lines after the header are
        // no explanation: they are what the drill never gets to.
        page.PutText(refusedBeforeText ? PAGE_NOT_A_RECORD : PAGE_NOTES);
        page.Put("</h3>\n");
        for (std::size_t k = 0; k < question.notes.size(); ++k) {
            page.Put("<div class=\"record-line\">");
            PutLineNumber(page, static_cast<long>(question.notesLine + k));
            page.Put("<p class=\"note\">");
            PutBankText(page, question.notes[k], KEEP_EDGES);
            page.Put("</p></div>\n");
        }
        if (question.notesLeftOut > 0) {
            const uint64_t lastLine = question.notesLine + question.notes.size() - 1 + question.notesLeftOut;
            page.Put("<p class=\"notes-left-out\">");
            page.PutText(PAGE_NOTES_LEFT_OUT,
                         {{"count", std::to_string(question.notesLeftOut)}, {"line", std::to_string(lastLine)}});
            page.Put("</p>\n");
        }
        page.Put("</section>\n");
    }
    if (!question.tags.empty()) {
        page.Put("<ul class=\"card-tags\" title=\"" + page.Text(PAGE_CARD_TAGS) + "\">");
        for (const std::string& tag : question.tags) {
            page.Put("<li>");
            PutBankText(page, tag, KEEP_EDGES);
            page.Put("</li>");
        }
        page.Put("</ul>\n");
    }
    // Null figures mean that the card gets no section for the class at all.
    if (card.figures) PutClassFigures(page, *card.figures);
    PutFindings(page, card.findings);
    page.Put(u8"<p class=\"tick\" title=\"" + page.Text(PAGE_TICK) + u8"\">□</p>\n");
    page.Put("<a class=\"back-to-top\" href=\"#top\">");
    page.PutText(PAGE_BACK_TO_TOP);
    page.Put("</a>\n</article>\n");
}

}  // namespace proof

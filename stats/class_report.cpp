/*
 * Turns a finished ClassReport into two outputs: an HTML page and a CSV table with one row a
 * question. The page is built by a Report object, whose Put methods append to one string in page
 * order, so the order of the calls is the order of the page. Questions and fields are matched to
 * their figures by index alone: report.questions[q] goes with figures.questions[q], and both lists
 * must keep the same order and length. Each output also has a mark, a fixed beginning (and for the
 * page an end), built by the same code that writes it, so that written and recognised forms agree.
 */
#include "stats/class_report.h"

#include <algorithm>
#include <cstdio>

#include "cli/page_tool.h"
#include "cli/spreadsheet_csv.h"
#include "stats/figure_texts.h"
#include "stats/report_style.h"
#include "text/html_escape.h"

namespace stats {

using namespace cli;

namespace {

// Every report begins with its head, the same on every report but for its
// language, and ends with REPORT_END.
std::string ReportHead(ToolLanguage language) {
    // Changing a byte here changes the mark: IsClassReport compares the whole head, so pages
    // written with another head are no longer recognised.
    return std::string("<!DOCTYPE html>\n<!-- morivane-stats: what a class's answers say about a question bank -->\n"
                       "<html lang=\"") +
           (language == TOOL_JAPANESE ? "ja" : "en") +
           "\">\n<head>\n<meta charset=\"utf-8\">\n<meta name=\"generator\" content=\"morivane-stats\">\n";
}
const char REPORT_END[] = "</main>\n</body>\n</html>\n";

// The charts' drawing sizes, in the SVG's own units; the page scales them
// to its width.
const int SCATTER_WIDTH = 640, SCATTER_HEIGHT = 400, SCATTER_MARGIN = 44;
// A row of a bar chart is 480 units wide: 60 for the label, 300 for a full bar, and three times
// COUNT_WIDTH, 120, for the words after it.
const int BAR_WIDTH = 300, BAR_HEIGHT = 14, LABEL_WIDTH = 60, COUNT_WIDTH = 40;

// Made for one page: it keeps only a reference to the ClassReport, which must outlive it, and
// html_ is not cleared, so a second call of Html would append a second page to the first.
class Report {
public:
    Report(const ClassReport& report, ToolLanguage language) : report_(report), language_(language) {}

    // The head must be put first and REPORT_END last, with nothing outside them, or IsClassReport
    // would not know the page again. REPORT_END also closes the main element opened here after the
    // header.
    std::string Html() {
        Put(ReportHead(language_));
        // The page stands alone: nothing may be fetched, and it runs no script.
        Put("<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
            "img-src data:; style-src 'unsafe-inline'\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>");
        PutText(REPORT_TITLE, {{"bank", report_.bankName}});
        Put("</title>\n<style>");
        // The style goes in raw, as a style element does not decode character references. Its size
        // is passed along, so the bytes need no closing zero.
        Put(std::string(reinterpret_cast<const char*>(REPORT_STYLE.bytes), REPORT_STYLE.size));
        Put("</style>\n</head>\n<body>\n<header id=\"top\">\n<h1>");
        PutText(REPORT_TITLE, {{"bank", report_.bankName}});
        Put("</h1>\n<p class=\"summary\">");
        PutText(REPORT_SUMMARY, {{"learners", std::to_string(report_.figures.learners.size())},
                                 {"questions", std::to_string(report_.questions.size())},
                                 {"attempts", std::to_string(TotalAttempts())}});
        Put("</p>\n");
        PutFiles();
        Put("</header>\n<main>\n");
        PutScatter();
        PutFields();
        PutLearners();
        PutQuestions();
        Put(REPORT_END);
        return html_;
    }

private:
    // Returns plain text, not yet escaped: it has to reach the page through PutEscaped, as PutText
    // and PutBar do.
    std::string Text(int id, std::initializer_list<MessageArgument> arguments = {}) const {
        return Say(FIGURE_CATALOGS, language_, id, arguments);
    }
    // Appends as is, so it is for markup and for numbers made here. Names, question texts and
    // messages go through PutEscaped or PutText.
    void Put(const std::string& text) { html_ += text; }
    void PutEscaped(const std::string& utf8) { text::AppendHtmlEscaped(utf8, &html_); }
    // The arguments are filled in before the escaping, so a bank named a<b is shown with its sign
    // and does not open a tag.
    void PutText(int id, std::initializer_list<MessageArgument> arguments = {}) { PutEscaped(Text(id, arguments)); }

    // Adds up the attempts in the questions' figures, not those in the files' entries, which also
    // list files left out.
    uint64_t TotalAttempts() const {
        uint64_t attempts = 0;
        for (const QuestionFigures& question : report_.figures.questions) attempts += question.attempts;
        return attempts;
    }

    // Which files the page was made from, and what became of each: the
    // records hold only what the learners put in them, and the teacher sees
    // exactly what was read.
    void PutFiles() {
        Put("<p class=\"privacy\">");
        PutText(REPORT_PRIVACY);
        Put("</p>\n<h2>");
        PutText(REPORT_FILES_READ);
        Put("</h2>\n<ul class=\"files\">\n");
        for (const RecordFile& file : report_.files) {
            // The verdict is written as its enum value, 0 for FILE_COUNTED up to 5 for FILE_EMPTY,
            // so reordering the enum changes what the page says to whatever reads data-verdict. An
            // empty record gets the left-out class too.
            Put(std::string("<li class=\"file") + (file.verdict == FILE_COUNTED ? "" : " left-out") +
                "\" data-verdict=\"" + std::to_string(file.verdict) + "\"><span class=\"name\">");
            PutEscaped(file.name);
            Put("</span>: ");
            // The whole list goes along because a verdict may name another file by its index in
            // it.
            PutEscaped(SayFileVerdict(file, report_.files, language_));
            // The verdict's text has already taken the unmatched questions off: a file with 12
            // questions, 2 of them unmatched, reads as 10 answered, and this note accounts for the
            // other 2.
            if (file.verdict == FILE_COUNTED && file.unmatched > 0) {
                Put(" <span class=\"edited\">(");
                PutText(REPORT_FILE_EDITED, {{"count", std::to_string(file.unmatched)}});
                Put(")</span>");
            }
            Put("</li>\n");
        }
        Put("</ul>\n");
        if (report_.passedOver.empty()) return;
        Put("<p>");
        PutText(REPORT_PASSED_OVER);
        Put("</p>\n<ul class=\"passed-over\">\n");
        for (const std::string& name : report_.passedOver) {
            Put("<li class=\"name\">");
            PutEscaped(name);
            Put("</li>\n");
        }
        Put("</ul>\n");
    }

    // Both the scatter's links and the articles' ids are made here, so they cannot drift apart.
    // Question 7 gives q-7; two questions with the same number would share an anchor.
    std::string QuestionAnchor(const ReportQuestion& question) const {
        return "q-" + std::to_string(question.number);
    }

    // One decimal is enough for the drawing's units. SVG wants a point as the decimal mark, which
    // %.1f writes as long as the program's numeric locale does. The axis labels use it as well, so
    // a tick of 0.5 reads 0.5 and one of -1 reads -1.0.
    static std::string Number(double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", value);
        return text;
    }

    // Facility across from 0 to 1, discrimination up from -1 to 1.
    void PutScatter() {
        Put("<section class=\"scatter-section\">\n<h2>");
        PutText(REPORT_SCATTER);
        Put("</h2>\n<p class=\"legend\">");
        PutText(REPORT_SCATTER_NOTE);
        Put("</p>\n");
        // The frame runs from 44 to 624 across and from 12 to 356 down, which leaves room at the
        // left and below for the tick labels and axis names.
        const double left = SCATTER_MARGIN, right = SCATTER_WIDTH - 16, top = 12, bottom = SCATTER_HEIGHT - SCATTER_MARGIN;
        const auto x = [&](double facility) { return left + facility * (right - left); };
        // SVG counts y downwards, so the value is taken off the bottom: r of -1 lands at 356, 0 at
        // 184 and 1 at 12.
        const auto y = [&](double r) { return bottom - (r + 1) / 2 * (bottom - top); };
        Put("<svg class=\"chart scatter\" viewBox=\"0 0 " + std::to_string(SCATTER_WIDTH) + " " +
            std::to_string(SCATTER_HEIGHT) + "\" role=\"img\" aria-label=\"");
        PutText(REPORT_SCATTER);
        Put("\">\n");
        Put("<rect class=\"axis\" x=\"" + Number(left) + "\" y=\"" + Number(top) + "\" width=\"" + Number(right - left) +
            "\" height=\"" + Number(bottom - top) + "\" fill=\"none\"/>\n");
        // The guides are drawn from the named limits themselves, so a changed limit moves its line
        // with it.
        for (double facility : {TOO_HARD_BELOW, TOO_EASY_ABOVE})
            Put("<line class=\"guide\" x1=\"" + Number(x(facility)) + "\" x2=\"" + Number(x(facility)) + "\" y1=\"" +
                Number(top) + "\" y2=\"" + Number(bottom) + "\"/>\n");
        for (double r : {0.0, LOW_DISCRIMINATION_BELOW})
            Put("<line class=\"guide\" x1=\"" + Number(left) + "\" x2=\"" + Number(right) + "\" y1=\"" + Number(y(r)) +
                "\" y2=\"" + Number(y(r)) + "\"/>\n");
        for (double tick : {0.0, 0.5, 1.0})
            Put("<text x=\"" + Number(x(tick)) + "\" y=\"" + Number(bottom + 16) + "\" text-anchor=\"middle\">" +
                Number(tick) + "</text>\n");
        // The y of an SVG text is its baseline; the 4 units more bring the digits level with their
        // tick. They end 6 units left of the frame.
        for (double tick : {-1.0, 0.0, 1.0})
            Put("<text x=\"" + Number(left - 6) + "\" y=\"" + Number(y(tick) + 4) + "\" text-anchor=\"end\">" +
                Number(tick) + "</text>\n");
        Put("<text x=\"" + Number((left + right) / 2) + "\" y=\"" + Number(SCATTER_HEIGHT - 6) +
            "\" text-anchor=\"middle\">");
        PutText(FIGURE_FACILITY);
        // The text is first turned about its own origin and then moved, so it reads upwards,
        // centred at half the frame's height, (12 + 356) / 2 = 184.
        Put("</text>\n<text transform=\"translate(12 " + Number((top + bottom) / 2) +
            ") rotate(-90)\" text-anchor=\"middle\">");
        PutText(FIGURE_CORRELATION);
        Put("</text>\n");
        for (std::size_t q = 0; q < report_.questions.size(); ++q) {
            const QuestionFigures& figures = report_.figures.questions[q];
            // A dot needs both coordinates. A question that lacks either figure is left off the
            // chart but still has its article further down.
            if (!figures.facility.known || !figures.itemRestCorrelation.known) continue;
            const ReportQuestion& question = report_.questions[q];
            const bool flagged = !figures.flags.empty();
            // A facility of 0.75 and a correlation of 0.25 give 44 + 0.75 * 580 = 479.0 across and
            // 356 - 0.625 * 344 = 141.0 down.
            const std::string cx = Number(x(figures.facility.value)), cy = Number(y(figures.itemRestCorrelation.value));
            Put("<a href=\"#" + QuestionAnchor(question) + "\"><circle" + (flagged ? " class=\"flagged\"" : "") +
                " cx=\"" + cx + "\" cy=\"" + cy + "\" r=\"5\" data-number=\"" + std::to_string(question.number) +
                "\"><title>");
            // A title inside an SVG shape is shown by browsers as its tooltip, so dots without a
            // printed number can be told apart too.
            PutText(REPORT_QUESTION, {{"number", std::to_string(question.number)}});
            Put("</title></circle>");
            // The number stands 7 units right of the dot's centre and 5 above it, clear of the
            // radius of 5. It is inside the link, so it can be clicked like the dot.
            if (flagged)
                Put("<text class=\"flagged\" x=\"" + Number(x(figures.facility.value) + 7) + "\" y=\"" +
                    Number(y(figures.itemRestCorrelation.value) - 5) + "\">" + std::to_string(question.number) +
                    "</text>");
            Put("</a>\n");
        }
        Put("</svg>\n</section>\n");
    }

    // A bar of a share from 0 to 1, with its words after it.
    void PutBar(const char* kind, double share, const std::string& words, int row) {
        // Rows are 18 units apart, the bar's 14 and a gap of 4, so row 2 starts at 36. SvgStart
        // and the labels in PutChoices count with the same step and must change with it.
        const int y = row * (BAR_HEIGHT + 4);
        // A share of 0.5 draws a bar 150 units wide and starts its words at 60 + 150 + 4 = 214.
        // The share has to lie between 0 and 1, or the bar leaves the place kept for it.
        Put(std::string("<rect class=\"") + kind + "\" x=\"" + std::to_string(LABEL_WIDTH) + "\" y=\"" +
            std::to_string(y) + "\" width=\"" + Number(share * BAR_WIDTH) + "\" height=\"" +
            std::to_string(BAR_HEIGHT) + "\"/><text x=\"" + Number(LABEL_WIDTH + share * BAR_WIDTH + 4) + "\" y=\"" +
            std::to_string(y + BAR_HEIGHT - 3) + "\">");
        PutEscaped(words);
        Put("</text>\n");
    }

    // Opens a chart tall enough for the given number of bar rows, 15 rows making 270 units; rows
    // beyond that fall outside the view box. The caller closes the svg element.
    std::string SvgStart(const char* kind, int rows) const {
        const int height = rows * (BAR_HEIGHT + 4);
        return std::string("<svg class=\"chart ") + kind + "\" viewBox=\"0 0 " +
               std::to_string(LABEL_WIDTH + BAR_WIDTH + COUNT_WIDTH * 3) + " " + std::to_string(height) +
               "\" role=\"img\">\n";
    }

    void PutFields() {
        Put("<section class=\"fields-section\">\n<h2>");
        PutText(REPORT_FIELDS);
        Put("</h2>\n");
        if (report_.figures.fields.empty()) {
            Put("<p>");
            PutText(REPORT_NO_FIELDS);
            Put("</p>\n</section>\n");
            return;
        }
        Put("<table class=\"field-bars\">\n");
        for (std::size_t f = 0; f < report_.figures.fields.size(); ++f) {
            const FieldFigures& field = report_.figures.fields[f];
            Put("<tr class=\"field\"><th>");
            PutEscaped(report_.fields[f]);
            Put("</th><td>" + SvgStart("fields", 1));
            // An unknown facility draws a bar of no width, while its words show the dash from
            // FigureValue, which tells it from a real 0. Each field has a chart of its own, hence
            // row 0.
            PutBar("field", field.facility.known ? field.facility.value : 0,
                   Text(REPORT_FIELD_QUESTIONS, {{"facility", FigureValue(field.facility, language_)},
                                                 {"questions", std::to_string(field.questions)}}),
                   0);
            Put("</svg></td></tr>\n");
        }
        Put("</table>\n</section>\n");
    }

    void PutLearners() {
        Put("<section class=\"learners-section\">\n<h2>");
        PutText(REPORT_LEARNERS);
        Put("</h2>\n");
        if (report_.figures.learners.empty()) {
            Put("<p>");
            PutText(REPORT_NO_LEARNER);
            Put("</p>\n</section>\n");
            return;
        }
        Put("<table class=\"learners\">\n<tr><th>");
        // Each heading but the last closes its cell and opens the next; REPORT_WEAKEST closes the
        // row, so it must stay last in this list. The cells below follow the same order.
        for (int id : {REPORT_LEARNER, REPORT_ANSWERED, REPORT_SCORE, REPORT_WEAKEST}) {
            PutText(id);
            Put(id == REPORT_WEAKEST ? "</th></tr>\n" : "</th><th>");
        }
        for (const LearnerFigures& learner : report_.figures.learners) {
            Put("<tr class=\"learner\"><td>");
            PutEscaped(learner.name);
            // Learners in neither group get no note. The upper group is asked first, so it would
            // win if both were set.
            if (learner.inUpperGroup || learner.inLowerGroup) {
                Put(" <small>(");
                PutText(learner.inUpperGroup ? REPORT_UPPER_GROUP : REPORT_LOWER_GROUP);
                Put(")</small>");
            }
            Put("</td><td class=\"number\">" + std::to_string(learner.answered) + "</td><td class=\"number\">");
            PutEscaped(FigureValue(learner.score, language_));
            Put("</td><td>");
            // weakestFields holds indexes into the report's fields, not names.
            for (std::size_t k = 0; k < learner.weakestFields.size(); ++k) {
                if (k) Put(", ");
                PutEscaped(report_.fields[learner.weakestFields[k]]);
            }
            Put("</td></tr>\n");
        }
        Put("</table>\n</section>\n");
    }

    void PutQuestionFigures(const QuestionFigures& figures) {
        Put("<ul class=\"figures\">\n");
        // Each row pairs a message id with a value ready to print. The three figures go through
        // FigureValue, so an unknown one shows a dash and keeps its row.
        const struct {
            int name;
            std::string value;
        } rows[] = {
            {FIGURE_LEARNERS, std::to_string(figures.learners)},
            {FIGURE_ATTEMPTS, std::to_string(figures.attempts)},
            {FIGURE_FACILITY, FigureValue(figures.facility, language_)},
            {FIGURE_CORRELATION, FigureValue(figures.itemRestCorrelation, language_)},
            {FIGURE_UPPER_LOWER, FigureValue(figures.upperLowerIndex, language_)},
        };
        for (const auto& row : rows) {
            Put("<li>");
            PutText(row.name);
            Put(" <span class=\"value\">");
            PutEscaped(row.value);
            Put("</span></li>\n");
        }
        Put("</ul>\n");
    }

    // Draws three bars an item, for all, upper and lower, so item i has the rows 3i to 3i + 2: the
    // second item takes rows 3, 4 and 5. The items stand with the correct ones first, so an index
    // below correctCount means a correct item.
    void PutChoices(const QuestionFigures& figures, int correctCount) {
        Put("<p class=\"legend\"><span class=\"all\"></span>");
        PutText(FIGURE_BY_ALL);
        Put("<span class=\"upper\"></span>");
        PutText(FIGURE_BY_UPPER);
        Put("<span class=\"lower\"></span>");
        PutText(FIGURE_BY_LOWER);
        Put("</p>\n" + SvgStart("choices", static_cast<int>(figures.items.size()) * 3));
        const int groupSize = report_.figures.groupSize;
        for (std::size_t i = 0; i < figures.items.size(); ++i) {
            const ItemChoices& choices = figures.items[i];
            const bool correct = static_cast<int>(i) < correctCount;
            const int row = static_cast<int>(i) * 3;
            // The label stands beside the first of the item's three bars, the second item's at 3 *
            // 18 + 14 = 68. Items are numbered from 1 for the reader. The u8 marks join a
            // std::string only while u8 literals are made of char, as before C++20.
            Put(std::string("<text class=\"") + (correct ? "correct" : "incorrect") + "\" x=\"0\" y=\"" +
                std::to_string(row * (BAR_HEIGHT + 4) + BAR_HEIGHT) + "\">" + std::to_string(i + 1) +
                (correct ? u8" ○" : u8" ×") + "</text>\n");
            // A group of nobody gives 0 and no division by zero. All choices are measured against
            // this question's learners, the groups' against the one group size of the class: 3 of
            // an upper group of 4 gives 0.75, a bar of 225 units.
            const auto share = [](int part, int whole) { return whole > 0 ? static_cast<double>(part) / whole : 0.0; };
            PutBar("all", share(choices.byAll, figures.learners), std::to_string(choices.byAll), row);
            PutBar("upper", share(choices.byUpper, groupSize), std::to_string(choices.byUpper), row + 1);
            PutBar("lower", share(choices.byLower, groupSize), std::to_string(choices.byLower), row + 2);
        }
        Put("</svg>\n");
    }

    // Writes an article for each question, answered or not, as the scatter's links lead to these
    // ids.
    void PutQuestions() {
        Put("<section class=\"questions-section\">\n<h2>");
        PutText(REPORT_QUESTIONS);
        Put("</h2>\n");
        for (std::size_t q = 0; q < report_.questions.size(); ++q) {
            const ReportQuestion& question = report_.questions[q];
            const QuestionFigures& figures = report_.figures.questions[q];
            const int correctCount = question.correctCount;
            Put(std::string("<article class=\"question") + (figures.flags.empty() ? "" : " flagged") + "\" id=\"" +
                QuestionAnchor(question) + "\" data-number=\"" + std::to_string(question.number) + "\">\n<h3>");
            PutText(REPORT_QUESTION, {{"number", std::to_string(question.number)}});
            // The card is found by the question's header line, not by its number.
            Put(" <a class=\"on-proof\" href=\"");
            PutEscaped(report_.proofPage);
            Put("#" + ProofCardAnchor(question.headerLine) + "\">");
            PutText(REPORT_ON_PROOF);
            Put("</a></h3>\n<p class=\"text\">");
            PutEscaped(question.text);
            Put("</p>\n<ol class=\"items\">\n");
            for (std::size_t i = 0; i < question.items.size(); ++i) {
                Put(std::string("<li class=\"") + (static_cast<int>(i) < correctCount ? "correct" : "incorrect") +
                    "\">");
                PutEscaped(question.items[i]);
                Put(" <small>(");
                PutText(static_cast<int>(i) < correctCount ? REPORT_CORRECT : REPORT_INCORRECT);
                Put(")</small></li>\n");
            }
            Put("</ol>\n");
            PutQuestionFigures(figures);
            // With no learner only the chart of choices gives way to a sentence; the list of
            // figures above is still printed.
            if (figures.learners == 0) {
                Put("<p class=\"nobody\">");
                PutText(REPORT_NOBODY);
                Put("</p>\n");
            } else {
                PutChoices(figures, correctCount);
            }
            if (!figures.flags.empty()) {
                Put("<ul class=\"flags\">\n");
                for (const QuestionFlag& flag : figures.flags) {
                    // The kind is written as its enum value, for scripts and tests to select by;
                    // the sentence after it is the one ClassCsv writes.
                    Put("<li data-flag=\"" + std::to_string(flag.kind) + "\">");
                    PutEscaped(FlagReason(flag, figures, language_));
                    Put("</li>\n");
                }
                Put("</ul>\n");
            }
            Put("</article>\n");
        }
        Put("</section>\n");
    }

    const ClassReport& report_;
    ToolLanguage language_;
    std::string html_;
};

// An unknown figure is an empty cell.
std::string FigureCell(const Figure& figure) { return figure.known ? CsvNumber(figure.value) : ""; }

// A double holds whole numbers exactly up to 2^53, about 9 * 10^15, far above any count of
// attempts here.
std::string CountCell(uint64_t count) { return CsvNumber(static_cast<double>(count)); }

}  // namespace

// Compares whole strings, so start and end must be cut to exactly ClassReportStartLength and
// ClassReportEndLength bytes. A report in either language is recognised, whichever language is now
// in use.
bool IsClassReport(const std::string& start, const std::string& end) {
    return (start == ReportHead(TOOL_JAPANESE) || start == ReportHead(TOOL_ENGLISH)) && end == REPORT_END;
}

// One length serves both languages because ja and en are equally long. A language code of another
// length would need more than one.
std::size_t ClassReportStartLength() { return ReportHead(TOOL_JAPANESE).size(); }

// sizeof counts the closing zero as well, 25 for 24 characters. REPORT_END must stay an array, as
// sizeof a pointer would give the pointer's size.
std::size_t ClassReportEndLength() { return sizeof REPORT_END - 1; }

std::string RenderClassReport(const ClassReport& report, ToolLanguage language) {
    return Report(report, language).Html();
}

// The page is complete in memory before write is called, once, and the writer's result is handed
// back unchanged.
bool WriteClassReport(const ClassReport& report, ToolLanguage language, const PageWriter& write) {
    return write(RenderClassReport(report, language));
}

namespace {

// The figures' columns before the items'. A function, as the tool's mark is
// made of it before main.
std::vector<std::string> CsvFirstColumns() {
    // The names stand in the order in which ClassCsv fills a row's first cells. They are part of
    // the CSV's mark, so renaming one makes tables written before unrecognised.
    return {"number", "key", "learners", "attempts", "facility", "discrimination", "upper_lower"};
}

// The row's end is cut off because a real header goes on with the item columns and flags; what is
// left begins every such table, however many items it has.
std::string CsvStart() {
    std::string start = SPREADSHEET_CSV_START + SpreadsheetTextRow(CsvFirstColumns());
    return start.substr(0, start.size() - std::string(SPREADSHEET_CSV_ROW_END).size());
}

}  // namespace

// Only the beginning is a mark; the end of a table is its last question's row and differs from
// table to table.
bool IsClassCsv(const std::string& start, const std::string&) { return start == CsvStart(); }

std::size_t ClassCsvStartLength() { return CsvStart().size(); }

std::string ClassCsv(const ClassReport& report, ToolLanguage language) {
    std::size_t itemColumns = 0;
    // The question with the most items sets the width of the table. With 5 items at most, a row
    // has 7 + 5 * 3 + 1 = 23 cells.
    for (const QuestionFigures& figures : report.figures.questions) itemColumns = std::max(itemColumns, figures.items.size());
    std::vector<std::string> header = CsvFirstColumns();
    for (std::size_t i = 1; i <= itemColumns; ++i) {
        for (const char* group : {"all", "upper", "lower"})
            header.push_back("item" + std::to_string(i) + "_" + group);
    }
    header.push_back("flags");
    std::string csv = SPREADSHEET_CSV_START + SpreadsheetTextRow(header);
    for (std::size_t q = 0; q < report.questions.size(); ++q) {
        const QuestionFigures& figures = report.figures.questions[q];
        // Cells are made ready one by one: numbers by CsvNumber, texts by QuoteCsv. Their order
        // must follow CsvFirstColumns.
        std::vector<std::string> row = {CountCell(static_cast<uint64_t>(report.questions[q].number)),
                                        QuoteCsv(report.questions[q].key),
                                        CountCell(static_cast<uint64_t>(figures.learners)),
                                        CountCell(figures.attempts),
                                        FigureCell(figures.facility),
                                        FigureCell(figures.itemRestCorrelation),
                                        FigureCell(figures.upperLowerIndex)};
        // Shorter questions are filled up with empty cells so that flags stays in the last column:
        // 3 items in a table for 5 leave 6 cells empty. An empty cell means no such item, a 0 an
        // item nobody chose.
        for (std::size_t i = 0; i < itemColumns; ++i) {
            const bool has = i < figures.items.size();
            row.push_back(has ? CountCell(static_cast<uint64_t>(figures.items[i].byAll)) : "");
            row.push_back(has ? CountCell(static_cast<uint64_t>(figures.items[i].byUpper)) : "");
            row.push_back(has ? CountCell(static_cast<uint64_t>(figures.items[i].byLower)) : "");
        }
        // The reasons share one cell, parted by line breaks, so the cell has to be quoted or each
        // break would end the row.
        std::string flags;
        for (const QuestionFlag& flag : figures.flags)
            flags += (flags.empty() ? "" : "\n") + FlagReason(flag, figures, language);
        row.push_back(QuoteCsv(flags));
        csv += SpreadsheetRow(row);
    }
    return csv;
}

}  // namespace stats

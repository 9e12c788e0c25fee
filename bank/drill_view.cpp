/*
 * Builds one verdict per question number while a bank walk hands over its lines. Body lines fill
 * the verdict that their header line opened, and lines that are neither header nor body become
 * that record's notes until the next header line. With a report, header lines also queue up and
 * leave from the front once settled. The end of the walk fixes how many numbers are asked for, so
 * the counts, Decides and the unborne numbers hold only after OnEnd.
 */
#include "bank/drill_view.h"

#include <algorithm>
#include <cstring>

namespace bank {


namespace {

// A line of length zero is blank too, as there is no byte to fail the test.
bool IsBlank(const char* bytes, std::size_t length) {
    return std::all_of(bytes, bytes + length, [](char c) { return IsBankSpace(static_cast<unsigned char>(c)); });
}

// The drill holds a body line as a string: a zero byte ends it there.
std::string TextOfLine(const char* bytes) {
    std::string text(bytes);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

int ItemLineIndex(BodyRole role) { return role == BODY_CORRECT_ITEMS ? 0 : 1; }

void ShowText(QuestionVerdict* verdict, uint64_t line, const char* bytes) {
    char composed[QUESTION_TEXT_SIZE];
    ComposeQuestionText(verdict->number, bytes, composed);
    verdict->textShown = true;
    verdict->textLine = line;
    verdict->text = TextOfLine(bytes);
    verdict->shownText = composed;
}

void Refuse(QuestionVerdict* verdict, QuestionFault fault, uint64_t line) {
    verdict->fault = fault;
    verdict->faultLine = line;
}

}  // namespace

// One slot more than MAX_QUESTIONS lets a question number index its verdict directly.
DrillView::DrillView(Notes notes, HeaderReport report, std::size_t noteLinesKept)
    : verdicts(MAX_QUESTIONS + 1), report(std::move(report)), keepNotes(notes == KEEP_NOTES),
      noteLinesKept(noteLinesKept) {}

DrillView DrillView::OfOneQuestion(int32_t number, Notes notes, std::size_t noteLinesKept) {
    DrillView view(notes, nullptr, noteLinesKept);
    view.onlyNumber = number;
    return view;
}

bool DrillView::Finished() const {
    if (onlyNumber <= 0) return false;
    const QuestionVerdict& verdict = verdicts[onlyNumber];
    const uint64_t bodyLines = 3;
    return verdict.headerLine != 0 && walked >= verdict.headerLine + bodyLines && notesOf != onlyNumber;
}

bool DrillView::Decides(int32_t number, uint64_t headerLine) const {
    return number >= 1 && number <= askedCount && verdicts[number].headerLine == headerLine;
}

// Matching the header line keeps out the body of a record this view did not open: in a view of one
// question the other verdicts still have headerLine 0.
QuestionVerdict* DrillView::Reading(uint64_t headerLine, int32_t number) {
    if (number < 1 || number > MAX_QUESTIONS || verdicts[number].headerLine != headerLine) return nullptr;
    return &verdicts[number];
}

// Any header line ends the running notes, even one that decides nothing, so the lines after a
// repeated number do not join the earlier record.
void DrillView::OpenRecord(const WalkedLine& line) {
    EndNotes();
    const HeaderLineDescription& header = line.header;
    const bool hasNumber = header.fieldsRead >= HEADER_NUMBER;
    const int32_t number = hasNumber ? header.numbers[0].value : 0;
    ++headersSeen;
    // Queued before the return below, since header lines that decide nothing are reported as well.
    if (report) {
        int32_t readBy = 0;
        for (int u = 0; u < line.useCount && !readBy; ++u)
            if (line.uses[u].decides) readBy = line.uses[u].number;
        waiting.push_back({{line.number, hasNumber, number}, line.decides, walked, readBy});
    }
    if (!line.decides || (onlyNumber >= 0 && number != onlyNumber)) return;
    QuestionVerdict& verdict = verdicts[number];
    verdict.number = number;
    verdict.headerLine = line.number;
    verdict.header = LineWithoutEnd(line);
    notesOf = number;
    // notesOf is already set here, so a refused record still gathers its notes.
    if (!HeaderIsComplete(header)) return Refuse(&verdict, QUESTION_NOT_FOUND, line.number);

    verdict.kind = header.kind;
    for (const ByteSpan& tag : HeaderTags(line.bytes, header)) verdict.tags.emplace_back(line.bytes + tag.begin, tag.Length());
    if (header.kind == PICTURE_QUESTION) {
        QuestionHeader fields;
        char pictureName[PICTURE_NAME_SIZE];
        ParseHeaderLine(line.bytes, &fields, pictureName);
        verdict.pictureName = pictureName;
    }
    if (JudgeQuestionCounts(header.numbers[1].value, header.numbers[2].value) != COUNTS_FIT)
        return Refuse(&verdict, QUESTION_BAD_COUNTS, line.number);
    // Loaded only for now: an item line with the wrong count, or a missing one, can still turn
    // this into a refusal.
    verdict.fault = QUESTION_LOADED;
}

void DrillView::TakeBodyLine(const WalkedLine& line, const BodyUse& use) {
    QuestionVerdict* verdict = Reading(use.headerLine, use.number);
    if (!verdict) return;
    if (use.role == BODY_QUESTION_TEXT) return ShowText(verdict, line.number, line.bytes);
    // The place of the item line is kept even when the drill does not reach it; its items and any
    // fault are not.
    verdict->itemLines[ItemLineIndex(use.role)] = line.number;
    if (!use.reached) return;
    // The very scan of the drill's list, into the drill's slots.
    char itemTexts[ITEM_SLOT_COUNT][ITEM_SLOT_SIZE];
    const int taken = ScanItemLine(line.bytes, itemTexts, 0);
    // Refusing before the loop leaves only the items of earlier lines in the verdict.
    if (taken != use.itemsWanted) return Refuse(verdict, ItemLineFault(use.role), line.number);
    for (int k = 0; k < taken; ++k) verdict->items.push_back({itemTexts[k], use.role == BODY_CORRECT_ITEMS});
}

void DrillView::TakeNote(const WalkedLine& line) {
    QuestionVerdict& verdict = verdicts[notesOf];
    const bool blank = IsBlank(line.bytes, line.length);
    if (verdict.notes.empty() && blank) return;
    if (verdict.notes.size() < noteLinesKept) {
        if (verdict.notes.empty()) verdict.notesLine = line.number;
        verdict.notes.push_back(LineWithoutEnd(line));
        return;
    }
    ++verdict.notesLeftOut;
    // Counts the current run of blanks only. With two lines kept, the notes a, b, blank, c, blank,
    // blank give 4 left out and a run of 2.
    blankNotesLeftOut = blank ? blankNotesLeftOut + 1 : 0;
}

// Blank lines after the notes only part them from the next record.
void DrillView::EndNotes() {
    if (!notesOf) return;
    QuestionVerdict& verdict = verdicts[notesOf];
    if (verdict.notesLeftOut == 0)
        while (!verdict.notes.empty() && IsBlank(verdict.notes.back().data(), verdict.notes.back().size()))
            verdict.notes.pop_back();
    // Takes the closing run of blanks off the count: 4 left out with a run of 2 leaves 2.
    verdict.notesLeftOut -= blankNotesLeftOut;
    blankNotesLeftOut = 0;
    notesOf = 0;
}

// A record's verdict is whole once the walk is past its body lines (the
// three after its header) and a later header line has ended its notes; the
// number asked for is sure once it is at most the header lines seen, as the
// drill asks for no fewer. A line that bears no number is never asked for.
bool DrillView::Settled(const WaitingHeader& header, bool isLast) const {
    // Whether that question is asked for, and so swallows this line as its body, is still open.
    if (header.readBy > headersSeen) return false;
    if (!header.header.hasNumber) return true;
    // The report carries the asked count, which stops growing at MAX_QUESTIONS header lines.
    if (!header.decides) return headersSeen >= MAX_QUESTIONS;
    const uint64_t bodyLines = 3;
    return !isLast && walked >= header.walkedAt + bodyLines && header.header.number <= headersSeen;
}

void DrillView::ReportSettled(bool ended) {
    const int32_t asked = ended ? askedCount : static_cast<int32_t>(std::min<int64_t>(headersSeen, MAX_QUESTIONS));
    // Only the front is tested, so an unsettled header line holds back those behind it and the
    // reports keep line order.
    while (!waiting.empty() && (ended || Settled(waiting.front(), waiting.size() == 1))) {
        const WaitingHeader& header = waiting.front();
        const int32_t number = header.header.number;
        const bool asksForIt = header.decides && number <= asked;
        const bool readAsBody = header.readBy >= 1 && header.readBy <= asked;
        // The pointer leads into verdicts, which is never resized, so it stays valid as long as
        // the view is neither moved nor destroyed.
        if (asksForIt || !readAsBody) report({header.header.line, asksForIt ? &verdicts[number] : nullptr, header.header, asked});
        waiting.pop_front();
    }
}

void DrillView::OnLine(const WalkedLine& line) {
    // The verdicts settled by the line before: every other observer has
    // seen that line now.
    if (report) ReportSettled(false);
    // Counted before OpenRecord runs, as walkedAt includes the header line itself.
    ++walked;
    // One line can be the body of an earlier record and a header line too, so both steps may run
    // for it.
    for (int u = 0; u < line.useCount; ++u)
        if (line.uses[u].decides) TakeBodyLine(line, line.uses[u]);
    if (line.isHeader)
        OpenRecord(line);
    else if (line.useCount == 0 && notesOf && keepNotes)
        TakeNote(line);
}

void DrillView::OnMissingBodyLine(const MissingBodyLine& missing) {
    QuestionVerdict* verdict = missing.decides ? Reading(missing.headerLine, missing.number) : nullptr;
    if (!verdict) return;
    // A body line that the end of the file cuts off reads as an empty line.
    if (missing.role == BODY_QUESTION_TEXT) return ShowText(verdict, 0, "");
    if (missing.reached) Refuse(verdict, ItemLineFault(missing.role), 0);
}

void DrillView::OnEnd(const WalkEnd& end) {
    // No header line follows the last record, so its notes are closed here, before it is reported.
    EndNotes();
    headerCount = end.headerCount;
    askedCount = static_cast<int32_t>(std::min<int64_t>(headerCount, MAX_QUESTIONS));
    for (int32_t number = 1; number <= askedCount; ++number) {
        if (verdicts[number].headerLine != 0) continue;
        verdicts[number].number = number;
        unborne.push_back(number);
    }
    if (report) ReportSettled(true);
    // A number above the count is not asked for even if a line bears it: with three header lines,
    // a record numbered 7 is dropped here.
    for (int32_t number = askedCount + 1; number <= MAX_QUESTIONS; ++number) verdicts[number] = QuestionVerdict();
}

}  // namespace bank

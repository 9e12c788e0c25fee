// The checker's look at each record that the drill shows: its header line's
// fields and counts, its picture name, its question text as the question
// box shows it, and its item lines as the drill splits them.
#include <algorithm>
#include <cstring>

#include "bank/question_box.h"
#include "bank/shown_question.h"
#include "check/checker_state.h"
#include "cli/bank_text.h"
#include "picture/picture_set.h"

namespace check {

using namespace bank;
using namespace cli;

namespace {

// A question's fields are a few words; a header line with more tags is
// surely something else, and the drill page offers each tag of a bank as a
// field to choose.
const std::size_t MAX_HEADER_TAGS = 20;

}  // namespace

// Queues the header line for Settle, which judges it once enough header lines are known, then
// checks what is certain now. Overflowing numbers, full-width digits and the picture name are
// looked at on each header line, but completeness, counts and tags only where the line decides its
// question.
void BankChecker::State::CheckHeader(const WalkedLine& line) {
    const HeaderLineDescription& header = line.header;
    // The number stays 0 when the line stopped before it. IsAsked takes 0 as not asked for, so
    // Settle can then come to its warning about a header without a number.
    HeaderSeen seen{line.number, header.fieldsRead, header.fieldsRead >= HEADER_NUMBER ? header.numbers[0].value : 0,
                    line.decides, header.stop, CharacterColumn(line.bytes, header.stopAt), line.piece, 0, {}, {}};
    // Readers are the deciding records whose body reaches this line. If the drill asks for one of
    // them, and not for this line's own number, Settle drops the findings held back for this
    // header.
    for (int u = 0; u < line.useCount; ++u)
        if (line.uses[u].reached && line.uses[u].decides) seen.readers[seen.readerCount++] = line.uses[u].number;
    const int32_t number = seen.number;
    // Counted before Settle judges the line, since a header line counts towards its own number: a
    // first header line with number 1 is asked for at once, one with number 3 waits for two more.
    ++headersSeen;
    // The queue gets a copy, so the readers must be filled in by now.
    waitingHeaders.push_back(seen);

    // Only the first three fields are numbers: the question, its items and its correct items. The
    // finding sets the digits as written beside the value that the checks below go on with.
    for (int field = 0; field < header.fieldsRead && field < 3; ++field)
        if (header.numbers[field].overflows) {
            const ByteSpan& span = header.numbers[field].span;
            Add(GROUP_RECORD, ALWAYS, &line, line.number, CharacterColumn(line.bytes, span.begin),
                DIAGNOSTIC_WARNING, CHECK_NUMBER_OVERFLOWS,
                {{"field", Field(field)}, {"digits", std::string(line.bytes + span.begin, span.Length())},
                 {"value", std::to_string(header.numbers[field].value)}},
                line.number);
        }
    CheckFullWidthDigits(line, seen.stopColumn);
    if (header.fieldsRead == HEADER_PICTURE_NAME) CheckPictureName(line);
    // The rest concerns the question that the drill takes from this line. For other header lines
    // Settle words the finding: no number, outside the count, or a number seen before.
    if (!seen.decides) return;

    if (!HeaderIsComplete(header)) {
        AddForRecord(line, seen.stopColumn, DIAGNOSTIC_ERROR, CHECK_HEADER_INCOMPLETE,
                     {{"number", std::to_string(number)}, {"why", DescribeStop(header.stop, header.fieldsRead)},
                      {"box", Box(QUESTION_NOT_FOUND)}},
                     number, line.number);
        // Without this return the counts below would come from fields that the line may not have.
        return;
    }
    const int32_t items = header.numbers[1].value, correct = header.numbers[2].value;
    const std::string box = Box(QUESTION_BAD_COUNTS);
    const std::string questionNumber = std::to_string(number);
    // One verdict covers both counts, so a header gets at most one count error. The cases leave
    // the switch and not the method, so the tags are checked even after such an error.
    switch (JudgeQuestionCounts(items, correct)) {
    case COUNTS_TOO_MANY_ITEMS:
        AddForRecord(line, 0, DIAGNOSTIC_ERROR, CHECK_TOO_MANY_ITEMS,
                     {{"number", questionNumber}, {"count", std::to_string(items)}, {"box", box}}, number, line.number);
        break;
    case COUNTS_MORE_CORRECT_THAN_ITEMS:
        AddForRecord(line, 0, DIAGNOSTIC_ERROR, CHECK_MORE_CORRECT_THAN_ITEMS,
                     {{"number", questionNumber}, {"correct", std::to_string(correct)},
                      {"items", Count(CHECK_ITEMS_ONE, CHECK_ITEMS_MANY, items)}, {"box", box}},
                     number, line.number);
        break;
    case COUNTS_NO_ITEM:
        AddForRecord(line, 0, DIAGNOSTIC_ERROR, CHECK_NO_ITEM,
                     {{"number", questionNumber}, {"count", std::to_string(items)}, {"box", box}}, number, line.number);
        break;
    case COUNTS_NEGATIVE_CORRECT:
        AddForRecord(line, 0, DIAGNOSTIC_ERROR, CHECK_NEGATIVE_CORRECT,
                     {{"number", questionNumber}, {"count", std::to_string(correct)}, {"box", box}}, number,
                     line.number);
        break;
    case COUNTS_FIT: break;
    }
    // With 23 tags the message gives 23 and the limit of 20, and the column is that of tags[20],
    // the twenty-first and so the first one too many.
    const std::vector<ByteSpan> tags = HeaderTags(line.bytes, header);
    if (tags.size() > MAX_HEADER_TAGS)
        AddForRecord(line, CharacterColumn(line.bytes, tags[MAX_HEADER_TAGS].begin), DIAGNOSTIC_WARNING,
                     CHECK_TOO_MANY_TAGS,
                     {{"number", questionNumber}, {"count", std::to_string(tags.size())},
                      {"limit", std::to_string(MAX_HEADER_TAGS)}},
                     number, line.number);
}

// Gives at most one finding for the name. It holds only if the line is no body line of a shown
// record, because there the same bytes are plain text and name no picture.
void BankChecker::State::CheckPictureName(const WalkedLine& line) {
    const ByteSpan& span = line.header.pictureName;
    const std::size_t kept = std::min<std::size_t>(span.Length(), MAX_PICTURE_NAME_BYTES);
    const std::string name(line.bytes + span.begin, kept);
    const std::size_t column = CharacterColumn(line.bytes, span.begin);
    // The lookup takes only the kept bytes and comes before the length test, so the length is
    // reported only when those bytes name no picture.
    if (const PictureEntry* picture = FindPicture(name)) {
        // The drill finds the picture in other letters too.
        if (name != picture->name)
            Add(GROUP_OTHER_HEADER, HEADER_NOT_IN_SHOWN_BODY, &line, line.number, column, DIAGNOSTIC_WARNING,
                CHECK_PICTURE_OTHER_CASE, {{"written", QuoteBankText(name.data(), name.size())}, {"name", picture->name}},
                line.number);
        return;
    }
    if (span.Length() > MAX_PICTURE_NAME_BYTES)
        Add(GROUP_OTHER_HEADER, HEADER_NOT_IN_SHOWN_BODY, &line, line.number, column, DIAGNOSTIC_WARNING,
            CHECK_PICTURE_TOO_LONG,
            {{"bytes", std::to_string(span.Length())}, {"written", QuoteBankText(name.data(), name.size())}},
            line.number);
    else
        Add(GROUP_OTHER_HEADER, HEADER_NOT_IN_SHOWN_BODY, &line, line.number, column, DIAGNOSTIC_WARNING,
            CHECK_PICTURE_UNKNOWN, {{"written", QuoteBankText(name.data(), name.size())}}, line.number);
}

// Goes from faults that make further checks pointless to those of the shown text. A header mark
// alone does not end the checks, as the line is still shown as text, but a cut or an empty line
// does.
void BankChecker::State::CheckQuestionText(const WalkedLine& line, const BodyUse& use) {
    const std::string number = std::to_string(use.number);
    if (line.isHeader)
        AddForRecord(line, 1, DIAGNOSTIC_WARNING, CHECK_HEADER_IN_BODY,
                     {{"mark", std::string(1, line.bytes[0])}, {"number", number}, {"role", Role(BODY_QUESTION_TEXT)}},
                     use.number, use.headerLine);
    if (line.cut) {
        AddForRecord(line, 0, DIAGNOSTIC_WARNING, CHECK_TEXT_OVER_LINE, {{"number", number}}, use.number,
                     use.headerLine);
        return;
    }
    // Only a bare line end counts as empty; a line of blanks goes on to the checks below.
    if (line.length == 1 && line.bytes[0] == '\n') {
        AddForRecord(line, 0, DIAGNOSTIC_WARNING, CHECK_TEXT_EMPTY, {{"number", number}}, use.number, use.headerLine);
        return;
    }
    CheckQuestionBox(line, use);
    const std::size_t shown = ShownQuestionTextBytes();
    // Counts up to the first zero byte, so bytes after one are left out. For "abc" and a line end
    // this gives 4, then 3 once the line end is taken off.
    std::size_t textBytes = std::strlen(line.bytes);
    if (textBytes > 0 && line.bytes[textBytes - 1] == '\n') --textBytes;  // the line end shows nothing
    // A text of exactly the shown size still fits. This check is independent of the box check
    // above, so one line can get both findings.
    if (textBytes > shown)
        AddForRecord(line, 0, DIAGNOSTIC_WARNING, CHECK_TEXT_CUT_ON_SCREEN,
                     {{"number", number}, {"bytes", Count(CHECK_BYTES_ONE, CHECK_BYTES_MANY, static_cast<long long>(textBytes))},
                      {"shown", std::to_string(shown)}},
                     use.number, use.headerLine);
}

// What the question box cannot show: the lines under the number past its
// height, named by the text they begin with.
void BankChecker::State::CheckQuestionBox(const WalkedLine& line, const BodyUse& use) {
    char composed[QUESTION_TEXT_SIZE];
    // The box is judged on the composed text, with the number on a line of its own above the
    // question, because that line takes up height too.
    ComposeQuestionText(use.number, line.bytes, composed);
    const BoxFit fit = FitQuestionBox(composed);
    if (fit.Fits()) return;
    // The first line end in composed closes the number's line, and the text starts right after it.
    // With that line end at offset 3 the text starts at 4, so a hiddenFrom of 44 is offset 40 in
    // the bank's line. This needs the text to stand in composed byte for byte.
    const std::size_t textStart = static_cast<std::size_t>(std::strchr(composed, '\n') - composed) + 1;
    const std::string hidden = HiddenTextStart(composed, fit);
    // Both line counts leave out the number's line: a text that needs 7 lines in the box is
    // reported as 6 lines.
    AddForRecord(line, CharacterColumn(line.bytes, fit.hiddenFrom - textStart), DIAGNOSTIC_WARNING,
                 CHECK_TEXT_HIDDEN_BY_BOX,
                 {{"number", std::to_string(use.number)},
                  {"lines", std::to_string(fit.linesNeeded - 1)},
                  {"shown", std::to_string(QUESTION_BOX_LINES - 1)},
                  {"hidden", QuoteBankText(hidden.data(), hidden.size())}},
                 use.number, use.headerLine);
}

// A wrong item count is an error and ends the checks, since remarks on single items would mean
// little then. Only a line with the wanted count is searched for long items, blanks at the edges
// and text that gets dropped.
void BankChecker::State::CheckItemLine(const WalkedLine& line, const BodyUse& use) {
    const ItemLineDescription& items = use.items;
    const std::string number = std::to_string(use.number);
    const std::string role = Role(use.role);
    if (items.itemCount != use.itemsWanted) {
        // Stays empty when none of the cases below fits, so the message then gives the two counts
        // alone.
        std::string cause;
        // The first case that fits is the one named, so the order matters. The length is tested
        // before the first byte is read. An empty item after none is a comma at the start; after
        // two items it is a double comma behind item 2.
        if (line.length == 0 || line.bytes[0] == '\n' || line.bytes[0] == '\0')
            cause = Say(CHECK_CAUSE_EMPTY_LINE);
        else if (line.isHeader)
            cause = Say(CHECK_CAUSE_HEADER_LINE);
        else if (items.end == ITEMS_END_AT_EMPTY_ITEM && items.itemCount == 0)
            cause = Say(CHECK_CAUSE_COMMA_AT_START);
        else if (items.end == ITEMS_END_AT_EMPTY_ITEM)
            cause = Say(CHECK_CAUSE_TWO_COMMAS, {{"item", std::to_string(items.itemCount)}});
        else if (items.end == ITEMS_END_AT_CUT_FIELD)
            cause = Say(CHECK_CAUSE_LONG_FIELD, {{"item", std::to_string(items.itemCount)},
                                                 {"bytes", std::to_string(items.items[items.itemCount - 1].fieldLength)}});
        AddForRecord(line, 0, DIAGNOSTIC_ERROR, CHECK_ITEM_COUNT_MISMATCH,
                     {{"role", role}, {"number", number},
                      {"items", Count(CHECK_ITEMS_ONE, CHECK_ITEMS_MANY, items.itemCount)},
                      {"wanted", std::to_string(use.itemsWanted)}, {"cause", cause},
                      {"box", Box(ItemLineFault(use.role))}},
                     use.number, use.headerLine);
        // An empty line or the rest of an over-long text says enough itself.
        const bool saysEnough = line.length == 0 || line.bytes[0] == '\n' || line.piece > 0;
        // The question text may have run on into this line, which would push the item lines down
        // by one. CheckHint tests that on the lines that follow. There is one hint at a time, so a
        // new one replaces the last.
        if (use.role == BODY_CORRECT_ITEMS && !saysEnough)
            hint = PendingHint{true, false, line.number, line.piece, use.number, use.headerLine, use.itemsWanted, 0};
        return;
    }
    // Reached only with the wanted count, so the drill can use the line as items; hence a warning
    // here, while above the header mark is given as the cause of an error.
    if (line.isHeader)
        AddForRecord(line, 1, DIAGNOSTIC_WARNING, CHECK_HEADER_IN_BODY,
                     {{"mark", std::string(1, line.bytes[0])}, {"number", number}, {"role", role}}, use.number,
                     use.headerLine);
    for (int i = 0; i < items.itemCount; ++i) {
        const ItemDescription& item = items.items[i];
        const std::size_t column = CharacterColumn(line.bytes, item.taken.begin);
        const std::string itemNumber = std::to_string(i + 1);
        if (item.fieldLength > MAX_ITEM_BYTES) {
            // The rest of the line is lost only if the long item is the last one taken and a
            // separator comes right behind its whole field. Otherwise just the item itself is too
            // long.
            const bool dropsRest = items.end == ITEMS_END_AT_CUT_FIELD && i == items.itemCount - 1 &&
                                   line.bytes[item.taken.begin + item.fieldLength] == FIELD_SEPARATOR;
            AddForRecord(line, column, DIAGNOSTIC_WARNING, dropsRest ? CHECK_ITEM_TOO_LONG_ENDS_LINE : CHECK_ITEM_TOO_LONG,
                         {{"item", itemNumber}, {"role", role}, {"number", number},
                          {"bytes", std::to_string(item.fieldLength)},
                          {"characters", std::to_string(CharacterCount(line.bytes + item.taken.begin, item.fieldLength))}},
                         use.number, use.headerLine);
        }
        // The end is sought in the part that is kept, so a long item is judged by its last kept
        // byte and not by the end of its field.
        const std::size_t shown = std::min<std::size_t>(item.taken.Length(), MAX_ITEM_BYTES);
        const unsigned char first = static_cast<unsigned char>(line.bytes[item.taken.begin]);
        const unsigned char last = static_cast<unsigned char>(line.bytes[item.taken.begin + shown - 1]);
        if (IsBankSpace(first))
            AddForRecord(line, column, DIAGNOSTIC_WARNING, CHECK_ITEM_BEGINS_WITH_BLANK,
                         {{"item", itemNumber}, {"role", role}, {"number", number}}, use.number, use.headerLine);
        if (IsBankSpace(last) && shown > 0)
            AddForRecord(line, CharacterColumn(line.bytes, item.taken.begin + shown - 1), DIAGNOSTIC_WARNING,
                         CHECK_ITEM_ENDS_WITH_BLANK, {{"item", itemNumber}, {"role", role}, {"number", number}},
                         use.number, use.headerLine);
    }
    // The count was right, so the drill raises no error and whatever follows the empty item goes
    // unnoticed.
    if (items.end == ITEMS_END_AT_EMPTY_ITEM)
        AddForRecord(line, CharacterColumn(line.bytes, items.droppedAt), DIAGNOSTIC_WARNING, CHECK_TWO_COMMAS_DROP,
                     {{"role", role}, {"number", number}}, use.number, use.headerLine);
    if (items.end == ITEMS_END_AT_TENTH_ITEM) {
        const ItemDescription& tenth = items.items[MAX_LINE_ITEMS - 1];
        const char* field = line.bytes + tenth.taken.begin;
        // The last item takes in later separators as text. Two of them inside it mean that the
        // line was written with MAX_LINE_ITEMS + 2 fields.
        const long long commas = std::count(field, field + tenth.fieldLength, FIELD_SEPARATOR);
        if (commas > 0)
            AddForRecord(line, CharacterColumn(line.bytes, tenth.taken.begin), DIAGNOSTIC_WARNING,
                         CHECK_TENTH_ITEM_COMMAS,
                         {{"role", role}, {"number", number}, {"commas", Count(CHECK_COMMAS_ONE, CHECK_COMMAS_MANY, commas)},
                          {"fields", std::to_string(MAX_LINE_ITEMS + commas)}},
                         use.number, use.headerLine);
        if (items.droppedAt < line.length && line.bytes[items.droppedAt] != '\0')
            AddForRecord(line, CharacterColumn(line.bytes, items.droppedAt), DIAGNOSTIC_WARNING,
                         CHECK_TENTH_ITEM_DROPS, {{"role", role}, {"number", number}}, use.number, use.headerLine);
    }
}

// Tests whether the item lines stand one line too low. Say a record wants 1 correct and 3
// incorrect items and its correct line fails: if the next line has 1 item and the one after it 3,
// the question text went on. The line that set the hint must not be passed in afterwards, as the
// record does not read it as incorrect items and the hint would be dropped.
void BankChecker::State::CheckHint(const WalkedLine& line) {
    if (!hint.active) return;
    ItemLineDescription items;
    // Split afresh, because the line after the record's body need not be an item line of that
    // record.
    DescribeItemLine(line.bytes, &items);
    if (!hint.nextHoldsCorrect) {
        // The record reads this line as its incorrect items.
        const BodyUse* incorrect = nullptr;
        for (int u = 0; u < line.useCount; ++u)
            if (line.uses[u].headerLine == hint.headerLine && line.uses[u].role == BODY_INCORRECT_ITEMS)
                incorrect = &line.uses[u];
        // A header line or another item count disproves the shift, and so does a line that this
        // record does not read.
        hint.active = incorrect && !line.isHeader && items.itemCount == hint.correctWanted;
        hint.nextHoldsCorrect = true;
        if (incorrect) hint.incorrectWanted = incorrect->itemsWanted;
        return;
    }
    // Cleared before the test, so the hint ends with this second line whatever it holds.
    hint.active = false;
    if (line.isHeader || items.itemCount != hint.incorrectWanted) return;
    Finding finding{hint.line, 0, DIAGNOSTIC_WARNING, CHECK_TEXT_GOES_ON,
                    {{"items", Count(CHECK_ITEMS_ONE, CHECK_ITEMS_MANY, hint.correctWanted)},
                     {"number", std::to_string(hint.number)}},
                    hint.piece, hint.headerLine};
    // Kept directly, as the finding belongs to the earlier line that set the hint and not to the
    // line at hand.
    findingBuffer.Keep(findingBuffer.Pending(std::move(finding), RECORD_SHOWN, hint.number, GROUP_RECORD));
}

}  // namespace check

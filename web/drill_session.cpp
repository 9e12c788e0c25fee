#include "web/drill_session.h"

#include <algorithm>
#include <cstdio>

#include "drill/box_texts.h"
#include "drill/drill_state.h"
#include "drill/question.h"
#include "drill/random.h"

using namespace bank;

namespace web {

namespace {

// The program formats into a text buffer of this size and cuts there.
const std::size_t FORMAT_BUFFER_SIZE = 1024;

template <typename... Values>
std::string Format(const char* format, Values... values) {
    char formatted[FORMAT_BUFFER_SIZE];
    std::snprintf(formatted, sizeof formatted, format, values...);
    return formatted;
}

}  // namespace

DrillSession::DrillSession(OpenedBank& bank) : bank(bank) {}

void DrillSession::Start(uint32_t seed) {
    std::vector<int32_t> numbers(bank.AskedCount());
    for (std::size_t k = 0; k < numbers.size(); ++k) numbers[k] = static_cast<int32_t>(k + 1);
    Deal(seed, numbers);
}

void DrillSession::Start(uint32_t seed, const std::vector<int32_t>& numbers) {
    std::vector<int32_t> asked;
    for (int32_t number : numbers)
        if (number >= 1 && number <= bank.AskedCount() && asked.size() < MAX_QUESTIONS) asked.push_back(number);
    Deal(seed, asked);
}

void DrillSession::Deal(uint32_t seed, const std::vector<int32_t>& numbers) {
    SeedRandom(seed);
    const int32_t count = static_cast<int32_t>(numbers.size());
    // The program's deal of as many questions, whose positions are then
    // read as indexes into the numbers.
    std::vector<int32_t> dealt(QUESTION_ORDER_SIZE);
    DealQuestionOrder(count, dealt.data());
    order.resize(numbers.size());
    for (int32_t k = 1; k <= count; ++k) order[k - 1] = numbers[dealt[k] - 1];

    orderCursor = 1;
    unansweredCount = -1;
    markCount = 0;
    screen = Screen();
    screen.caption = MAIN_CAPTION;
    screen.seed = seed;
    screen.count = count;
}

void DrillSession::Ok(uint32_t selectedRows) {
    if (screen.ended) return;
    // The marks show the key whatever is selected; every press grades.
    markCount = screen.rows.size();
    screen.checked = markCount > 0;
    bool right = true;
    for (std::size_t row = 0; row < screen.rows.size(); ++row)
        if (((selectedRows >> row) & 1u) != (screen.rows[row].correct ? 1u : 0u)) right = false;
    screen.verdict = right ? Screen::RIGHT : Screen::WRONG;
    screen.chosenRows = selectedRows;
    if (right) {
        screen.sound = "seikai";
    } else {
        screen.sound = "miss";
        ++screen.missCount;
        if (screen.number) NoteMissed(screen.number);
    }
}

void DrillSession::Next() {
    if (screen.ended) return;
    screen.sound = "";
    screen.verdict = Screen::NO_VERDICT;
    screen.chosenRows = 0;
    // An empty mark column: the question on screen never had an "OK", or
    // none was on screen yet.
    if (markCount == 0) {
        ++unansweredCount;
        if (!screen.rows.empty()) {
            NoteMissed(screen.number);
            screen.skipped.push_back(screen.number);
        }
    }
    screen.unanswered = std::max(unansweredCount, 0);
    if (orderCursor > screen.count) {
        screen.hasBox = true;
        screen.boxCaption = SUMMARY_CAPTION;
        screen.boxText = Format(SUMMARY_FORMAT, screen.count, screen.missCount, unansweredCount);
        screen.ended = true;
        return;
    }
    screen.caption = Format(PROGRESS_CAPTION_FORMAT, orderCursor, screen.count, screen.missCount);
    screen.pictureLayout = false;
    screen.rows.clear();
    markCount = 0;
    screen.checked = false;
    screen.position = orderCursor;
    const int32_t number = order[orderCursor - 1];
    ++orderCursor;
    ShowQuestion(number);
}

void DrillSession::End() {
    if (screen.ended) return;
    screen.sound = "";
    screen.ended = true;
}

void DrillSession::GoOn() {
    if (screen.ended && !screen.hasBox) screen.ended = false;
}

// The program's question display, on the verdict of the record: the layout
// changes before the counts are judged, the question area before the item
// lines are, and only a question shown draws for its shuffle.
void DrillSession::ShowQuestion(int32_t number) {
    const QuestionVerdict& verdict = bank.Verdict(number);
    screen.number = number;
    screen.notes = verdict.notes;
    screen.tags = verdict.tags;
    if (verdict.fault == QUESTION_NOT_FOUND) return Refuse(verdict);
    if (verdict.kind == PICTURE_QUESTION) {
        screen.pictureLayout = true;
        screen.pictureName = verdict.pictureName;
    }
    if (verdict.fault == QUESTION_BAD_COUNTS) return Refuse(verdict);
    screen.text = verdict.shownText;
    if (!verdict.Shown()) return Refuse(verdict);

    const int32_t itemCount = static_cast<int32_t>(verdict.items.size());
    int32_t displayOrder[MAX_QUESTION_ITEMS];
    ShuffleItems(itemCount, displayOrder);
    for (int32_t row = 0; row < itemCount; ++row) {
        const ShownItem& item = verdict.items[displayOrder[row]];
        screen.rows.push_back({item.bytes, item.correct, displayOrder[row]});
    }
}

void DrillSession::Refuse(const QuestionVerdict& verdict) {
    screen.refused = true;
    screen.faultLine = verdict.faultLine ? verdict.faultLine : verdict.headerLine;
    screen.hasBox = true;
    screen.boxCaption = ERROR_BOX_CAPTION;
    screen.boxText = RefusalText(verdict.fault);
    screen.ended = true;
}

void DrillSession::NoteMissed(int32_t number) {
    if (std::find(screen.missed.begin(), screen.missed.end(), number) == screen.missed.end())
        screen.missed.push_back(number);
}

}  // namespace web

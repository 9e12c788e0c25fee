/*
 * Plays the program's drill on one DrillState and records what a learner would see in a
 * web::Screen. Start opens the bank, deals the order and resets both records; after it each Next
 * brings up the question at orderCursor, and Ok compares the selected rows with the answerKey that
 * ShowQuestion filled. Every box, be it the summary or a refusal, sets screen.ended, and from then
 * on Ok and Next return at once.
 */
#include "tests/web/program_drill.h"

#include <algorithm>
#include <cstdio>

#include "drill/box_texts.h"
#include "drill/drill_state.h"
#include "drill/question.h"
#include "drill/random.h"

using namespace bank;

namespace webtest {

ProgramDrill::ProgramDrill(const std::string& bankPath, const DrillView& view) : bankPath(bankPath), view(view) {}

ProgramDrill::~ProgramDrill() { CloseBank(&drill.bankFile); }

void ProgramDrill::Start(uint32_t seed, const std::vector<int32_t>* chosen) {
    // Closed before the record is replaced, since the fresh DrillState overwrites the bankFile of
    // an earlier Start.
    CloseBank(&drill.bankFile);
    drill = DrillState();
    SeedRandom(seed);
    OpenAndDealBank(bankPath.c_str());
    numbers.clear();
    if (chosen) {
        // As the learner's start gives them: only numbers that the drill asks for.
        for (int32_t number : *chosen)
            if (number >= 1 && number <= drill.questionCount) numbers.push_back(number);
        // Seeding again makes this deal depend only on the seed and on how many numbers are left.
        // If none is left, numbers is empty as in the program's own deal, but questionCount is 0,
        // so no position is looked up.
        SeedRandom(seed);
        drill.questionCount = static_cast<int32_t>(numbers.size());
        DealQuestionOrder(drill.questionCount, drill.questionOrder);
    }
    markRows = 0;
    screen = web::Screen();
    screen.caption = MAIN_CAPTION;
    screen.seed = seed;
    screen.count = drill.questionCount;
}

// Both the order and its values count from 1, while numbers counts from 0: with the numbers 5, 2,
// 9 a dealt 3 reads numbers[2], which is 9.
std::vector<int32_t> ProgramDrill::Order() const {
    std::vector<int32_t> order;
    for (int32_t k = 1; k <= drill.questionCount; ++k)
        order.push_back(numbers.empty() ? drill.questionOrder[k] : numbers[drill.questionOrder[k] - 1]);
    return order;
}

// OnOk and CheckAnswer.
void ProgramDrill::Ok(uint32_t selectedRows) {
    if (screen.ended) return;
    const int32_t rows = static_cast<int32_t>(screen.rows.size());
    // Next takes a markRows of 0 to mean that the question was left without "OK".
    markRows = rows;
    screen.checked = rows > 0;
    // Right means that every row's bit equals its key: with the key 1, 0 only the mask 1 is right,
    // and 3 fails at row 1. With no rows the loop never runs and the press counts as right.
    int check = 1;
    for (int32_t row = 0; row < rows && check; ++row)
        if ((((selectedRows >> row) & 1u) != 0) != (drill.answerKey[row] != 0)) check = 0;
    screen.verdict = check ? web::Screen::RIGHT : web::Screen::WRONG;
    screen.chosenRows = selectedRows;
    if (check) {
        screen.sound = "seikai";
    } else {
        screen.sound = "miss";
        // Counts every wrong press, while Missed lists the number once.
        ++drill.missCount;
        Missed(screen.number);
    }
    screen.missCount = drill.missCount;
}

// OnNext.
void ProgramDrill::Next() {
    if (screen.ended) return;
    screen.sound = "";
    screen.verdict = web::Screen::NO_VERDICT;
    screen.chosenRows = 0;
    if (markRows == 0) {
        ++drill.unansweredCount;
        // The first press of a drill also raises the count, but with no rows on screen there is no
        // question to list.
        if (!screen.rows.empty()) {
            Missed(screen.number);
            screen.skipped.push_back(screen.number);
        }
    }
    screen.unanswered = std::max(drill.unansweredCount, 0);
    // Returns before the caption is made, so the last question's caption stays behind the summary.
    if (drill.orderCursor > drill.questionCount) {
        char summary[1024];
        std::snprintf(summary, sizeof summary, SUMMARY_FORMAT, drill.questionCount, drill.missCount,
                      drill.unansweredCount);
        return Box(SUMMARY_CAPTION, summary);
    }
    char caption[1024];
    std::snprintf(caption, sizeof caption, PROGRESS_CAPTION_FORMAT, drill.orderCursor, drill.questionCount,
                  drill.missCount);
    screen.caption = caption;
    screen.pictureLayout = false;
    screen.rows.clear();
    markRows = 0;
    screen.checked = false;
    screen.position = drill.orderCursor;
    // The cursor moves on only after the caption and the position have used it.
    const int32_t dealt = drill.questionOrder[drill.orderCursor++];
    ShowQuestion(numbers.empty() ? dealt : numbers[dealt - 1]);
}

void ProgramDrill::End() {
    if (screen.ended) return;
    screen.sound = "";
    screen.ended = true;
}

// The program has no way back from "End": the page's, on the same record.
void ProgramDrill::GoOn() {
    // A box ends the drill for good; only a plain End can be taken back.
    if (screen.ended && !screen.hasBox) screen.ended = false;
}

// ShowQuestion.
void ProgramDrill::ShowQuestion(int32_t number) {
    screen.number = number;
    screen.notes = view.Verdict(number).notes;
    screen.tags = view.Verdict(number).tags;
    LoadedQuestion question;
    const QuestionFault fault = LoadQuestion(number, &drill.bankFile, drill.pictureName, &question);
    // Where a refusal returns decides what stays on screen: here the text of the question before,
    // after bad counts that text but with the new layout, and after later faults the new text
    // without rows.
    if (fault == QUESTION_NOT_FOUND) return Refuse(fault);
    if (question.kind == PICTURE_QUESTION) {
        screen.pictureLayout = true;
        screen.pictureName = drill.pictureName;
    }
    if (fault == QUESTION_BAD_COUNTS) return Refuse(fault);
    char text[QUESTION_TEXT_SIZE];
    ComposeQuestionText(number, question.text, text);
    screen.text = text;
    if (fault != QUESTION_LOADED) return Refuse(fault);
    for (int32_t row = 0; row < question.itemCount; ++row) {
        // The key is kept by displayed row, not by item, so that bit n of Ok's mask meets row n.
        drill.answerKey[row] = RowIsCorrect(question, row);
        screen.rows.push_back({question.itemTexts[question.displayOrder[row]], drill.answerKey[row] != 0,
                               question.displayOrder[row]});
    }
}

// The line at fault is the drill view's, which the program never tells.
void ProgramDrill::Refuse(QuestionFault fault) {
    const QuestionVerdict& verdict = view.Verdict(screen.number);
    screen.refused = true;
    screen.faultLine = verdict.faultLine ? verdict.faultLine : verdict.headerLine;
    Box(ERROR_BOX_CAPTION, RefusalText(fault));
}

void ProgramDrill::Box(const char* caption, const std::string& text) {
    screen.hasBox = true;
    screen.boxCaption = caption;
    screen.boxText = text;
    screen.ended = true;
}

void ProgramDrill::Missed(int32_t number) {
    if (number && std::find(screen.missed.begin(), screen.missed.end(), number) == screen.missed.end())
        screen.missed.push_back(number);
}

}  // namespace webtest

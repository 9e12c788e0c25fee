// The drill view against the drill itself: for every question the drill
// asks for, its own question load refuses it with the same box as the view,
// and shows what the view says it shows, byte for byte. The checker then
// reports an error quoting that box exactly for the questions refused, and
// the view of one question alone gives that question's verdict whole.
#include <cstring>
#include <map>
#include <string>

#include "bank/drill_view.h"
#include "check/bank_check.h"
#include "drill/box_texts.h"
#include "drill/drill_state.h"
#include "drill/question.h"
#include "fuzz_support.h"

using namespace bank;
using namespace check;
using namespace cli;

namespace {

// An argument that the finding lacks gives an empty text, which the callers below take as absent.
std::string Argument(const Finding& finding, const char* name) {
    for (const MessageArgument& argument : finding.arguments)
        if (std::string(argument.name) == name) return argument.value;
    return "";
}

// The box that the checker says each question ends in.
std::map<int32_t, std::string> RefusalsOfTheChecker(const BankChecker& checker) {
    std::map<int32_t, std::string> refusals;
    for (const Finding& finding : checker.Findings()) {
        if (finding.kind != DIAGNOSTIC_ERROR) continue;
        const std::string box = Argument(finding, "box");
        // An error without a box refuses no single question, so it has no place in the map.
        if (box.empty()) continue;
        // One finding can stand for a run of missing numbers: first 4 and last 6 put the same box
        // under 4, 5 and 6. Without a last, the run is the first number alone.
        if (finding.message == CHECK_NUMBER_MISSING || finding.message == CHECK_NUMBERS_MISSING) {
            const int32_t first = std::stoi(Argument(finding, "first"));
            const std::string last = Argument(finding, "last");
            for (int32_t n = first; n <= (last.empty() ? first : std::stoi(last)); ++n) {
                // A question ends in one box at most, so a second error with a box for the same
                // number is a failure, here and below.
                FUZZ_CHECK(refusals.count(n) == 0);
                refusals[n] = box;
            }
            continue;
        }
        // An error that has a box must also name its question: std::stoi throws on an empty text,
        // which ends the run.
        const int32_t number = std::stoi(Argument(finding, "number"));
        FUZZ_CHECK(refusals.count(number) == 0);
        refusals[number] = box;
    }
    return refusals;
}

// Compares only as much as the load got to before it stopped, so the order of the early returns
// follows the faults: nothing more for a question not found, no text after bad counts, and items
// only for a question that loaded.
void CheckAgainstLoad(const QuestionVerdict& verdict, QuestionFault fault, const LoadedQuestion& question,
                      const char* pictureName) {
    FUZZ_CHECK(verdict.fault == fault);
    if (fault == QUESTION_NOT_FOUND) return;
    FUZZ_CHECK(verdict.kind == question.kind);
    if (question.kind == PICTURE_QUESTION) FUZZ_CHECK(verdict.pictureName == pictureName);
    FUZZ_CHECK(verdict.textShown == (fault != QUESTION_BAD_COUNTS));
    if (!verdict.textShown) return;
    char composed[QUESTION_TEXT_SIZE];
    // The view's text is compared after the drill's own composing with the number, so that what is
    // matched is the text as shown and not the bank's raw bytes.
    ComposeQuestionText(verdict.number, question.text, composed);
    FUZZ_CHECK(verdict.shownText == composed);
    if (fault != QUESTION_LOADED) return;
    FUZZ_CHECK(static_cast<int32_t>(verdict.items.size()) == question.itemCount);
    for (int32_t slot = 0; slot < question.itemCount; ++slot) {
        FUZZ_CHECK(verdict.items[slot].bytes == question.itemTexts[slot]);
        FUZZ_CHECK(verdict.items[slot].correct == (question.itemIsCorrect[slot] != 0));
    }
}

// Every field of the verdict, as the view of one question alone takes it.
void CheckSameVerdict(const QuestionVerdict& alone, const QuestionVerdict& whole) {
    FUZZ_CHECK(alone.number == whole.number && alone.fault == whole.fault);
    // The line numbers must agree too, so a view of one question still has to count the lines of
    // those before it.
    FUZZ_CHECK(alone.headerLine == whole.headerLine && alone.faultLine == whole.faultLine);
    FUZZ_CHECK(alone.kind == whole.kind && alone.header == whole.header && alone.tags == whole.tags);
    FUZZ_CHECK(alone.pictureName == whole.pictureName);
    FUZZ_CHECK(alone.textShown == whole.textShown && alone.textLine == whole.textLine);
    FUZZ_CHECK(alone.text == whole.text && alone.shownText == whole.shownText);
    FUZZ_CHECK(alone.itemLines[0] == whole.itemLines[0] && alone.itemLines[1] == whole.itemLines[1]);
    FUZZ_CHECK(alone.items.size() == whole.items.size());
    for (std::size_t k = 0; k < alone.items.size() && k < whole.items.size(); ++k)
        FUZZ_CHECK(alone.items[k].bytes == whole.items[k].bytes && alone.items[k].correct == whole.items[k].correct);
    FUZZ_CHECK(alone.notes == whole.notes);
    FUZZ_CHECK(alone.notesLine == whole.notesLine && alone.notesLeftOut == whole.notesLeftOut);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    BankFile bank;
    OpenFuzzBank(&bank, data, size);
    DrillView view;
    BankChecker checker(view, "data.txt", TOOL_ENGLISH);
    // One walk feeds both, so the view and the checker judge the same lines.
    WalkBank(&bank, {&view, &checker});
    const std::map<int32_t, std::string> refusals = RefusalsOfTheChecker(checker);

    RewindBank(&bank);
    const int32_t counted = CountQuestions(&bank);
    // The drill's count may stop at INT32_MAX, and only then may the view have counted more
    // headers.
    FUZZ_CHECK(view.HeaderCount() == counted || (counted == INT32_MAX && view.HeaderCount() >= counted));
    FUZZ_CHECK(view.AskedCount() == (counted < MAX_QUESTIONS ? counted : MAX_QUESTIONS));
    // Being static, it keeps its contents from question to question and from input to input, so it
    // is cleared before each load; otherwise texts left from an earlier question could take part
    // in the comparison.
    static LoadedQuestion question;
    for (int32_t number = 1; number <= view.AskedCount(); ++number) {
        question = LoadedQuestion();
        char pictureName[PICTURE_NAME_SIZE] = {};
        // The bank is not rewound between loads, so each load has to find its number from wherever
        // the last one left off.
        const QuestionFault fault = LoadQuestion(number, &bank, pictureName, &question);
        const QuestionVerdict& verdict = view.Verdict(number);
        FUZZ_CHECK(verdict.number == number);
        CheckAgainstLoad(verdict, fault, question, pictureName);
        auto said = refusals.find(number);
        // Both directions count: a loaded question must have no error with a box, and a refused
        // one must have exactly the drill's text for its fault.
        if (fault == QUESTION_LOADED)
            FUZZ_CHECK(said == refusals.end());
        else
            FUZZ_CHECK(said != refusals.end() && said->second == RefusalText(fault));
    }
    // One question alone, chosen by the input's size.
    if (view.AskedCount() > 0) {
        // Gives a number from 1 to AskedCount: a size of 10 with 4 questions asked picks 3. The
        // condition above keeps the divisor from being zero.
        const int32_t number = 1 + static_cast<int32_t>(size % static_cast<std::size_t>(view.AskedCount()));
        DrillView alone = DrillView::OfOneQuestion(number);
        RewindBank(&bank);
        WalkBank(&bank, {&alone});
        CheckSameVerdict(alone.Verdict(number), view.Verdict(number));
    }
    // The bank must be closed before the next input, which replaces the bytes of the one in-memory
    // file.
    CloseBank(&bank);
    return 0;
}

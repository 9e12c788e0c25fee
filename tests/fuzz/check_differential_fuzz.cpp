// The checker against the drill itself: for every question the drill asks
// for, its question load refuses it exactly when the checker reports an
// error for that question that quotes the same box.
#include <map>
#include <string>

#include "check/bank_check.h"
#include "drill/box_texts.h"
#include "drill/drill_state.h"
#include "fuzz_support.h"

namespace {

// Gives the value of the first argument with this name, or "" when the finding has none, so
// callers can't tell an absent argument from an empty one.
std::string Argument(const Finding& finding, const char* name) {
    for (const MessageArgument& argument : finding.arguments)
        if (std::string(argument.name) == name) return argument.value;
    return "";
}

// The box that the checker says each question ends in.
std::map<int32_t, std::string> RefusalsOfTheChecker(const BankChecker& checker) {
    // Maps question number to box text. Only errors that carry a box count: warnings, and errors
    // without a box, say nothing about how a question's load ends.
    std::map<int32_t, std::string> refusals;
    for (const Finding& finding : checker.Findings()) {
        if (finding.kind != DIAGNOSTIC_ERROR) continue;
        const std::string box = Argument(finding, "box");
        if (box.empty()) continue;
        if (finding.message == CHECK_NUMBER_MISSING || finding.message == CHECK_NUMBERS_MISSING) {
            const int32_t first = std::stoi(Argument(finding, "first"));
            const std::string last = Argument(finding, "last");
            // One finding can cover a run of missing numbers: first 3 and last 5 enter 3, 4 and 5
            // with the same box. Without a last, only the first is entered.
            for (int32_t n = first; n <= (last.empty() ? first : std::stoi(last)); ++n) {
                // A load ends in one fault, so a second boxed error for the same number breaks the
                // comparison and must fail here, not overwrite the first.
                FUZZ_CHECK(refusals.count(n) == 0);
                refusals[n] = box;
            }
            continue;
        }
        const int32_t number = std::stoi(Argument(finding, "number"));
        FUZZ_CHECK(refusals.count(number) == 0);
        refusals[number] = box;
    }
    return refusals;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    BankFile bank;
    OpenFuzzBank(&bank, data, size);
    BankChecker checker("data.txt", TOOL_ENGLISH);
    WalkBank(&bank, {&checker});
    const std::map<int32_t, std::string> refusals = RefusalsOfTheChecker(checker);

    RewindBank(&bank);
    const int32_t asked = CountQuestions(&bank) < MAX_QUESTIONS ? CountQuestions(&bank) : MAX_QUESTIONS;
    FUZZ_CHECK(checker.QuestionCount() == CountQuestions(&bank) || checker.QuestionCount() > MAX_QUESTIONS);
    static LoadedQuestion question;
    char pictureName[PICTURE_NAME_SIZE] = {};
    for (int32_t number = 1; number <= asked; ++number) {
        const QuestionFault fault = LoadQuestion(number, &bank, pictureName, &question);
        // Checked both ways: a loaded question must have no entry, and a refused one must have an
        // entry with exactly the text of its fault.
        auto said = refusals.find(number);
        if (fault == QUESTION_LOADED)
            FUZZ_CHECK(said == refusals.end());
        else
            FUZZ_CHECK(said != refusals.end() && said->second == RefusalText(fault));
    }
    CloseBank(&bank);
    return 0;
}

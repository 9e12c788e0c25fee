// The bank checker over an arbitrary bank: its report must add up, and every
// question that the drill would refuse must show up as an error.
#include <cstring>

#include "check/bank_check.h"
#include "drill/question.h"
#include "fuzz_support.h"

namespace {

int32_t CountedQuestions(const char* path) {
    BankFile bank;
    FUZZ_CHECK(OpenBank(&bank, path) == 1);
    const int32_t count = CountQuestions(&bank);
    CloseBank(&bank);
    return count;
}

// Whether the drill, asking for 1 to questionCount, would stop on some question.
bool DrillWouldStop(const char* path, int32_t questionCount) {
    if (questionCount < 1) return true;
    BankFile bank;
    FUZZ_CHECK(OpenBank(&bank, path) == 1);
    static LoadedQuestion question;
    char pictureName[PICTURE_NAME_SIZE] = {};
    bool stops = false;
    const int32_t asked = questionCount < MAX_QUESTIONS ? questionCount : MAX_QUESTIONS;
    for (int32_t number = 1; number <= asked && !stops; ++number)
        stops = LoadQuestion(number, &bank, pictureName, &question) != QUESTION_LOADED;
    CloseBank(&bank);
    return stops;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::size_t lineCount = ExpectedLines(data, size).size();
    const char* path = WriteFuzzBank(data, size);

    BankCheck check;
    FUZZ_CHECK(CheckBankFile(path, &check) == 1);
    FUZZ_CHECK(check.questionCount == CountedQuestions(path));
    int errors = 0, warnings = 0, previousLine = 1;
    for (const BankDiagnostic& diagnostic : check.diagnostics) {
        FUZZ_CHECK(diagnostic.line >= previousLine);
        FUZZ_CHECK(diagnostic.line <= static_cast<int>(lineCount) + 1);
        FUZZ_CHECK(!diagnostic.message.empty());
        previousLine = diagnostic.line;
        if (diagnostic.kind == DIAGNOSTIC_ERROR) ++errors;
        else ++warnings;
    }
    FUZZ_CHECK(errors == check.errorCount && warnings == check.warningCount);
    if (DrillWouldStop(path, check.questionCount)) FUZZ_CHECK(check.errorCount > 0);

    std::string report, errorOutput;
    const int status = RunBankCheck(path, false, &report, &errorOutput);
    FUZZ_CHECK(status == (check.errorCount > 0 ? 1 : 0));
    FUZZ_CHECK(errorOutput.empty());
    FUZZ_CHECK(!report.empty() && report.back() == '\n');
    return 0;
}

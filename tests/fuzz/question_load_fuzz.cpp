// The whole question load over an arbitrary bank and number: a loaded
// question keeps every invariant of the display and takes exactly 2000 draws;
// a refused one takes none.
#include <cstring>

#include "drill/question.h"
#include "drill/random.h"
#include "fuzz_support.h"

using namespace bank;

namespace {

int DrawAfter(uint32_t seed, int draws) {
    SeedRandom(seed);
    for (int i = 0; i < draws; ++i) NextRandom();
    return NextRandom();
}

void CheckLoadedQuestion(const LoadedQuestion& question) {
    FUZZ_CHECK(question.itemCount >= 1 && question.itemCount <= MAX_QUESTION_ITEMS);
    FUZZ_CHECK(question.correctCount >= 0 && question.correctCount <= question.itemCount);
    FUZZ_CHECK(std::memchr(question.text, '\0', BANK_LINE_SIZE) != nullptr);
    bool seen[MAX_QUESTION_ITEMS] = {};
    for (int row = 0; row < question.itemCount; ++row) {
        const int32_t slot = question.displayOrder[row];
        FUZZ_CHECK(slot >= 0 && slot < question.itemCount);
        FUZZ_CHECK(!seen[slot]);
        seen[slot] = true;
        FUZZ_CHECK(RowIsCorrect(question, row) == (slot < question.correctCount));
        const char* text = question.itemTexts[slot];
        const void* end = std::memchr(text, '\0', ITEM_SLOT_SIZE);
        FUZZ_CHECK(end != nullptr && end != text);
    }
}

}  // namespace

// The first byte is the question number, small ones and negative ones alike,
// the next one the seed; the rest is the bank.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int32_t number = static_cast<int8_t>(data[0]);
    const uint32_t seed = data[1];

    BankFile bank;
    OpenFuzzBank(&bank, data + 2, size - 2);
    struct {
        char pictureName[PICTURE_NAME_SIZE];
        char guard[16];
    } store;
    std::memset(&store, 'G', sizeof store);
    store.pictureName[0] = '\0';
    static LoadedQuestion question;
    question = LoadedQuestion();

    SeedRandom(seed);
    const QuestionFault fault = LoadQuestion(number, &bank, store.pictureName, &question);
    const int nextDraw = NextRandom();
    CloseBank(&bank);

    for (char c : store.guard) FUZZ_CHECK(c == 'G');
    FUZZ_CHECK(std::memchr(store.pictureName, '\0', PICTURE_NAME_SIZE) != nullptr);
    if (fault != QUESTION_LOADED) {
        FUZZ_CHECK(nextDraw == DrawAfter(seed, 0));
        return 0;
    }
    FUZZ_CHECK(question.kind == PLAIN_QUESTION || question.kind == PICTURE_QUESTION);
    if (question.kind == PICTURE_QUESTION) FUZZ_CHECK(store.pictureName[0] != '\0');
    CheckLoadedQuestion(question);
    FUZZ_CHECK(nextDraw == DrawAfter(seed, 2000));
    return 0;
}

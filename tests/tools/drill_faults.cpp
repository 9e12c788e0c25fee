// What the drill itself does with each question of a bank, through its own
// count and question load, one line per number it asks for:
//   NUMBER shown TEXT ITEM... | NUMBER refused BOX
// each text in hexadecimal, the items in file order with "+" before a
// correct one and "-" before another,
// so that a test can hold every tool's word about the bank against it.
#include <cstdio>
#include <cstring>
#include <string>

#include "drill/box_texts.h"
#include "drill/drill_state.h"
#include "drill/question.h"

using namespace bank;

namespace {

std::string Hex(const char* bytes) {
    std::string hex;
    for (std::size_t i = 0; bytes[i] != '\0'; ++i) {
        char two[3];
        std::snprintf(two, sizeof two, "%02X", static_cast<unsigned char>(bytes[i]));
        hex += two;
    }
    return hex.empty() ? "-" : hex;
}

}  // namespace

int main(int argc, char** argv) {
    BankFile bank;
    if (argc != 2 || !OpenBank(&bank, argv[1])) {
        std::fprintf(stderr, "usage: drill_faults BANK\n");
        return 2;
    }
    int32_t asked = CountQuestions(&bank);
    if (asked > MAX_QUESTIONS) asked = MAX_QUESTIONS;
    static LoadedQuestion question;
    char pictureName[PICTURE_NAME_SIZE] = {};
    for (int32_t number = 1; number <= asked; ++number) {
        question = LoadedQuestion();
        const QuestionFault fault = LoadQuestion(number, &bank, pictureName, &question);
        std::string text = question.text;
        if (!text.empty() && text.back() == '\n') text.pop_back();
        if (fault == QUESTION_LOADED) {
            std::printf("%d shown %s", number, Hex(text.c_str()).c_str());
            for (int32_t slot = 0; slot < question.itemCount; ++slot)
                std::printf(" %c%s", question.itemIsCorrect[slot] ? '+' : '-', Hex(question.itemTexts[slot]).c_str());
            std::printf("\n");
        } else
            std::printf("%d refused %s\n", number, Hex(RefusalText(fault)).c_str());
    }
    CloseBank(&bank);
    return 0;
}

// An answer written in any of the styles that teachers use names exactly
// the items meant, whatever the items' own texts: item numbers in either
// width, letters of either case and width, kana of either width and circled
// numbers, apart by any of the marks that part an answer (or by nothing,
// between circled numbers). The whole import of a CSV whose cells are made
// of column names, answers and marks runs clean under the sanitizers.
#include <string>
#include <vector>

#include "exchange/csv/csv_answers.h"
#include "exchange/import_bank.h"
#include "fuzz_support.h"

using namespace exchange;

namespace {

// The ways to write item n (1 to 10).
std::string IndexIn(int style, int n) {
    static const char* const KANA[] = {"ア", "イ", "ウ", "エ", "オ", "カ", "キ", "ク", "ケ", "コ"};
    static const char* const HALF_KANA[] = {"ｱ", "ｲ", "ｳ", "ｴ", "ｵ", "ｶ", "ｷ", "ｸ", "ｹ", "ｺ"};
    static const char* const CIRCLED[] = {"①", "②", "③", "④", "⑤", "⑥", "⑦", "⑧", "⑨", "⑩"};
    static const char* const FULL_DIGITS[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
    switch (style % 7) {
    case 0: return std::to_string(n);
    case 1: return n == 10 ? std::string(FULL_DIGITS[1]) + FULL_DIGITS[0] : FULL_DIGITS[n];
    case 2: return std::string(1, static_cast<char>('A' + n - 1));
    case 3: return std::string(1, static_cast<char>('a' + n - 1));
    case 4: return KANA[n - 1];
    case 5: return HALF_KANA[n - 1];
    default: return CIRCLED[n - 1];
    }
}

const char* const SEPARATORS[] = {",", " ", "、", "・", ";", "，", "　", "\n", ", "};
const std::size_t SEPARATOR_COUNT = sizeof SEPARATORS / sizeof SEPARATORS[0];

// The pieces of an item's text and of the CSV made below.
const char* const PIECES[] = {
    "1", "2", "10", "A", "b", "ア", "ｳ", "②", "１", "東京", " ", ",", "、", "・", "|", "\n", "\"", "TRUE", "○",
    "×", "問題文", "選択肢ア", "選択肢", "正解", "答え", "choice_1_text", "choice_1_is_correct", "No.", "分野",
};
const std::size_t PIECE_COUNT = sizeof PIECES / sizeof PIECES[0];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const int itemCount = data[0] % 10 + 1;
    const unsigned chosenBits = data[1] | (data[2] << 8);
    std::vector<AnswerItem> items;
    std::size_t at = 3;
    for (int n = 1; n <= itemCount; ++n) {
        std::string text;
        for (; at < size && data[at] != 0xFF; ++at) text += PIECES[data[at] % PIECE_COUNT];
        ++at;
        items.push_back({n, text});
    }
    std::string answer;
    std::vector<int> chosen;
    for (int n = 1; n <= itemCount; ++n) {
        if (!((chosenBits >> (n - 1)) & 1)) continue;
        const unsigned char how = at < size ? data[at++] : 0;
        const int style = how % 7;
        // Circled numbers need no mark between them; the others do.
        if (!answer.empty() && !(style == 6 && how & 0x80)) answer += SEPARATORS[(how >> 3) % SEPARATOR_COUNT];
        answer += IndexIn(style, n);
        chosen.push_back(n);
    }
    if (!chosen.empty()) {
        AnswerReading reading;
        FUZZ_CHECK(ReadAnswer(answer, items, &reading));
        FUZZ_CHECK(reading.numbers == chosen);
    }

    // The rest of the input, as pieces, is a CSV of its own.
    std::string csv;
    for (; at < size; ++at) csv += PIECES[data[at] % PIECE_COUNT];
    ImportQuestions(csv, FORMAT_CSV, {false, true});
    return 0;
}

#include "exchange/csv/csv_answers.h"

#include <cstdlib>

#include "cli/text_blanks.h"
#include "exchange/csv/csv_columns.h"
#include "exchange/source_text/name_fold.h"
#include "exchange/source_text/text_words.h"
#include "text/unicode.h"

namespace exchange {

using namespace cli;

namespace {

// The marks that part an answer, as UTF-8.
const char* const ANSWER_SEPARATORS[] = {",", ";", "\xE3\x80\x81" /* 、 */, "\xEF\xBC\x8C" /* ， */,
                                         "\xE3\x83\xBB" /* ・ */, "\xEF\xBD\xA5" /* ･ */, "\xEF\xBC\x9B" /* ； */};

std::size_t SeparatorLengthAt(const std::string& text, std::size_t at) {
    if (std::size_t blank = BlankLengthAt(text, at)) return blank;
    for (const char* separator : ANSWER_SEPARATORS) {
        const std::string s = separator;
        if (text.compare(at, s.size(), s) == 0) return s.size();
    }
    return 0;
}

// ① to ⑳, ⓪, and the circled numbers of the dingbats: "①③" is two
// parts, though nothing stands between them.
bool IsCircledNumber(char32_t c) {
    return (c >= 0x2460 && c <= 0x2473) || c == 0x24EA || (c >= 0x2776 && c <= 0x2793);
}

std::vector<std::string> AnswerParts(const std::string& answer) {
    std::vector<std::string> parts;
    std::string part;
    for (std::size_t at = 0; at < answer.size();) {
        char32_t c;
        bool valid;
        const std::size_t characterLength = text::ReadUtf8(answer.data() + at, answer.size() - at, &c, &valid);
        const std::size_t length = SeparatorLengthAt(answer, at);
        if (length || IsCircledNumber(c)) {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        }
        if (length) {
            at += length;
        } else if (IsCircledNumber(c)) {
            parts.push_back(answer.substr(at, characterLength));
            at += characterLength;
        } else {
            part.append(answer, at, characterLength);
            at += characterLength;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

// The items' texts as an answer may name them: without the blanks at their
// edges, and folded once a part needs them so.
struct ItemTexts {
    std::vector<std::string> trimmed, folded;
};

// The item whose text the part is: the same bytes, else the same folded
// text when only one item has it; 0 for none.
int ItemOfText(const std::string& part, const std::string& foldedPart, const std::vector<AnswerItem>& items,
               ItemTexts* texts) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (texts->trimmed[i] == part) return items[i].number;
    }
    if (texts->folded.empty()) {
        for (const std::string& text : texts->trimmed) texts->folded.push_back(FoldName(text));
    }
    int found = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (texts->folded[i] != foldedPart) continue;
        if (found) return 0;
        found = items[i].number;
    }
    return found;
}

bool HasItem(const std::vector<AnswerItem>& items, int number) {
    for (const AnswerItem& item : items) {
        if (item.number == number) return true;
    }
    return false;
}

bool LettersNameItems(const std::string& folded, const std::vector<AnswerItem>& items) {
    const std::vector<int> run = LetterRunIndexes(folded);
    if (run.empty()) return false;
    for (int number : run) {
        if (!HasItem(items, number)) return false;
    }
    return true;
}

}  // namespace

bool ReadAnswer(const std::string& answer, const std::vector<AnswerItem>& items, AnswerReading* reading) {
    const std::string whole = TrimBlanks(answer);
    ItemTexts texts;
    for (const AnswerItem& item : items) texts.trimmed.push_back(TrimBlanks(item.text));
    AnswerReading parts;
    for (const std::string& part : AnswerParts(whole)) {
        const std::string folded = FoldName(part);
        const int index = ItemIndexOf(folded);
        const int byText = ItemOfText(part, folded, items, &texts);
        // "5" where the items are 4, 5, 6 and 7 can only be the second.
        if (index && !HasItem(items, index) && byText) {
            parts.numbers.push_back(byText);
        } else if (index) {
            parts.numbers.push_back(index);
            if (byText && byText != index) parts.ambiguous.push_back({part, index, byText});
        } else if (byText) {
            parts.numbers.push_back(byText);
        } else if (LettersNameItems(folded, items)) {
            // "ACD": the letters of the items, written without a mark between.
            for (int number : LetterRunIndexes(folded)) parts.numbers.push_back(number);
        } else if (parts.unread.empty()) {
            parts.unread = part;
        }
    }
    // An item's text may hold blanks or commas: the whole answer is then
    // that text, rather than parts of it.
    const int wholeItem = ItemOfText(whole, FoldName(whole), items, &texts);
    if (!parts.unread.empty() && wholeItem) {
        reading->numbers = {wholeItem};
        return true;
    }
    if (wholeItem && parts.numbers != std::vector<int>{wholeItem} && parts.ambiguous.empty() &&
        AnswerParts(whole).size() > 1) {
        parts.ambiguous.push_back({whole, parts.numbers.front(), wholeItem});
    }
    *reading = parts;
    return parts.unread.empty();
}

bool ReadItemWeight(const std::string& cell, bool* correct) {
    const std::string value = FoldName(TrimBlanks(cell));
    if (value.empty()) return *correct = false, true;
    char* end = nullptr;
    const double weight = std::strtod(value.c_str(), &end);
    if (end == value.c_str() || *end != '\0') return false;
    *correct = weight > 0;
    return true;
}

bool ReadItemCorrect(const std::string& cell, bool* correct) {
    const std::string value = FoldName(TrimBlanks(cell));
    for (const char* yes : {"true", "1", "\xE2\x97\x8B" /* ○ */, "\xE2\x97\xAF" /* ◯ */, "\xE3\x80\x87" /* 〇 */,
                            "\xE6\xAD\xA3" /* 正 */}) {
        if (value == yes) return *correct = true, true;
    }
    for (const char* no : {"", "false", "0", "\xC3\x97" /* × */, "\xE2\x9C\x95" /* ✕ */, "\xE8\xAA\xA4" /* 誤 */}) {
        if (value == no) return *correct = false, true;
    }
    return false;
}

std::vector<CellItem> SplitItemCell(const std::string& cell) {
    char mark = ';';
    for (char candidate : {'|', '\n'}) {
        if (cell.find(candidate) != std::string::npos) {
            mark = candidate;
            break;
        }
    }
    std::vector<CellItem> items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = cell.find(mark, start);
        const std::string piece = cell.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::size_t lead = 0;
        while (std::size_t blank = BlankLengthAt(piece, lead)) lead += blank;
        items.push_back({TrimBlanks(piece), start + lead});
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // A mark at the end, or a line break after the last item, ends the list.
    while (!items.empty() && items.back().text.empty()) items.pop_back();
    return items;
}

}  // namespace exchange

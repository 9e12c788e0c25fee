#include "exchange/csv/csv_columns.h"

#include "bank/bank_file.h"
#include "exchange/source_text/name_fold.h"
#include "exchange/source_text/text_words.h"
#include "text/unicode.h"

namespace exchange {

namespace {

// The key of a name: folded, without the blanks (a line break in a header
// cell too) and the marks that authors put between its words.
std::string ColumnKey(const std::string& name) {
    std::string key;
    for (char c : FoldName(name)) {
        if (!bank::IsBankSpace(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') key.push_back(c);
    }
    return key;
}

struct RoleNames {
    ColumnRole role;
    const char* optionName;  // for --columns; null for a role that it does not give
    ExchangeMessage said;
    std::vector<const char*> names;  // keys, as ColumnKey makes them
};

// Every name of a column whose role it tells alone. The items' columns are
// made of the prefixes and indexes below.
const RoleNames ROLE_NAMES[] = {
    {COLUMN_NUMBER, "number", EXCHANGE_ROLE_NUMBER, {"番号", "問題番号", "問番号", "no", "id", "number", "#"}},
    {COLUMN_QUESTION, "question", EXCHANGE_ROLE_QUESTION,
     {"問題", "問題文", "設問", "本文", "問", "question", "questiontext", "stem"}},
    {COLUMN_ITEM_LIST, "items", EXCHANGE_ROLE_ITEMS, {"選択肢", "items", "choices", "options", "answers"}},
    {COLUMN_ANSWER, "answer", EXCHANGE_ROLE_ANSWER,
     {"正解", "正答", "答え", "解答", "正解番号", "answer", "correctanswer", "correct"}},
    {COLUMN_EXPLANATION, "explanation", EXCHANGE_ROLE_EXPLANATION,
     {"解説", "説明", "explanation", "feedback", "generalfeedback"}},
    {COLUMN_TAGS, "tags", EXCHANGE_ROLE_TAGS,
     {"分野", "分類", "科目", "単元", "カテゴリ", "カテゴリー", "タグ", "category", "tags", "tag", "subject", "topic"}},
    {COLUMN_PICTURE, "picture", EXCHANGE_ROLE_PICTURE, {"図", "画像", "picture", "image", "figure"}},
};

// What may stand between a role's name and the rest of a column's name:
// the marks that ColumnKey leaves out, and the opening brackets.
bool IsNameSeparator(char32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '_' || c == '-' || c == '.' || c == '(' ||
           c == '[' || c == '<' || c == '{' || c == 0x300C /* 「 */ || c == 0x3010 /* 【 */ || c == 0x3014 /* 〔 */ ||
           c == 0x3008 /* 〈 */ || c == 0x300A /* 《 */ || c == 0x3000;
}

// The role whose name the column's name begins with, followed by a
// separator, or, in camel case, by a capital ("answerIndex").
bool RoleOfPrefix(const std::string& name, Column* column) {
    const std::string folded = FoldName(name);
    for (const RoleNames& role : ROLE_NAMES) {
        for (const std::string n : role.names) {
            if (folded.compare(0, n.size(), n) != 0 || folded.size() == n.size()) continue;
            char32_t next;
            bool valid;
            text::ReadUtf8(folded.data() + n.size(), folded.size() - n.size(), &next, &valid);
            const bool camel = name.compare(0, n.size(), n) == 0 && name[n.size()] >= 'A' && name[n.size()] <= 'Z';
            if (IsNameSeparator(next) || camel) return *column = {role.role, 0, false, true}, true;
        }
    }
    return false;
}

// An item's column is a prefix and an index ("選択肢ア", "item3", "choice_b"),
// or a bare letter or kana ("A", "ア"), then an optional "text"; a column
// that tells whether the item is correct ends in one of ITEM_CORRECT_ENDS.
const char* const ITEM_PREFIXES[] = {"選択肢", "item", "choice", "option", "選択", ""};
const char* const ITEM_TEXT_ENDS[] = {"", "text"};
const char* const ITEM_CORRECT_ENDS[] = {"iscorrect", "correct", "正誤", "正解"};
const char* const ITEM_WEIGHT_END = "weight";

const char* const KANA_INDEXES[] = {"ア", "イ", "ウ", "エ", "オ", "カ", "キ", "ク", "ケ", "コ"};
const int LETTER_INDEXES = 10;

bool StartsWith(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }

// The index at the start of the key, and its length; 0 for none. A bare
// column (no prefix) takes no number, which would be any numbered column.
int IndexAtStart(const std::string& key, bool bare, std::size_t* length) {
    if (!key.empty() && key[0] >= 'a' && key[0] < 'a' + LETTER_INDEXES) {
        *length = 1;
        return key[0] - 'a' + 1;
    }
    for (int i = 0; i < 10; ++i) {
        if (StartsWith(key, KANA_INDEXES[i])) {
            *length = std::string(KANA_INDEXES[i]).size();
            return i + 1;
        }
    }
    if (bare) return 0;
    std::size_t digits = 0;
    while (digits < key.size() && digits < 3 && key[digits] >= '0' && key[digits] <= '9') ++digits;
    if (digits == 0 || digits > 2) return 0;
    int number = std::stoi(key.substr(0, digits));
    if (number < 1 || number > MAX_ITEM_COLUMN) return 0;
    *length = digits;
    return number;
}

bool ItemColumnOf(const std::string& key, Column* column) {
    for (const char* prefix : ITEM_PREFIXES) {
        const std::string p = prefix;
        if (!StartsWith(key, p)) continue;
        std::size_t length = 0;
        const int index = IndexAtStart(key.substr(p.size()), p.empty(), &length);
        if (index == 0) continue;
        const std::string rest = key.substr(p.size() + length);
        for (const char* end : ITEM_TEXT_ENDS) {
            if (rest == end) return *column = {COLUMN_ITEM, index}, true;
        }
        for (const char* end : ITEM_CORRECT_ENDS) {
            if (rest == end || rest == std::string("text") + end) return *column = {COLUMN_ITEM_CORRECT, index}, true;
        }
        if (rest == ITEM_WEIGHT_END) return *column = {COLUMN_ITEM_CORRECT, index, true}, true;
    }
    return false;
}

}  // namespace

Column ColumnOfName(const std::string& name) {
    const std::string key = ColumnKey(name);
    for (const RoleNames& role : ROLE_NAMES) {
        for (const char* n : role.names) {
            if (key == n) return {role.role, 0};
        }
    }
    Column column{COLUMN_UNKNOWN, 0};
    if (!ItemColumnOf(key, &column)) RoleOfPrefix(name, &column);
    return column;
}

ExchangeMessage RoleMessage(ColumnRole role) {
    for (const RoleNames& names : ROLE_NAMES) {
        if (names.role == role) return names.said;
    }
    return EXCHANGE_ROLE_ITEMS;
}

const char* RoleOptionName(ColumnRole role) {
    for (const RoleNames& names : ROLE_NAMES) {
        if (names.role == role) return names.optionName;
    }
    return "";
}

bool RoleOfOptionName(const std::string& name, ColumnRole* role) {
    for (const RoleNames& names : ROLE_NAMES) {
        if (name == names.optionName) return *role = names.role, true;
    }
    return false;
}

bool ParseColumnChoices(const std::string& option, std::vector<ColumnChoice>* choices) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = option.find(',', start);
        const std::string part = option.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const std::size_t equals = part.find('=');
        ColumnChoice choice{};
        // "question=Q, answer=A" as well: blanks around the parts do not count.
        if (equals == std::string::npos || !RoleOfOptionName(TrimBlanks(part.substr(0, equals)), &choice.role))
            return false;
        choice.first = TrimBlanks(part.substr(equals + 1));
        const std::size_t range = choice.first.find("..");
        if (range != std::string::npos) {
            if (choice.role != COLUMN_ITEM_LIST) return false;
            choice.last = TrimBlanks(choice.first.substr(range + 2));
            choice.first = TrimBlanks(choice.first.erase(range));
            if (choice.last.empty()) return false;
        }
        if (choice.first.empty()) return false;
        choices->push_back(choice);
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
}

bool SameColumnName(const std::string& header, const std::string& name) {
    return header == name || ColumnKey(header) == ColumnKey(name);
}

std::vector<int> LetterRunIndexes(const std::string& folded) {
    std::vector<int> indexes;
    for (char c : folded) {
        if (c < 'a' || c >= 'a' + LETTER_INDEXES) return {};
        const int index = c - 'a' + 1;
        for (int taken : indexes) {
            if (taken == index) return {};
        }
        indexes.push_back(index);
    }
    return indexes.size() >= 2 ? indexes : std::vector<int>{};
}

int ItemIndexOf(const std::string& folded) {
    std::size_t length = 0;
    const int index = IndexAtStart(folded, false, &length);
    return index != 0 && length == folded.size() ? index : 0;
}

}  // namespace exchange

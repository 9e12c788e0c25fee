#pragma once
// The columns of a spreadsheet's question table: every name a column may
// bear, by its role, in one table, and the --columns option that names any
// other. Names are compared loosely (FoldName), blanks, "_", "-" and "."
// left out: "Choice_1_Text", "choice 1 text" and "ＣＨＯＩＣＥ１ＴＥＸＴ" are one.
#include <string>
#include <vector>

#include "exchange/exchange_messages.h"

namespace exchange {

enum ColumnRole {
    COLUMN_UNKNOWN,
    COLUMN_NUMBER,        // the author's own numbering: not read, and not warned about
    COLUMN_QUESTION,
    COLUMN_PICTURE,
    COLUMN_ITEM,          // one item a column
    COLUMN_ITEM_LIST,     // every item in one cell, split by '|', line breaks or ';'
    COLUMN_ITEM_CORRECT,  // whether one item is correct: TRUE/FALSE, 1/0, ○/×, 正/誤
    COLUMN_ANSWER,
    COLUMN_TAGS,
    COLUMN_EXPLANATION,
};

// Item columns past the bank's 10 are read too, so that a question which
// fills them is refused rather than cut short.
const int MAX_ITEM_COLUMN = 99;

struct Column {
    ColumnRole role;
    int item;  // for COLUMN_ITEM and COLUMN_ITEM_CORRECT: its number, 1 to MAX_ITEM_COLUMN
    // A COLUMN_ITEM_CORRECT column of weights, as Canvas writes them
    // ("Option_1_weight"): a weight above 0 is correct.
    bool weight = false;
    // Named by a role's name and more after a separator or a bracket
    // ("answer_kana", "正解（記号）", "answerIndex"), not by the name alone.
    bool byPrefix = false;
};

// The role of a column by its name.
Column ColumnOfName(const std::string& name);

// The role's name as the messages say it, in the run's language.
ExchangeMessage RoleMessage(ColumnRole role);

// The name by which --columns gives a role ("question", "items", ...), and
// the role of such a name; false for a name that is no role's.
const char* RoleOptionName(ColumnRole role);
bool RoleOfOptionName(const std::string& name, ColumnRole* role);

// One ROLE=NAME of --columns. NAME..LAST names the columns from NAME to
// LAST in the header's order, as items; a single name for the items is
// the column that holds them all.
struct ColumnChoice {
    ColumnRole role;
    std::string first;
    std::string last;  // empty unless a range
};

// "question=Q本文,answer=答,items=A..E"; false when a part is no ROLE=NAME.
bool ParseColumnChoices(const std::string& option, std::vector<ColumnChoice>* choices);

// Whether a header cell bears the name that --columns gives.
bool SameColumnName(const std::string& header, const std::string& name);

// The index that a letter, a kana or a number stands for: "c", "ウ", "3"
// (folded) are 3; 0 for none. Letters and kana go up to the tenth, a to j
// and ア to コ; numbers up to MAX_ITEM_COLUMN.
int ItemIndexOf(const std::string& folded);

// The indexes of a run of letters that each name an item, "acd" (folded)
// as 1, 3 and 4; empty unless the run is two letters or more, none twice.
std::vector<int> LetterRunIndexes(const std::string& folded);

}  // namespace exchange

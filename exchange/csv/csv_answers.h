#pragma once
// The answer of a spreadsheet's row in every style that exams write it:
// item numbers ("1 3", "１、３"), letters by the items' order ("A", "b"),
// kana ("ア・ウ"), circled numbers ("②"), or the very text of an item; and
// the correct-or-not cell of one item, and a cell that holds every item.
#include <string>
#include <vector>

namespace exchange {

struct AnswerItem {
    int number;  // as the columns number it, from 1
    std::string text;
};

// A part of the answer that an index names and that is also the text of
// another item: the index is taken.
struct AmbiguousAnswer {
    std::string part;
    int taken;
    int other;
};

struct AnswerReading {
    std::vector<int> numbers;           // the items named, in the answer's order
    std::string unread;                 // the first part that names nothing
    std::vector<AmbiguousAnswer> ambiguous;
};

// Parts are apart by commas, semicolons, blanks, 、, ・ or line breaks, and
// each circled number is a part of its own ("①③"), as each letter of a run
// of item letters is ("ACD"); the
// whole answer may also be the text of one item that holds them. False,
// with unread set, when a part is neither an index nor an item's text. A
// number is read as it stands, also where no item bears it, unless it is
// the text of one.
bool ReadAnswer(const std::string& answer, const std::vector<AnswerItem>& items, AnswerReading* reading);

// TRUE/FALSE, 1/0, ○/×, 正/誤 in any width or case; empty is false. False
// for anything else.
bool ReadItemCorrect(const std::string& cell, bool* correct);

// An item's weight, a number in any width: above 0 is correct, and empty
// is 0. False for anything else.
bool ReadItemWeight(const std::string& cell, bool* correct);

// The items of one cell: split by '|' where it holds one, else by line
// breaks where it holds one, else by ';' (Moodle's own CSV); each without the blanks at its edges, and an empty one where
// nothing stands between two marks. Each item's offset is within the cell.
struct CellItem {
    std::string text;
    std::size_t offset;
};
std::vector<CellItem> SplitItemCell(const std::string& cell);

}  // namespace exchange

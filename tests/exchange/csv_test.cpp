// A spreadsheet's CSV: the names of its columns, the styles of its answers,
// the layouts of teachers' files, and the cells that the export writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/csv/csv_answers.h"
#include "exchange/csv/csv_columns.h"
#include "exchange/csv/csv_format.h"
#include "exchange/import_bank.h"
#include "tests/exchange/test_drafts.h"
#include "text/cp932.h"

using namespace exchange;

namespace {

// One text of an item and the cell that the export must give for it. The cell is compared with its
// outer quotes, and a quote inside it is doubled, as CSV needs.
struct CellCase {
    std::string text;  // of an item
    std::string cell;  // as the CSV export writes it, quoted
};

// A spreadsheet runs a cell that begins with = + - @ tab or CR as a
// formula: the export puts an apostrophe before it, and the import takes
// exactly that apostrophe off again, whatever apostrophes the author wrote.
TEST(CsvExport, AnApostropheKeepsAFormulaTextAndComesOffOnImport) {
    // The text '=x has an apostrophe of its own before a sign, so it too gets one more and goes
    // out as ''=x; without that, the import would take off the author's apostrophe. 'abc and ''
    // have no sign after their apostrophes and go out unchanged, as does a=b, whose sign is not at
    // the start.
    const CellCase cases[] = {
        {"=HYPERLINK(\"http://example.invalid\")", "\"'=HYPERLINK(\"\"http://example.invalid\"\")\""},
        {"=cmd|' /C calc'!A0", "\"'=cmd|' /C calc'!A0\""},
        {"+81", "\"'+81\""},
        {"-5", "\"'-5\""},
        {"@SUM(1)", "\"'@SUM(1)\""},
        {"'=x", "\"''=x\""},
        {"''@x", "\"'''@x\""},
        {"'abc", "\"'abc\""},
        {"''", "\"''\""},
        {"a=b", "\"a=b\""},
    };
    for (const CellCase& c : cases) {
        // The count 2 is that of the item columns, for the header and for the row. The two must
        // agree, or the answer would stand under another column's name.
        const std::string csv =
            WriteCsvHeader(2) + WriteCsvQuestion(Question("q", {Item(c.text, true), Item("b", false)}), 2);
        // The match runs from the row's question to its answer, so the cell must stand in the
        // first item's place. The answer is 1 because the first item is the correct one.
        EXPECT_NE(csv.find("\"q\",\"\"," + c.cell + ",\"b\",\"1\","), std::string::npos) << c.text << "\n" << csv;
        // The byte-order mark is the decoder's to take off.
        ImportResult result = ImportQuestions(csv.substr(3), FORMAT_CSV, {false, true});
        // A record is a line of number, items and correct items, then the text, the correct items
        // on one line and the wrong ones on the next. So #1,2,1 is question 1 with two items, one
        // of them correct.
        EXPECT_EQ(result.bank, "#1,2,1\r\nq\r\n" + c.text + "\r\nb\r\n") << c.text;
        EXPECT_TRUE(result.findings.empty()) << c.text;
    }
}

TEST(CsvExport, TheAnswerIsNoNumberToASpreadsheet) {
    // Items 1 and 3 are correct, so the answer cell is 1 3, with a blank between them. With a
    // comma, a spreadsheet could take 1,3 for a number and show or save it in another form.
    const std::string row = WriteCsvQuestion(Question("q", {Item("a", true), Item("b", false), Item("c", true)}), 3);
    EXPECT_EQ(row, "\"q\",\"\",\"a\",\"b\",\"c\",\"1 3\",\"\",\"\"\r\n");
}

// Column names as teachers' files and quiz tools write them, and names that
// must stay unread.
TEST(CsvColumns, NamesOfEveryRole) {
    // For an item column or its correctness column, item is the place counted from 1; for the
    // other roles it is 0.
    struct NameCase {
        const char* name;
        ColumnRole role;
        int item;
    };
    // Kana count in the order ア, イ, ウ, so エ is 4 and コ is 10, and the letters run from A to J. サ
    // and K would be the eleventh and stay unread, while a number may go further, as 選択肢11 does.
    // item100 is past the 99 item columns read, and item0 is before the first.
    const NameCase cases[] = {
        {"問題文", COLUMN_QUESTION, 0}, {"設問", COLUMN_QUESTION, 0}, {"本文", COLUMN_QUESTION, 0},
        {"問題", COLUMN_QUESTION, 0}, {"question_text", COLUMN_QUESTION, 0}, {"Stem", COLUMN_QUESTION, 0},
        {"ＱＵＥＳＴＩＯＮ", COLUMN_QUESTION, 0}, {"Question Text", COLUMN_QUESTION, 0},
        {"問題\r\n文", COLUMN_QUESTION, 0}, {"　設問　", COLUMN_QUESTION, 0},
        {"選択肢ア", COLUMN_ITEM, 1}, {"選択肢エ", COLUMN_ITEM, 4}, {"選択肢コ", COLUMN_ITEM, 10},
        {"選択肢A", COLUMN_ITEM, 1}, {"選択肢ｄ", COLUMN_ITEM, 4}, {"選択肢１", COLUMN_ITEM, 1},
        {"選択肢 2", COLUMN_ITEM, 2}, {"選択肢11", COLUMN_ITEM, 11}, {"ア", COLUMN_ITEM, 1}, {"ｳ", COLUMN_ITEM, 3},
        {"B", COLUMN_ITEM, 2}, {"j", COLUMN_ITEM, 10}, {"item3", COLUMN_ITEM, 3}, {"Item 1", COLUMN_ITEM, 1},
        {"choice_3_text", COLUMN_ITEM, 3}, {"Option B", COLUMN_ITEM, 2},
        {"choice_1_is_correct", COLUMN_ITEM_CORRECT, 1}, {"選択肢ウ正誤", COLUMN_ITEM_CORRECT, 3},
        {"選択肢", COLUMN_ITEM_LIST, 0}, {"choices", COLUMN_ITEM_LIST, 0}, {"Items", COLUMN_ITEM_LIST, 0},
        {"正解", COLUMN_ANSWER, 0}, {"正答", COLUMN_ANSWER, 0}, {"答え", COLUMN_ANSWER, 0}, {"解答", COLUMN_ANSWER, 0},
        {"ANSWER", COLUMN_ANSWER, 0}, {"correct_answer", COLUMN_ANSWER, 0},
        {"解説", COLUMN_EXPLANATION, 0}, {"feedback", COLUMN_EXPLANATION, 0},
        {"分野", COLUMN_TAGS, 0}, {"分類", COLUMN_TAGS, 0}, {"科目", COLUMN_TAGS, 0}, {"単元", COLUMN_TAGS, 0},
        {"カテゴリ", COLUMN_TAGS, 0}, {"ｶﾃｺﾞﾘ", COLUMN_TAGS, 0}, {"category", COLUMN_TAGS, 0}, {"tags", COLUMN_TAGS, 0},
        {"図", COLUMN_PICTURE, 0}, {"picture", COLUMN_PICTURE, 0},
        {"番号", COLUMN_NUMBER, 0}, {"No.", COLUMN_NUMBER, 0}, {"ID", COLUMN_NUMBER, 0},
        // Unread: another word, an index past the letters and kana, a number
        // with no prefix, a number past the columns read.
        {"備考", COLUMN_UNKNOWN, 0}, {"K", COLUMN_UNKNOWN, 0}, {"選択肢サ", COLUMN_UNKNOWN, 0}, {"3", COLUMN_UNKNOWN, 0},
        {"item100", COLUMN_UNKNOWN, 0}, {"item0", COLUMN_UNKNOWN, 0}, {"", COLUMN_UNKNOWN, 0},
    };
    for (const NameCase& c : cases) {
        const Column column = ColumnOfName(c.name);
        EXPECT_EQ(column.role, c.role) << c.name;
        EXPECT_EQ(column.item, c.item) << c.name;
    }
}

TEST(CsvColumns, ChoicesOfTheOption) {
    // Blanks around the parts do not count.
    for (const char* option : {"question=Q本文,answer=答,items=A..E", "question = Q本文, answer=答 ,items=A .. E"}) {
        // A new vector for each spelling, so that the count of three below is of this option
        // alone.
        std::vector<ColumnChoice> choices;
        ASSERT_TRUE(ParseColumnChoices(option, &choices)) << option;
        ASSERT_EQ(choices.size(), 3u) << option;
        EXPECT_EQ(choices[0].role, COLUMN_QUESTION) << option;
        EXPECT_EQ(choices[0].first, "Q本文") << option;
        EXPECT_EQ(choices[1].role, COLUMN_ANSWER) << option;
        EXPECT_EQ(choices[1].first, "答") << option;
        // A range comes as one choice with the names of its two ends, not as one choice for each
        // column: which columns lie between them is known only once there is a header to look in.
        EXPECT_EQ(choices[2].role, COLUMN_ITEM_LIST) << option;
        EXPECT_EQ(choices[2].first, "A") << option;
        EXPECT_EQ(choices[2].last, "E") << option;
    }
    // In turn: nothing at all, no equals sign, no column name, a key that is no role, a range for
    // a role that takes one column, a range without its end, a comma with nothing after it, and a
    // name of blanks alone.
    for (const char* bad : {"", "question", "question=", "quiz=Q", "answer=A..B", "items=A..", "question=Q,", "question= ,"}) {
        std::vector<ColumnChoice> none;
        EXPECT_FALSE(ParseColumnChoices(bad, &none)) << bad;
    }
}

TEST(CsvAnswers, EveryStyleOfAnswer) {
    // The fourth text holds a blank, and a blank also parts the numbers of an answer such as 1 3.
    // It is found only when the answer is held against the texts as a whole too.
    const std::vector<AnswerItem> words = {{1, "大阪"}, {2, "東京"}, {3, "京都"}, {4, "札幌 市"}};
    // The texts are numbers that differ from their items' own: item 3 reads 2 and item 1 reads 3.
    // An answer of 2 can therefore mean item 2 or the item that reads 2.
    const std::vector<AnswerItem> numbers = {{1, "3"}, {2, "5"}, {3, "2"}, {4, "7"}};
    struct AnswerCase {
        const char* answer;
        const std::vector<AnswerItem>* items;
        std::vector<int> numbers;
        const char* unread;
        std::vector<int> ambiguousOthers;  // the items that the ambiguous parts would also name
    };
    // ⑩ and 6 give their numbers though there are four items, so ReadAnswer does not check that a
    // number has an item. A run of letters is taken whole or not at all: AE fails because E names
    // none of the four, AA because a letter comes twice, and the whole run is then what is unread.
    const AnswerCase cases[] = {
        {"2", &words, {2}, "", {}},
        {"２", &words, {2}, "", {}},
        {"1,3", &words, {1, 3}, "", {}},
        {"1 3", &words, {1, 3}, "", {}},
        {"１、３", &words, {1, 3}, "", {}},
        {"1;3", &words, {1, 3}, "", {}},
        {"1\n3", &words, {1, 3}, "", {}},
        {"B", &words, {2}, "", {}},
        {"b", &words, {2}, "", {}},
        {"Ｃ", &words, {3}, "", {}},
        {"A,D", &words, {1, 4}, "", {}},
        {"イ", &words, {2}, "", {}},
        {"ｲ", &words, {2}, "", {}},
        {"ア・ウ", &words, {1, 3}, "", {}},
        {"ア　ウ", &words, {1, 3}, "", {}},
        {"②", &words, {2}, "", {}},
        {"①③", &words, {1, 3}, "", {}},
        {"⑩", &words, {10}, "", {}},
        {"東京", &words, {2}, "", {}},
        {"東京、京都", &words, {2, 3}, "", {}},
        {" 札幌 市 ", &words, {4}, "", {}},
        // A number is read as one where the items are numbers too, and the
        // other reading is told.
        {"2", &numbers, {2}, "", {3}},
        {"2,3", &numbers, {2, 3}, "", {3, 1}},
        // A number that no item bears but that is an item's text is that item.
        {"5", &numbers, {2}, "", {}},
        {"5,7", &numbers, {2, 4}, "", {}},
        {"2,7", &numbers, {2, 4}, "", {3}},
        {"6", &numbers, {6}, "", {}},
        {"名古屋", &words, {}, "名古屋", {}},
        {"1,ぬ", &words, {1}, "ぬ", {}},
        // The letters of items written as one run, where each names an item.
        {"AB", &words, {1, 2}, "", {}},
        {"ACD", &words, {1, 3, 4}, "", {}},
        {"ｂｄ", &words, {2, 4}, "", {}},
        {"AE", &words, {}, "AE", {}},
        {"AA", &words, {}, "AA", {}},
        {"ABX", &words, {}, "ABX", {}},
    };
    for (const AnswerCase& c : cases) {
        AnswerReading reading;
        const bool read = ReadAnswer(c.answer, *c.items, &reading);
        EXPECT_EQ(read, std::string(c.unread).empty()) << c.answer;
        EXPECT_EQ(reading.unread, c.unread) << c.answer;
        // The numbers are compared just for an answer that was read in full. In 1,ぬ the part ぬ
        // names nothing, so that row rests on its unread text.
        if (read) {
            EXPECT_EQ(reading.numbers, c.numbers) << c.answer;
        }
        std::vector<int> others;
        // The second readings come in the order of the answer's parts. For 2,3 they are 3 and 1:
        // item 3 reads 2, and item 1 reads 3.
        for (const AmbiguousAnswer& ambiguous : reading.ambiguous) others.push_back(ambiguous.other);
        EXPECT_EQ(others, c.ambiguousOthers) << c.answer;
    }
}

TEST(CsvAnswers, EachItemsCorrectness) {
    // An empty or blank cell means a wrong item and is no error, so an author may mark the correct
    // items alone.
    const std::pair<const char*, bool> correct[] = {
        {"TRUE", true}, {"true", true}, {"ＴＲＵＥ", true}, {"1", true}, {"１", true}, {"○", true}, {"〇", true},
        {"正", true}, {"FALSE", false}, {"False", false}, {"0", false}, {"×", false}, {"誤", false}, {"", false},
        {" ", false},
    };
    for (const auto& c : correct) {
        // Starts as the opposite of what is expected, so a call that returns true without setting
        // the value fails.
        bool isCorrect = !c.second;
        EXPECT_TRUE(ReadItemCorrect(c.first, &isCorrect)) << c.first;
        EXPECT_EQ(isCorrect, c.second) << c.first;
    }
    for (const char* neither : {"yes?", "2", "△", "TRUE FALSE"}) {
        bool isCorrect;
        EXPECT_FALSE(ReadItemCorrect(neither, &isCorrect)) << neither;
    }
}

TEST(CsvAnswers, ItemsOfOneCell) {
    struct CellItemsCase {
        const char* cell;
        std::vector<std::string> texts;
    };
    // A bar at the end adds no item, but two bars in the middle leave an empty one. In a||c this
    // keeps c the third item, so an answer of 3 still means c.
    const CellItemsCase cases[] = {
        {"大阪|東京|京都", {"大阪", "東京", "京都"}},
        {"大阪 | 東京 |京都|", {"大阪", "東京", "京都"}},
        {"大阪\n東京\n京都\n", {"大阪", "東京", "京都"}},
        {"a||c", {"a", "", "c"}},
        // Where a bar stands, the line breaks are inside items.
        {"a b|c\nd", {"a b", "c\nd"}},
        {"", {}},
    };
    for (const CellItemsCase& c : cases) {
        std::vector<std::string> texts;
        for (const CellItem& item : SplitItemCell(c.cell)) texts.push_back(item.text);
        EXPECT_EQ(texts, c.texts) << c.cell;
    }
}

// The bank of a CSV, in UTF-8, and the messages found.
std::string CsvBank(const std::string& csv, std::vector<ExchangeMessage>* messages,
                    const std::vector<ColumnChoice>& choices = {}) {
    // The bank's bytes are code page 932 and are decoded below, so that the tables can hold the
    // expected banks in this file's own UTF-8. The messages are added to what the vector already
    // holds.
    ImportResult result = ImportQuestions(csv, FORMAT_CSV, {false, true}, CsvOptions{choices});
    for (const Finding& finding : result.findings) messages->push_back(finding.message);
    return text::DecodeCp932(result.bank.data(), result.bank.size(), nullptr);
}

TEST(CsvColumns, LayoutsOfTeachersFiles) {
    struct LayoutCase {
        const char* what;
        std::string csv;
        const char* choices;
        std::string bank;
        std::vector<ExchangeMessage> messages;
    };
    // In the first row the answer イ is the second item, so 東京 stands alone on the correct line and
    // 大阪,京都 on the wrong one; the tag 地理 follows the header's numbers and the explanation ends the
    // record. An empty bank means that nothing was imported.
    const LayoutCase cases[] = {
        {"Excel's Japanese headers with kana answers", "番号,問題文,選択肢ア,選択肢イ,選択肢ウ,正解,解説,分野\n1,首都は,大阪,東京,京都,イ,東京。,地理\n", "",
         "#1,3,1 地理\r\n首都は\r\n東京\r\n大阪,京都\r\n東京。\r\n", {}},
        {"bare kana columns and two tag columns", "No.,問題,ア,イ,ウ,答え,分野,単元\n1,q,a,b,c,ア・ウ,x,y\n", "",
         "#1,3,2 x y\r\nq\r\na,c\r\nb\r\n", {}},
        {"items in one cell", "question,choices,answer\nq,a|b|c,c\n", "", "#1,3,1\r\nq\r\nc\r\na,b\r\n", {}},
        {"items in one cell over lines", "設問,選択肢,正答\nq,\"a\nb\nc\",２\n", "", "#1,3,1\r\nq\r\nb\r\na,c\r\n", {}},
        {"a correct column per item", "question_text,choice_1_text,choice_1_is_correct,choice_2_text,choice_2_is_correct\nq,a,FALSE,b,TRUE\n",
         "", "#1,2,1\r\nq\r\nb\r\na\r\n", {}},
        {"an answer column decides over correct columns",
         "question,item1,item1 correct,item2,answer\nq,a,TRUE,b,2\n", "", "#1,2,1\r\nq\r\nb\r\na\r\n",
         {EXCHANGE_CSV_UNKNOWN_COLUMN}},
        {"a correct cell that is neither", "question,choice_1_text,choice_1_is_correct\nq,a,maybe\n", "", "",
         {EXCHANGE_CSV_BAD_CORRECT_CELL}},
        {"--columns names the columns and their range", "Q本文,A,B,C,答,メモ\nq,a,b,c,C,m\n",
         "question=Q本文,answer=答,items=A..C", "#1,3,1\r\nq\r\nc\r\na,b\r\n", {EXCHANGE_CSV_UNKNOWN_COLUMN}},
        {"--columns takes over a role that a name gave", "問題,本当の問題,item1,answer\nx,q,a,1\n", "question=本当の問題",
         "#1,1,1\r\nq\r\na\r\n", {EXCHANGE_CSV_UNKNOWN_COLUMN}},
        {"--columns one column of items", "q,list,key\nq,a|b,1\n", "question=q,items=list,answer=key",
         "#1,2,1\r\nq\r\na\r\nb\r\n", {}},
        {"--columns names a column that is not there", "問題,A,正解\nq,a,1\n", "answer=答", "",
         {EXCHANGE_CSV_CHOSEN_COLUMN_MISSING}},
        {"items as columns and as one cell", "問題,選択肢,選択肢1,正解\nq,a|b,c,1\n", "", "", {EXCHANGE_CSV_COLUMN_TWICE}},
        {"an ambiguous answer", "問題,選択肢1,選択肢2,選択肢3,正解\nq,3,1,2,2\n", "", "#1,3,1\r\nq\r\n1\r\n3,2\r\n",
         {EXCHANGE_CSV_ANSWER_AMBIGUOUS}},
    };
    for (const LayoutCase& c : cases) {
        std::vector<ColumnChoice> choices;
        // A row with an empty option stands for an import without --columns. It must skip the
        // parser, which refuses an empty option.
        if (*c.choices) {
            ASSERT_TRUE(ParseColumnChoices(c.choices, &choices)) << c.what;
        }
        std::vector<ExchangeMessage> messages;
        EXPECT_EQ(CsvBank(c.csv, &messages, choices), c.bank) << c.what;
        EXPECT_EQ(messages, c.messages) << c.what;
    }
}

// A range of --columns past the 99 items read leaves the rest unread, and a
// question that fills more than the bank's 10 is refused, not cut.
TEST(CsvColumns, ARangePastTheItemsRead) {
    std::string header = "q", row = "q";
    // Two columns more than are read: c100 and c101 each bring one unknown-column message below,
    // before the one about too many items.
    for (int i = 1; i <= 101; ++i) {
        header += ",c" + std::to_string(i);
        row += ",x" + std::to_string(i);
    }
    std::vector<ColumnChoice> choices;
    ASSERT_TRUE(ParseColumnChoices("question=q,items=c1..c101,answer=key", &choices));
    std::vector<ExchangeMessage> messages;
    EXPECT_EQ(CsvBank(header + ",key\n" + row + ",1\n", &messages, choices), "");
    EXPECT_EQ(messages, (std::vector<ExchangeMessage>{EXCHANGE_CSV_UNKNOWN_COLUMN, EXCHANGE_CSV_UNKNOWN_COLUMN,
                                                      EXCHANGE_TOO_MANY_ITEMS}));
}

TEST(CsvColumns, AHeaderThatCannotBeReadNamesTheMissingRolesAndTheColumns) {
    ImportResult result = ImportQuestions("番号,質問,選択肢ア,備考\n1,q,a,x\n", FORMAT_CSV, {false, true});
    ASSERT_EQ(result.findings.size(), 3u);  // the missing roles at the row's start, 質問 and 備考 unread
    const Finding& finding = result.findings[0];
    EXPECT_EQ(finding.message, EXCHANGE_CSV_COLUMNS_MISSING);
    ASSERT_EQ(finding.arguments.size(), 1u);
    EXPECT_EQ(finding.arguments[0].value, "'番号', '質問', '選択肢ア', '備考'");
    ASSERT_EQ(finding.saidLists.size(), 1u);
    // The missing roles come as message codes in a list of their own and not inside the argument's
    // text; the argument holds the header's names, quoted and in column order.
    EXPECT_EQ(finding.saidLists[0].words, (std::vector<ExchangeMessage>{EXCHANGE_ROLE_QUESTION, EXCHANGE_ROLE_ANSWER}));
    EXPECT_EQ(result.written, 0);
    // With every column read, no --columns can give the missing role.
    result = ImportQuestions("問題,選択肢1,選択肢2\nq,a,b\n", FORMAT_CSV, {false, true});
    ASSERT_EQ(result.findings.size(), 1u);
    EXPECT_EQ(result.findings[0].message, EXCHANGE_CSV_COLUMNS_ABSENT);
}

// A column named by a role's name and more after a separator, a bracket or
// a capital is that role; two such give one cell, or the row is refused.
TEST(CsvColumns, ColumnsNamedByARoleAndMore) {
    // answers is a name of its own, for the list of items, and not answer with more after it.
    // answering and 正解率 run on with no separator, bracket or capital, so they are not read as the
    // role.
    const struct {
        const char* name;
        ColumnRole role;
    } names[] = {
        {"answer_kana", COLUMN_ANSWER}, {"answerIndex", COLUMN_ANSWER}, {"正解（記号）", COLUMN_ANSWER},
        {"問題文 [日本語]", COLUMN_QUESTION}, {"解説【補足】", COLUMN_EXPLANATION}, {"answers", COLUMN_ITEM_LIST},
        {"answering", COLUMN_UNKNOWN}, {"正解率", COLUMN_UNKNOWN}, {"選択肢 2", COLUMN_ITEM},
    };
    for (const auto& c : names) EXPECT_EQ(ColumnOfName(c.name).role, c.role) << c.name;
    // The two answer columns may differ in style, as long as they mean the same: 2 and イ both name
    // item 2, while 2 and ウ name items 2 and 3. Where question stands alone as a name, question_id
    // gives way and is left unread.
    const struct {
        const char* what;
        std::string csv;
        std::string bank;  // "" when refused
        std::vector<ExchangeMessage> messages;
    } cases[] = {
        {"two answers that agree", "問題,ア,イ,ウ,正解（番号）,正解（記号）\nq,a,b,c,2,イ\n", "#1,3,1\r\nq\r\nb\r\na,c\r\n", {}},
        {"two answers that disagree", "問題,ア,イ,ウ,正解（番号）,正解（記号）\nq,a,b,c,2,ウ\n", "",
         {EXCHANGE_CSV_COLUMNS_DISAGREE, EXCHANGE_NOTHING_IMPORTED}},
        {"two texts that disagree", "question_ja,question_en,A,B,answer\nq,Q,a,b,A\n", "",
         {EXCHANGE_CSV_COLUMNS_DISAGREE, EXCHANGE_NOTHING_IMPORTED}},
        {"a name alone beside a name and more", "question,question_id,A,B,answer\nq,17,a,b,A\n",
         "#1,2,1\r\nq\r\na\r\nb\r\n", {EXCHANGE_CSV_UNKNOWN_COLUMN}},
    };
    for (const auto& c : cases) {
        std::vector<ExchangeMessage> messages;
        EXPECT_EQ(CsvBank(c.csv, &messages), c.bank) << c.what;
        // Findings do not hold EXCHANGE_NOTHING_IMPORTED for these rows, so it is added here by
        // hand for an empty bank; the expected lists of the refused rows end with it for that
        // reason.
        if (c.bank.empty()) messages.push_back(EXCHANGE_NOTHING_IMPORTED);
        EXPECT_EQ(messages, c.messages) << c.what;
    }
}

// Canvas gives each item a weight; one above 0 makes it correct.
TEST(CsvColumns, WeightsOfTheItems) {
    std::vector<ExchangeMessage> messages;
    // There is no answer column, so the weights decide: 0 makes a wrong, 100 and 50 make b and c
    // correct, which gives #1,3,2. A part weight counts as fully correct.
    EXPECT_EQ(CsvBank("Question,Option 1,Option 1 weight,Option_2,Option_2_weight,Option 3,Option 3 weight\n"
                      "q,a,0,b,100,c,50\n",
                      &messages),
              "#1,3,2\r\nq\r\nb,c\r\na\r\n");
    EXPECT_EQ(messages, std::vector<ExchangeMessage>{});
    EXPECT_EQ(CsvBank("Question,Option 1,Option 1 weight,Option 2,Option 2 weight\nq,a,heavy,b,0\n", &messages), "");
    EXPECT_EQ(messages, std::vector<ExchangeMessage>{EXCHANGE_CSV_BAD_CORRECT_CELL});
}

}  // namespace

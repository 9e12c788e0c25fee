/*
 * Holds the console texts of the stats tool as an English and a Japanese table, each pairing a
 * message id with its words, and joins them into the one catalog from which a text is picked by id
 * and language. A word in braces is a placeholder that the caller fills by name.
 */
#include "stats/stats_messages.h"

namespace stats {

using namespace cli;

namespace {

// Placeholder names are a contract with Stats, which passes "learners", "bank", "questions" and
// "page" for the page message and "table" for the CSV message; renaming one here needs the same
// change there and in the other table. Exit status 1 still comes with a written page.
const CatalogText ENGLISH[] = {
    {STATS_OVERVIEW,
     "Reads the learners' record files RECORD (files saved by the drill page's\n"
     "\"Save my record\", or folders of them) against the question bank FILE\n"
     "(default: data.txt) and writes what the class's answers say about each\n"
     "question: one self-contained HTML page with each question's facility,\n"
     "discrimination, choices and flags, each field's and each learner's\n"
     "figures. Nothing leaves this computer."},
    {STATS_EXIT_STATUS,
     "Exit status: 0 every record counted, 1 some record files were left out\n"
     "(the page names them), 2 a file cannot be read, the page cannot be\n"
     "written, or the command line is wrong."},
    {STATS_VALUE_RECORD, "RECORD"},
    {STATS_VALUE_CSV, "OUT.csv"},
    {STATS_HELP_CSV, "also write the figures as a spreadsheet's CSV"},
    {STATS_NO_RECORD, "give the learners' record files, or a folder of them, after the bank"},
    {STATS_NOT_OWN_PAGE, "it exists and is not a page that morivane-stats wrote: give --force to replace it"},
    {STATS_NOT_OWN_CSV, "it exists and is not a table that morivane-stats wrote: give --force to replace it"},
    {STATS_PAGE_WRITTEN, "wrote the figures of {bank} ({questions} questions; learners counted: {learners}) to {page}"},
    {STATS_CSV_WRITTEN, "wrote each question's figures to {table}"},
};

// Has the same ids as the English table; a new message needs an entry in both.
const CatalogText JAPANESE[] = {
    {STATS_OVERVIEW,
     "学習者の記録ファイル RECORD（ドリルのページの「記録を保存」で保存した\n"
     "ファイル、またはそのフォルダー）を問題集 FILE（省略時は data.txt）と照らし\n"
     "合わせ、クラスの解答から分かることを書きます。問題ごとの正答率、識別力、\n"
     "選択肢の選ばれ方と注意、分野ごと・学習者ごとの数字を載せた、それだけで\n"
     "完結した 1 枚の HTML ページです。このコンピューターの外には何も出ません。"},
    {STATS_EXIT_STATUS,
     "終了ステータス: 0 すべての記録を数えた、1 数えなかった記録ファイルがある\n"
     "（ページに載ります）、2 ファイルを読めない、ページを書けない、または\n"
     "コマンド行の誤り。"},
    {STATS_VALUE_RECORD, "RECORD"},
    {STATS_VALUE_CSV, "OUT.csv"},
    {STATS_HELP_CSV, "数字を表計算ソフト用の CSV にも書く"},
    {STATS_NO_RECORD, "問題集の後に、学習者の記録ファイルかそのフォルダーを指定してください"},
    {STATS_NOT_OWN_PAGE, "すでにあり、morivane-stats が書いたページではありません。置き換えるには --force を付けます"},
    {STATS_NOT_OWN_CSV, "すでにあり、morivane-stats が書いた表ではありません。置き換えるには --force を付けます"},
    {STATS_PAGE_WRITTEN, "{bank}（{questions} 問）への学習者 {learners} 人の解答の数字を {page} に書きました"},
    {STATS_CSV_WRITTEN, "問題ごとの数字を {table} に書きました"},
};

}  // namespace

// Both tables have the same type, so the compiler would not notice them swapped.
const ToolCatalogs STATS_CATALOGS = MakeCatalogs(ENGLISH, JAPANESE);

}  // namespace stats

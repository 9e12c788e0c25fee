/*
 * Holds the console texts of the proof tool as one table for each language, both keyed by PROOF_
 * ids, and joins them into PROOF_CATALOGS. Texts may carry placeholders in braces, which are
 * filled by name.
 */
#include "proof/proof_messages.h"

namespace proof {

using namespace cli;

namespace {

// A new id needs an entry here and in JAPANESE, with the same placeholder names: {bank},
// {questions} and {page} must survive translation, though their order may change.
const CatalogText ENGLISH[] = {
    {PROOF_OVERVIEW,
     "Writes a proof of the question bank FILE (default: data.txt): one\n"
     "self-contained HTML page that shows every record as the drill reads it,\n"
     "with its items marked, its picture, its notes and tags, and every fault\n"
     "that the checker finds, on the card where it belongs."},
    {PROOF_EXIT_STATUS,
     "Exit status: 0 the bank has no error, 1 it has errors (the page shows\n"
     "them), 2 the bank cannot be read, the page cannot be written, or the\n"
     "command line is wrong."},
    {PROOF_NOT_OWN_PAGE, "it exists and is not a page that morivane-proof wrote: give --force to replace it"},
    {PROOF_PAGE_WRITTEN, "wrote the proof of {bank} ({questions} questions) to {page}"},
    {PROOF_HELP_STATS, "put on each card what the learners' record files\nRECORD... say of its question, as morivane-stats does"},
    {PROOF_VALUE_RECORD, "RECORD"},
    {PROOF_STATS_WITHOUT_RECORDS, "--stats needs the learners' record files, or a folder of them, after it"},
};

// These are plain literals, not u8 ones, so their bytes follow the character set that the build
// compiles for.
const CatalogText JAPANESE[] = {
    {PROOF_OVERVIEW,
     "問題集 FILE（省略時は data.txt）の校正刷りを書きます。ドリルが読むとおりに\n"
     "全レコードを示す、それだけで完結した 1 枚の HTML ページです。項目の正誤、\n"
     "図、解説、タグ、チェッカーの指摘をそれぞれの問題のカードに載せます。"},
    {PROOF_EXIT_STATUS,
     "終了ステータス: 0 問題集にエラーなし、1 エラーあり（ページに載ります）、\n"
     "2 問題集を読めない、ページを書けない、またはコマンド行の誤り。"},
    {PROOF_NOT_OWN_PAGE, "すでにあり、morivane-proof が書いたページではありません。置き換えるには --force を付けます"},
    {PROOF_PAGE_WRITTEN, "{bank}（{questions} 問）の校正刷りを {page} に書きました"},
    {PROOF_HELP_STATS, "学習者の記録ファイル RECORD... から分かることを、\nmorivane-stats と同じように各問題のカードに載せる"},
    {PROOF_VALUE_RECORD, "RECORD"},
    {PROOF_STATS_WITHOUT_RECORDS, "--stats の後に、学習者の記録ファイルかそのフォルダーを指定してください"},
};

}  // namespace

// Stands after both tables, which it is built from.
const ToolCatalogs PROOF_CATALOGS = MakeCatalogs(ENGLISH, JAPANESE);

}  // namespace proof

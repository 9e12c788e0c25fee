/*
 * Holds the console texts of the tool in two languages, each a table of message ids and texts, and
 * joins both into PROOF_CATALOGS, the only name that other code can reach. A new id in
 * ProofMessage needs an entry in both tables.
 */
#include "proof/proof_messages.h"

namespace proof {

using namespace cli;

namespace {

// The names in braces are slots for values, so a reworded text has to keep {bank}, {questions} and
// {page} spelled as they are.
const CatalogText ENGLISH[] = {
    {PROOF_USAGE,
     "usage: morivane-proof [FILE] [-o OUT.html] [--force] [--lang ja|en]\n"
     "Writes a proof of the question bank FILE (default: data.txt): one\n"
     "self-contained HTML page that shows every record as the drill reads it,\n"
     "with its items marked, its picture, its notes and tags, and every fault\n"
     "that the checker finds, on the card where it belongs.\n"
     "  -o OUT.html  write the page there (default: proof.html beside the bank;\n"
     "               the standard output for a bank read from '-', or with -o -)\n"
     "  --force      replace OUT.html even when it is not a page of this tool\n"
     "  --lang ja|en the language of the page and the messages\n"
     "  --help       print this help and exit\n"
     "Exit status: 0 the bank has no error, 1 it has errors (the page shows\n"
     "them), 2 the bank cannot be read, the page cannot be written, or the\n"
     "command line is wrong.\n"},
    {PROOF_NOT_OWN_PAGE, "it exists and is not a page that morivane-proof wrote: give --force to replace it"},
    {PROOF_PAGE_WRITTEN, "wrote the proof of {bank} ({questions} questions) to {page}"},
};

// Options, default file names and exit statuses are repeated here from the English usage text, so
// a change to one table belongs in the other too.
const CatalogText JAPANESE[] = {
    {PROOF_USAGE,
     "使い方: morivane-proof [FILE] [-o OUT.html] [--force] [--lang ja|en]\n"
     "問題集 FILE（省略時は data.txt）の校正刷りを書きます。ドリルが読むとおりに\n"
     "全レコードを示す、それだけで完結した 1 枚の HTML ページです。項目の正誤、\n"
     "図、解説、タグ、チェッカーの指摘をそれぞれの問題のカードに載せます。\n"
     "  -o OUT.html  ページの書き込み先（省略時は問題集と同じフォルダーの proof.html。\n"
     "               '-' から読んだ問題集と -o - では標準出力）\n"
     "  --force      このツールが書いたページでない OUT.html も置き換える\n"
     "  --lang ja|en ページとメッセージの言語\n"
     "  --help       この説明を表示して終わる\n"
     "終了ステータス: 0 問題集にエラーなし、1 エラーあり（ページに載ります）、\n"
     "2 問題集を読めない、ページを書けない、またはコマンド行の誤り。\n"},
    {PROOF_NOT_OWN_PAGE, "すでにあり、morivane-proof が書いたページではありません。置き換えるには --force を付けます"},
    {PROOF_PAGE_WRITTEN, "{bank}（{questions} 問）の校正刷りを {page} に書きました"},
};

}  // namespace

// The extern declaration in the header gives this constant external linkage; without it, a const
// at namespace scope would stay local.
const ToolCatalogs PROOF_CATALOGS = MakeCatalogs(ENGLISH, JAPANESE);

}  // namespace proof

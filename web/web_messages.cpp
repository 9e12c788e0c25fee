/*
 * Holds the console wording of the command-line tool as two constant tables, one English and one
 * Japanese, and joins them into the single catalog object that the header declares. Each row pairs
 * a WebMessage id with its text, and both tables carry the same ids in the enum's order. A new
 * message therefore needs an enum value and a row in each table.
 */
#include "web/web_messages.h"

namespace web {

using namespace cli;

namespace {

// Names in braces are placeholders and must be spelled alike in both tables: WEB_PAGE_WRITTEN, for
// example, has {bank}, {questions} and {page} in each. Adjacent literals join with nothing between
// them, so every line break in the longer texts is a written \n, and the last line carries none.
const CatalogText ENGLISH[] = {
    {WEB_OVERVIEW,
     "Writes the drill of the question bank FILE (default: data.txt) as one\n"
     "self-contained HTML page for learners: it drills the bank in any current\n"
     "browser, offline, as Morivane.exe does, with the explanation after \"OK\"\n"
     "and the misses drilled again. It holds the bank, the pictures and the\n"
     "sounds (seikai.wav and miss.wav beside the bank, else the sample's)."},
    {WEB_EXIT_STATUS,
     "Exit status: 0 the drill shows every question, 1 it refuses some or never\n"
     "shows some records (the page drills the bank as the drill does), 2 the\n"
     "bank cannot be read, the page cannot be written, or the command line is\n"
     "wrong."},
    {WEB_HELP_EMPTY, "write the page without a bank (default:\n"
                     "Morivane.html), which opens a data.txt that the\n"
                     "learner chooses or drops on it"},
    {WEB_NOT_OWN_PAGE, "it exists and is not a page that morivane-web wrote: give --force to replace it"},
    {WEB_PAGE_WRITTEN, "wrote the drill of {bank} ({questions} questions) to {page}"},
    {WEB_EMPTY_PAGE_WRITTEN, "wrote the drill page without a bank to {page}"},
    {WEB_EMPTY_TAKES_NO_BANK, "--empty writes the page without a bank: give no FILE with it"},
    {WEB_SOUND_NOT_READ, "cannot read {sound} ({reason}): the page plays the sample's"},
    {WEB_BANK_TOO_LARGE, "larger than {limit} MB, more than the drill page reads: no page is written"},
};

// These are ordinary narrow literals, so the bytes they hold depend on the compiler's source and
// execution character sets. Lines are broken by hand at places that suit the Japanese, not at
// those of the English rows.
const CatalogText JAPANESE[] = {
    {WEB_OVERVIEW,
     "問題集 FILE（省略時は data.txt）のドリルを、学習者向けの、それだけで完結した\n"
     "1 枚の HTML ページに書きます。今のどのブラウザでもオフラインで、Morivane.exe\n"
     "と同じようにドリルでき、「OK」の後に解説を示し、間違えた問題をもう一度解けます。\n"
     "問題集、図、音（問題集と同じフォルダーの seikai.wav と miss.wav、なければ\n"
     "サンプルのもの）をページに収めます。"},
    {WEB_EXIT_STATUS,
     "終了ステータス: 0 ドリルが全問を出す、1 受け付けない問題か出ないレコードがある\n"
     "（ページはドリルと同じように出題します）、2 問題集を読めない、ページを書けない、\n"
     "またはコマンド行の誤り。"},
    {WEB_HELP_EMPTY, "問題集なしのページ（省略時は Morivane.html）を書く。\n"
                     "学習者が選ぶかドロップした data.txt を開きます"},
    {WEB_NOT_OWN_PAGE, "すでにあり、morivane-web が書いたページではありません。置き換えるには --force を付けます"},
    {WEB_PAGE_WRITTEN, "{bank}（{questions} 問）のドリルを {page} に書きました"},
    {WEB_EMPTY_PAGE_WRITTEN, "問題集なしのドリルのページを {page} に書きました"},
    {WEB_EMPTY_TAKES_NO_BANK, "--empty は問題集なしのページを書きます。FILE は付けません"},
    {WEB_SOUND_NOT_READ, "{sound} を読めません（{reason}）。ページはサンプルの音を鳴らします"},
    {WEB_BANK_TOO_LARGE, "{limit} MB を超えていて、ドリルのページでは読めません。ページは書きません"},
};

}  // namespace

// Both tables have the same type, so swapping the arguments would still compile. A const at
// namespace scope is local to its file by default; the extern declaration in the included header
// is what lets other files link to this one.
const ToolCatalogs WEB_CATALOGS = MakeCatalogs(ENGLISH, JAPANESE);

}  // namespace web

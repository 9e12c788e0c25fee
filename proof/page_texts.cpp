/*
 * Holds the wording of the proof page in English and Japanese and joins both tables into
 * PAGE_CATALOGS. The page code asks for a text by its id through Page::Text, which passes the
 * catalogs and the page's language to cli::Say along with the values for the names in braces. Most
 * wording is plain text that PutText escapes after filling it in, but the Page constructor takes
 * some of it into HTML as it stands.
 */
#include "proof/page_texts.h"

namespace proof {

using namespace cli;

namespace {

const CatalogText ENGLISH[] = {
    {PAGE_TITLE, u8"Proof of {bank}"},
    {PAGE_COUNTS, u8"{questions} questions, {pictures} of them with a picture"},
    {PAGE_CHECK_SUMMARY, u8"Checker: {summary}"},
    {PAGE_FILE_FINDINGS, u8"About the whole file"},
    {PAGE_NO_FILE_FINDINGS, u8"Nothing to say about the whole file."},
    {PAGE_TAGS, u8"Tags"},
    {PAGE_NO_TAGS, u8"No question has a tag."},
    {PAGE_INDEX, u8"Questions by number"},
    {PAGE_NUMBER_MISSING, u8"No header line bears this number: the drill stops with the box"},
    {PAGE_LINE, u8"line {line}"},
    {PAGE_LINE_COLUMN, u8"line {line}, column {column}"},
    {PAGE_WHOLE_FILE, u8"whole file"},
    {PAGE_ERROR, u8"error"},
    {PAGE_WARNING, u8"warning"},
    {PAGE_REFUSAL, u8"When this question's turn comes, the drill stops here at line {line} with the box"},
    {PAGE_REFUSAL_AT_END, u8"When this question's turn comes, the drill stops here, at the end of the file, with the box"},
    {PAGE_NO_NUMBER, u8"no number"},
    {PAGE_NOTES, u8"Explanation (解説)"},
    {PAGE_NOTES_LEFT_OUT, u8"… {count} more lines of notes, up to line {line}, are not shown here."},
    {PAGE_CARD_TAGS, u8"Tags:"},
    {PAGE_PICTURE, u8"The picture {name} as the drill paints it"},
    {PAGE_NO_PICTURE, u8"The picture set has no picture {name}: the drill leaves the picture area blank."},
    {PAGE_CORRECT, u8"correct"},
    {PAGE_INCORRECT, u8"incorrect"},
    {PAGE_BLANK, u8"a blank that is part of the item"},
    {PAGE_TAB, u8"a tab that is part of the item"},
    {PAGE_WIDE_BLANK, u8"a full-width blank that is part of the item"},
    {PAGE_BAD_BYTE, u8"not Shift-JIS"},
    {PAGE_CONTROL_BYTE, u8"control byte"},
    {PAGE_TICK, u8"checked"},
    {PAGE_BACK_TO_TOP, u8"top"},
    {PAGE_STANDARD_INPUT, u8"standard input"},
    {PAGE_NOT_A_RECORD, u8"Lines after the header line, which the drill never reads"},
    {PAGE_UNREACHED_RECORDS,
     u8"{count} more header lines begin records that the drill never asks for: they bear no number, a number above "
     u8"the count of header lines, or a number that an earlier header line bears. They have no card here; the "
     u8"checker's findings about them stand at the top."},
    {PAGE_UNREACHED_FINDINGS_LEFT_OUT,
     u8"… and more findings about lines that no card shows, not named here (in all, {count}): the command's "
     u8"report names them all."},
    {PAGE_UNREAD_LINE, u8"The drill stops before this line."},
    {PAGE_BOX_CUT, u8"The drill's question box ends here: the learner never sees the text after this mark."},
};

// Carries the same ids as the English table, so a text added to one needs its partner here. Values
// are found by name and not by position, which leaves each sentence free to order them as its
// grammar wants: PAGE_NOTES_LEFT_OUT puts the line before the count here and after it in English.
// The names inside the braces stay untranslated, because the callers pass the same arguments for
// both languages.
const CatalogText JAPANESE[] = {
    {PAGE_TITLE, u8"{bank} の校正刷り"},
    {PAGE_COUNTS, u8"{questions} 問（うち図つき {pictures} 問）"},
    {PAGE_CHECK_SUMMARY, u8"チェッカー: {summary}"},
    {PAGE_FILE_FINDINGS, u8"ファイル全体について"},
    {PAGE_NO_FILE_FINDINGS, u8"ファイル全体についての指摘はありません。"},
    {PAGE_TAGS, u8"タグ"},
    {PAGE_NO_TAGS, u8"タグの付いた問題はありません。"},
    {PAGE_INDEX, u8"問題番号順の目次"},
    {PAGE_NUMBER_MISSING, u8"この番号のヘッダー行がありません。ドリルは次のボックスを出して止まります"},
    {PAGE_LINE, u8"{line} 行目"},
    {PAGE_LINE_COLUMN, u8"{line} 行目 {column} 桁目"},
    {PAGE_WHOLE_FILE, u8"ファイル全体"},
    {PAGE_ERROR, u8"エラー"},
    {PAGE_WARNING, u8"警告"},
    {PAGE_REFUSAL, u8"この問題の番になると、ドリルは {line} 行目のここで次のボックスを出して止まります"},
    {PAGE_REFUSAL_AT_END, u8"この問題の番になると、ドリルはファイルの終わりのここで次のボックスを出して止まります"},
    {PAGE_NO_NUMBER, u8"番号なし"},
    {PAGE_NOTES, u8"解説"},
    {PAGE_NOTES_LEFT_OUT, u8"… ここに載せていないメモが {line} 行目まであと {count} 行あります。"},
    {PAGE_CARD_TAGS, u8"タグ:"},
    {PAGE_PICTURE, u8"ドリルが描く図 {name}"},
    {PAGE_NO_PICTURE, u8"図 {name} は図のセットにありません。ドリルの図の欄は空白のままです。"},
    {PAGE_CORRECT, u8"正解"},
    {PAGE_INCORRECT, u8"不正解"},
    {PAGE_BLANK, u8"項目の一部である空白"},
    {PAGE_TAB, u8"項目の一部であるタブ"},
    {PAGE_WIDE_BLANK, u8"項目の一部である全角空白"},
    {PAGE_BAD_BYTE, u8"Shift-JIS ではないバイト"},
    {PAGE_CONTROL_BYTE, u8"制御バイト"},
    {PAGE_TICK, u8"確認済み"},
    {PAGE_BACK_TO_TOP, u8"先頭へ"},
    {PAGE_STANDARD_INPUT, u8"標準入力"},
    {PAGE_NOT_A_RECORD, u8"ヘッダー行の後の行（ドリルは読みません）"},
    {PAGE_UNREACHED_RECORDS,
     u8"ほかに {count} 行のヘッダー行があり、そのレコードをドリルは出題しません。番号がない、番号がヘッダー行の数を"
     u8"超える、または前のヘッダー行と番号が同じです。ここにはカードを載せず、チェッカーの指摘は冒頭に示します。"},
    {PAGE_UNREACHED_FINDINGS_LEFT_OUT,
     u8"… カードに載らない行についての指摘があと {count} 件あり、ここには載せていません。コマンドの報告にはすべて"
     u8"載っています。"},
    {PAGE_UNREAD_LINE, u8"ドリルはこの行の前で止まります。"},
    {PAGE_BOX_CUT, u8"ドリルの問題文の枠はここで終わります。この印から後の文は学習者に見えません。"},
};

}  // namespace

// The page's language is chosen at each lookup, not here, so one pair of catalogs serves a page in
// either language.
const ToolCatalogs PAGE_CATALOGS = MakeCatalogs(ENGLISH, JAPANESE);

}  // namespace proof

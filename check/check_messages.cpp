// The checker's messages. The English ones quote the drill's boxes so that
// the user recognises them; the Japanese ones say the same.
#include "check/check_messages.h"

namespace check {

using namespace cli;

namespace {

// Names in braces are filled from the message arguments of the same name, so renaming one means
// changing both tables and the code that passes it. The same name can hold different things:
// {bytes} is a ready phrase such as "5 bytes" in CHECK_END_MARK but a bare number in
// CHECK_ITEM_TOO_LONG, which adds the word itself. The causes begin with a space because {cause}
// stands directly after {wanted}, and an empty cause then leaves no gap. Limits such as 10 items,
// 99 bytes, 999 questions and 21 pictures are written out in the text and do not follow a changed
// constant.
const CatalogText ENGLISH[] = {
    {CHECK_OVERVIEW,
     "Reads the question bank FILE (default: data.txt; - reads standard input) as the\n"
     "drill does and reports, with its line, every fault that would stop a drill\n"
     "(error) and everything the drill accepts that is surely not meant (warning)."},
    {CHECK_EXIT_STATUS,
     "Exit status: 0 no error, 1 errors found, 2 the file cannot be read or the\n"
     "command line is wrong."},
    {CHECK_VALUE_FILE, "FILE"},
    {CHECK_HELP_QUIET, "print only the errors and the last line"},
    {CHECK_SUMMARY, "{questions}, {errors}, {warnings}"},
    {CHECK_QUESTIONS_ONE, "{count} question"},
    {CHECK_QUESTIONS_MANY, "{count} questions"},
    {CHECK_ERRORS_ONE, "{count} error"},
    {CHECK_ERRORS_MANY, "{count} errors"},
    {CHECK_WARNINGS_ONE, "{count} warning"},
    {CHECK_WARNINGS_MANY, "{count} warnings"},
    {CHECK_ITEMS_ONE, "{count} item"},
    {CHECK_ITEMS_MANY, "{count} items"},
    {CHECK_COMMAS_ONE, "{count} comma"},
    {CHECK_COMMAS_MANY, "{count} commas"},
    {CHECK_BYTES_ONE, "{count} byte"},
    {CHECK_BYTES_MANY, "{count} bytes"},
    {CHECK_HEADER_LINES_ONE, "{count} header line"},
    {CHECK_HEADER_LINES_MANY, "{count} header lines"},

    {CHECK_FIELD_NUMBER, "number"},
    {CHECK_FIELD_ITEM_COUNT, "item count"},
    {CHECK_FIELD_CORRECT_COUNT, "correct count"},
    {CHECK_ROLE_QUESTION_TEXT, "question text"},
    {CHECK_ROLE_CORRECT_ITEMS, "correct-items"},
    {CHECK_ROLE_INCORRECT_ITEMS, "incorrect-items"},

    {CHECK_STOP_FIELD_MISSING, "the {field} is missing"},
    {CHECK_STOP_NO_DIGITS, "no digits for the {field}"},
    {CHECK_STOP_SIGN_WITHOUT_DIGITS, "a sign without digits for the {field}"},
    {CHECK_STOP_COMMA_MISSING, "no comma after the {field}"},
    {CHECK_STOP_SPACE_BEFORE_COMMA, "white space before the comma after the {field}"},
    {CHECK_STOP_NO_PICTURE_NAME, "the picture name is missing"},

    {CHECK_HEADER_INCOMPLETE,
     "header line of question {number} is incomplete ({why}); the drill stops with \"{box}\" when its turn comes"},
    {CHECK_NUMBER_OVERFLOWS,
     "the {field} {digits} has more digits than a 32-bit number holds: the drill reads it as {value}"},
    {CHECK_FULL_WIDTH_DIGITS,
     "the {field} is written in full-width digits ({written}): the drill reads only ASCII digits; write {ascii}"},
    {CHECK_FULL_WIDTH_MARK,
     "line begins with a full-width {written}: the drill takes only an ASCII '{ascii}' for the start of a "
     "header line, so no question begins here; write '{ascii}'"},
    {CHECK_TOO_MANY_ITEMS, "question {number} has {count} items, more than 10; the drill stops with \"{box}\""},
    {CHECK_MORE_CORRECT_THAN_ITEMS,
     "question {number} has {correct} correct items but only {items}; the drill stops with \"{box}\""},
    {CHECK_NO_ITEM, "question {number} has {count} items, fewer than 1; the drill stops with \"{box}\""},
    {CHECK_NEGATIVE_CORRECT,
     "question {number} has a negative correct count ({count}); the drill stops with \"{box}\""},

    {CHECK_ITEM_COUNT_MISMATCH,
     "{role} line of question {number} has {items}, its header asks for {wanted}{cause}; the drill stops with "
     "\"{box}\""},
    {CHECK_CAUSE_EMPTY_LINE, " (the line is empty)"},
    {CHECK_CAUSE_HEADER_LINE, " (it is a header line: a line of this record seems to be missing)"},
    {CHECK_CAUSE_COMMA_AT_START, " (a comma at the start of the line ends it there)"},
    {CHECK_CAUSE_TWO_COMMAS, " (two commas in a row after item {item} end the line there)"},
    {CHECK_CAUSE_LONG_FIELD,
     " (item {item} has {bytes} bytes, more than 99: the drill takes its first 99 and ends the line there)"},
    {CHECK_TEXT_GOES_ON,
     "the line after it has {items}, as the header of question {number} asks: does its question text go "
     "on over two lines? A question text must stand on one line"},
    {CHECK_BODY_LINE_MISSING,
     "question {number} has no {role} line: the file ends at line {last}; the drill stops with \"{box}\""},

    {CHECK_HEADER_IN_BODY,
     "line begins with '{mark}' inside the record of question {number} (its {role}): it is counted as a question"},
    {CHECK_ITEM_TOO_LONG,
     "item {item} of the {role} line of question {number} has {bytes} bytes ({characters} characters), more than 99 (49 full-width characters): the drill shows only "
     "the first 99"},
    {CHECK_ITEM_TOO_LONG_ENDS_LINE,
     "item {item} of the {role} line of question {number} has {bytes} bytes ({characters} characters), more than 99 (49 full-width characters): the drill shows only "
     "the first 99 and drops the rest of the line"},
    {CHECK_COMMA_AT_START_DROPS,
     "a comma at the start end the {role} line of question {number} there: the text after them is dropped"},
    {CHECK_TWO_COMMAS_DROP,
     "two commas in a row end the {role} line of question {number} there: the text after them is dropped"},
    {CHECK_TENTH_ITEM_COMMAS,
     "the tenth item of the {role} line of question {number} takes the rest of the line, {commas} and all: the "
     "line has {fields} fields, the drill shows 10 items"},
    {CHECK_TENTH_ITEM_DROPS,
     "the tenth item of the {role} line of question {number} ends at its first blank: the text after it is "
     "dropped"},
    {CHECK_ITEM_BEGINS_WITH_BLANK,
     "item {item} of the {role} line of question {number} begins with a blank: the drill shows it as written, "
     "indented, which sets it apart from the others; remove the blank"},
    {CHECK_ITEM_ENDS_WITH_BLANK,
     "item {item} of the {role} line of question {number} ends with a blank: the drill shows it as written; "
     "remove the blank"},

    {CHECK_TEXT_OVER_LINE,
     "question text of question {number} is over 1023 bytes: the drill cuts it there and reads the rest as the "
     "next line of the record"},
    {CHECK_TEXT_CUT_ON_SCREEN,
     "question text of question {number} has {bytes}: the drill shows at most its first {shown} bytes after "
     "the question number and cuts the rest"},
    {CHECK_TEXT_EMPTY, "question text of question {number} is empty"},

    {CHECK_NUMBER_MISSING,
     "no header line bears number {first} of 1 to {count}; the drill stops with \"{box}\" when its turn comes"},
    {CHECK_NUMBERS_MISSING,
     "no header line bears the numbers {first} to {last} of 1 to {count}; the drill stops with \"{box}\" when "
     "the first one's turn comes"},
    {CHECK_PICTURE_OTHER_CASE,
     "picture name {written} is written {name} in the picture set: the drill shows it, but write it so"},
    {CHECK_PICTURE_UNKNOWN, "picture name {written} is not one of the 21 pictures: the picture area stays blank"},
    {CHECK_PICTURE_TOO_LONG,
     "picture name of {bytes} bytes is not one of the 21 pictures (the drill keeps only its first 39 bytes, "
     "{written}): the picture area stays blank"},
    {CHECK_HEADER_WITHOUT_NUMBER,
     "header line without a number ({why}): it is counted as a question, but no question number finds it"},
    {CHECK_NUMBER_OUTSIDE,
     "header line bears number {number}, outside 1 to {count} (the number of header lines): it is never shown"},
    {CHECK_NUMBER_AGAIN, "number {number} is borne again (first on line {first}): this record is never shown"},

    {CHECK_NOT_SHIFT_JIS, "text is not valid Shift-JIS at byte {at} of the line ({bytes})"},
    {CHECK_NOT_SHIFT_JIS_AT_END, "text is not valid Shift-JIS at byte {at} of the line ({bytes} at the end of the line)"},
    {CHECK_ZERO_BYTE, "a zero byte at byte {at} of the line: the drill sees the line only up to it"},
    {CHECK_UTF8_FILE,
     "the file is UTF-8, not Shift-JIS: its Japanese text shows as garbage; save it as Shift-JIS (in Notepad: "
     "Save As, encoding ANSI) or convert it into the data.txt that the drill reads with: {command}"},
    {CHECK_UTF16_FILE,
     "the file is UTF-16 (it begins with the byte-order mark {mark}), not Shift-JIS: the drill reads none of it as "
     "text; save it as Shift-JIS (in Notepad: Save As, encoding ANSI) or convert it into the data.txt that the drill "
     "reads with: {command}"},
    {CHECK_BOM_IN_UTF8,
     "the file begins with a byte-order mark (0xEF 0xBB 0xBF), which the drill reads as text of its first line; "
     "the conversion below leaves it out"},
    {CHECK_BOM,
     "the file begins with a byte-order mark (0xEF 0xBB 0xBF), which the drill reads as text of its first line; "
     "remove it with: {command}"},
    {CHECK_END_MARK,
     "byte 0x1A at byte {at} of the line ends the file for the drill: it never reads the {bytes} after it"},
    {CHECK_END_MARK_HIDES,
     "byte 0x1A at byte {at} of the line ends the file for the drill: it never reads the {bytes} after it, which "
     "hold {headers}"},
    {CHECK_NO_HEADER,
     "no header line (a line that begins with '#' or '$'): the drill has no question to ask"},
    {CHECK_TOO_MANY_QUESTIONS,
     "{count} header lines, more than 999: the drill asks only for the numbers 1 to 999, and the questions "
     "numbered above 999 are never shown"},
    {CHECK_PIECE_OF_LONG_LINE, " [part {piece} of a file line over 1023 bytes, read as a line of its own]"},
    {CHECK_MORE_OF_THE_SAME,
     "... and {count} more findings like the one on line {like}, from this line on, not named one by one"},
    {CHECK_TEXT_HIDDEN_BY_BOX,
     "question text of question {number} takes {lines} lines in the drill's question box, which shows {shown} "
     "under the question number: the learner never sees it from {hidden} on"},
    {CHECK_TOO_MANY_TAGS,
     "header line of question {number} has {count} tags, more than {limit}: the drill page offers every tag as a "
     "field to choose; name a question's fields in a few words"},
};

// Has the same ids and placeholder names as the English table, but a sentence may use them in
// another order: CHECK_MORE_OF_THE_SAME has {like} before {count}. The ONE and MANY forms read
// alike, as Japanese has no plural here, yet both are needed because the caller picks the id by
// the count, not by the language. Counted phrases bring their counter word along: with 5 bytes,
// {bytes}は in CHECK_END_MARK becomes "5 バイトは", so a second バイト there would double it. Causes open
// with a full-width bracket and need no space before it.
const CatalogText JAPANESE[] = {
    {CHECK_OVERVIEW,
     "問題集のファイル（省略時は data.txt、- なら標準入力）をドリルと同じように読み、\n"
     "ドリルが止まる誤り（error）と、ドリルは受け付けるが意図したとは思えない箇所\n"
     "（warning）を、行番号とともにすべて報告します。"},
    {CHECK_EXIT_STATUS,
     "終了コード: 0 エラーなし、1 エラーあり、2 ファイルを読めないか\n"
     "コマンドラインの誤り"},
    {CHECK_VALUE_FILE, "ファイル"},
    {CHECK_HELP_QUIET, "エラーと最後の行だけを表示する"},
    {CHECK_SUMMARY, "{questions}、{errors}、{warnings}"},
    {CHECK_QUESTIONS_ONE, "問題 {count} 問"},
    {CHECK_QUESTIONS_MANY, "問題 {count} 問"},
    {CHECK_ERRORS_ONE, "エラー {count} 件"},
    {CHECK_ERRORS_MANY, "エラー {count} 件"},
    {CHECK_WARNINGS_ONE, "警告 {count} 件"},
    {CHECK_WARNINGS_MANY, "警告 {count} 件"},
    {CHECK_ITEMS_ONE, "{count} 個"},
    {CHECK_ITEMS_MANY, "{count} 個"},
    {CHECK_COMMAS_ONE, "コンマ {count} 個"},
    {CHECK_COMMAS_MANY, "コンマ {count} 個"},
    {CHECK_BYTES_ONE, "{count} バイト"},
    {CHECK_BYTES_MANY, "{count} バイト"},
    {CHECK_HEADER_LINES_ONE, "見出し行 {count} 行"},
    {CHECK_HEADER_LINES_MANY, "見出し行 {count} 行"},

    {CHECK_FIELD_NUMBER, "問題番号"},
    {CHECK_FIELD_ITEM_COUNT, "選択肢の数"},
    {CHECK_FIELD_CORRECT_COUNT, "正解の数"},
    {CHECK_ROLE_QUESTION_TEXT, "問題文"},
    {CHECK_ROLE_CORRECT_ITEMS, "正解の選択肢"},
    {CHECK_ROLE_INCORRECT_ITEMS, "不正解の選択肢"},

    {CHECK_STOP_FIELD_MISSING, "{field}がありません"},
    {CHECK_STOP_NO_DIGITS, "{field}の位置に数字がありません"},
    {CHECK_STOP_SIGN_WITHOUT_DIGITS, "{field}の符号のあとに数字がありません"},
    {CHECK_STOP_COMMA_MISSING, "{field}のあとにコンマがありません"},
    {CHECK_STOP_SPACE_BEFORE_COMMA, "{field}とそのあとのコンマの間に空白があります"},
    {CHECK_STOP_NO_PICTURE_NAME, "図の名前がありません"},

    {CHECK_HEADER_INCOMPLETE,
     "問題 {number} の見出し行が不完全です（{why}）。その問題の番でドリルは「{box}」で止まります"},
    {CHECK_NUMBER_OVERFLOWS,
     "{field} {digits} は 32 ビットの数に収まらない桁数です。ドリルは {value} と読みます"},
    {CHECK_FULL_WIDTH_DIGITS,
     "{field}が全角数字（{written}）で書かれています。ドリルが読むのは半角数字だけです。{ascii} と書いてください"},
    {CHECK_FULL_WIDTH_MARK,
     "行が全角の {written} で始まっています。ドリルが見出し行の始まりとみなすのは半角の「{ascii}」だけなので、"
     "ここから問題は始まりません。「{ascii}」と書いてください"},
    {CHECK_TOO_MANY_ITEMS, "問題 {number} の選択肢は {count} 個で、10 個を超えています。ドリルは「{box}」で止まります"},
    {CHECK_MORE_CORRECT_THAN_ITEMS,
     "問題 {number} は正解が {correct} 個なのに選択肢が {items}しかありません。ドリルは「{box}」で止まります"},
    {CHECK_NO_ITEM, "問題 {number} の選択肢は {count} 個で、1 個に足りません。ドリルは「{box}」で止まります"},
    {CHECK_NEGATIVE_CORRECT, "問題 {number} の正解の数が負（{count}）です。ドリルは「{box}」で止まります"},

    {CHECK_ITEM_COUNT_MISMATCH,
     "問題 {number} の{role}の行には選択肢が {items}ありますが、見出しは {wanted} 個としています{cause}。"
     "ドリルは「{box}」で止まります"},
    {CHECK_CAUSE_EMPTY_LINE, "（行が空です）"},
    {CHECK_CAUSE_HEADER_LINE, "（これは見出し行です。この問題の行が 1 行足りないようです）"},
    {CHECK_CAUSE_COMMA_AT_START, "（行頭のコンマで行がそこで終わります）"},
    {CHECK_CAUSE_TWO_COMMAS, "（選択肢 {item} のあとの連続したコンマで行がそこで終わります）"},
    {CHECK_CAUSE_LONG_FIELD,
     "（選択肢 {item} は {bytes} バイトで 99 バイトを超えています。ドリルは最初の 99 バイトを取り、行をそこで終えます）"},
    {CHECK_TEXT_GOES_ON,
     "次の行には問題 {number} の見出しのとおり選択肢が {items}あります。問題文が 2 行にわたっていませんか。"
     "問題文は 1 行に書きます"},
    {CHECK_BODY_LINE_MISSING,
     "問題 {number} に{role}の行がありません。ファイルは {last} 行目で終わっています。ドリルは「{box}」で止まります"},

    {CHECK_HEADER_IN_BODY,
     "問題 {number} のレコードの中（{role}）の行が「{mark}」で始まっています。この行も問題として数えられます"},
    {CHECK_ITEM_TOO_LONG,
     "問題 {number} の{role}の行の選択肢 {item} は {bytes} バイト（{characters} 字）で 99 バイト（全角 49 字）を超えています。"
     "ドリルは最初の 99 バイトだけを表示します"},
    {CHECK_ITEM_TOO_LONG_ENDS_LINE,
     "問題 {number} の{role}の行の選択肢 {item} は {bytes} バイト（{characters} 字）で 99 バイト（全角 49 字）を超えています。"
     "ドリルは最初の 99 バイトだけを表示し、行の残りを捨てます"},
    {CHECK_COMMA_AT_START_DROPS,
     "問題 {number} の{role}の行は行頭のコンマで終わります。そのあとの文字は捨てられます"},
    {CHECK_TWO_COMMAS_DROP,
     "問題 {number} の{role}の行は連続したコンマで終わります。そのあとの文字は捨てられます"},
    {CHECK_TENTH_ITEM_COMMAS,
     "問題 {number} の{role}の行の 10 番目の選択肢は、{commas}を含めて行の残りをすべて取ります。"
     "行の項目は {fields} 個ですが、ドリルが表示する選択肢は 10 個です"},
    {CHECK_TENTH_ITEM_DROPS,
     "問題 {number} の{role}の行の 10 番目の選択肢は最初の空白で終わります。そのあとの文字は捨てられます"},
    {CHECK_ITEM_BEGINS_WITH_BLANK,
     "問題 {number} の{role}の行の選択肢 {item} は空白で始まっています。ドリルは書かれたとおり字下げして表示するため、"
     "ほかの選択肢と見分けがついてしまいます。空白を取り除いてください"},
    {CHECK_ITEM_ENDS_WITH_BLANK,
     "問題 {number} の{role}の行の選択肢 {item} は空白で終わっています。ドリルは書かれたとおり表示します。"
     "空白を取り除いてください"},

    {CHECK_TEXT_OVER_LINE,
     "問題 {number} の問題文が 1023 バイトを超えています。ドリルはそこで切り、残りをこの問題の次の行として読みます"},
    {CHECK_TEXT_CUT_ON_SCREEN,
     "問題 {number} の問題文は {bytes}あります。ドリルは問題番号のあとに最初の {shown} バイトまでしか表示せず、"
     "残りを切ります"},
    {CHECK_TEXT_EMPTY, "問題 {number} の問題文が空です"},

    {CHECK_NUMBER_MISSING,
     "1 から {count} までのうち、問題番号 {first} の見出し行がありません。その問題の番でドリルは「{box}」で止まります"},
    {CHECK_NUMBERS_MISSING,
     "1 から {count} までのうち、問題番号 {first} から {last} の見出し行がありません。最初の問題の番でドリルは"
     "「{box}」で止まります"},
    {CHECK_PICTURE_OTHER_CASE,
     "図の名前 {written} は図の一覧では {name} と書きます。ドリルは表示しますが、そのとおりに書いてください"},
    {CHECK_PICTURE_UNKNOWN, "図の名前 {written} は 21 枚の図のどれでもありません。図の欄は空白のままです"},
    {CHECK_PICTURE_TOO_LONG,
     "{bytes} バイトの図の名前は 21 枚の図のどれでもありません（ドリルが取るのは最初の 39 バイト {written} だけです）。"
     "図の欄は空白のままです"},
    {CHECK_HEADER_WITHOUT_NUMBER,
     "問題番号のない見出し行です（{why}）。問題として数えられますが、どの問題番号でも見つかりません"},
    {CHECK_NUMBER_OUTSIDE,
     "見出し行の問題番号 {number} は 1 から {count}（見出し行の数）の範囲外です。この問題は出題されません"},
    {CHECK_NUMBER_AGAIN, "問題番号 {number} は 2 度目です（最初は {first} 行目）。このレコードは出題されません"},

    {CHECK_NOT_SHIFT_JIS, "行の {at} バイト目が正しい Shift-JIS ではありません（{bytes}）"},
    {CHECK_NOT_SHIFT_JIS_AT_END, "行の {at} バイト目が正しい Shift-JIS ではありません（行末の {bytes}）"},
    {CHECK_ZERO_BYTE, "行の {at} バイト目にゼロのバイトがあります。ドリルはこの行をその手前までしか読みません"},
    {CHECK_UTF8_FILE,
     "ファイルが Shift-JIS ではなく UTF-8 です。日本語が文字化けします。Shift-JIS で保存し直すか"
     "（メモ帳なら「名前を付けて保存」で文字コード ANSI）、次のコマンドでドリルが読む data.txt に変換してください: {command}"},
    {CHECK_UTF16_FILE,
     "ファイルが Shift-JIS ではなく UTF-16 です（先頭がバイト順マーク {mark}）。ドリルはどの文字も読めません。"
     "Shift-JIS で保存し直すか（メモ帳なら「名前を付けて保存」で文字コード ANSI）、次のコマンドでドリルが読む "
     "data.txt に変換してください: {command}"},
    {CHECK_BOM_IN_UTF8,
     "ファイルの先頭にバイト順マーク（0xEF 0xBB 0xBF）があります。ドリルはこれを 1 行目の文字として読みます。"
     "下の変換で取り除かれます"},
    {CHECK_BOM,
     "ファイルの先頭にバイト順マーク（0xEF 0xBB 0xBF）があります。ドリルはこれを 1 行目の文字として読みます。"
     "次のコマンドで取り除いてください: {command}"},
    {CHECK_END_MARK,
     "行の {at} バイト目のバイト 0x1A で、ドリルにとってのファイルが終わります。そのあとの {bytes}は読まれません"},
    {CHECK_END_MARK_HIDES,
     "行の {at} バイト目のバイト 0x1A で、ドリルにとってのファイルが終わります。そのあとの {bytes}は読まれず、"
     "その中に{headers}があります"},
    {CHECK_NO_HEADER,
     "見出し行（「#」か「$」で始まる行）がありません。ドリルが出す問題がありません"},
    {CHECK_TOO_MANY_QUESTIONS,
     "見出し行が {count} 行あり、999 を超えています。ドリルが出すのは問題番号 1 から 999 までで、"
     "999 より大きい番号の問題は出題されません"},
    {CHECK_PIECE_OF_LONG_LINE, "［1023 バイトを超えるファイルの行の {piece} 番目の部分で、独立した行として読まれます］"},
    {CHECK_MORE_OF_THE_SAME, "…この行から先にも {like} 行目と同じ指摘がほかに {count} 件あります（一つずつは示しません）"},
    {CHECK_TEXT_HIDDEN_BY_BOX,
     "問題 {number} の問題文はドリルの問題文の枠で {lines} 行になりますが、枠に見えるのは問題番号の下の {shown} 行だけです。"
     "{hidden} から先は学習者に見えません"},
    {CHECK_TOO_MANY_TAGS,
     "問題 {number} の見出し行にはタグが {count} 個あり、{limit} 個を超えています。ドリルのページはタグをすべて"
     "分野として選べるようにします。問題の分野は数語で書いてください"},
};

}  // namespace

// The one way to the two tables from outside, as both are local to this source file. English goes
// first and Japanese second; swapping them would swap the languages. The definition stands below
// the tables because objects of one source file are initialised from top to bottom. A new message
// needs its text in both tables.
const ToolCatalogs CHECK_CATALOGS = MakeCatalogs(ENGLISH, JAPANESE);

}  // namespace check

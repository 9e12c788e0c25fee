// The texts of the exchange tools' messages.
#include "exchange/exchange_catalog.h"

namespace exchange {

using namespace cli;

namespace {

// The English texts, each paired with its message id. Words in braces are filled in when the
// message is told; values written out, such as the 21 pictures or 1022 bytes, must be changed by
// hand, here and in JAPANESE. EXCHANGE_LEFT_OUT wraps another message, so a text that may go into
// it ends without a full stop: "the question has no text; the question is left out". {questions}
// stands for a number with its noun, as EXCHANGE_QUESTIONS_ONE and EXCHANGE_QUESTIONS_MANY word
// it, so the texts around it add none. The two prompts, EXCHANGE_REPLACE_BANK and
// EXCHANGE_PICK_ASK, end in a blank to part the reply from the question.
const CatalogText ENGLISH[] = {
    {EXCHANGE_NO_QUESTION_TEXT, "the question has no text"},
    {EXCHANGE_TEXT_TOO_LONG,
     "the question text has {bytes} bytes in Shift-JIS ({characters} characters), more than {limit} "
     "({wideLimit} full-width characters)"},
    {EXCHANGE_TEXT_STARTS_WITH_SIGN, "the question text begins with '{sign}', which would make it a header line"},
    {EXCHANGE_NO_ITEMS, "the question has no items"},
    {EXCHANGE_TOO_MANY_ITEMS, "the question has {count} items, more than {limit}"},
    {EXCHANGE_EMPTY_ITEM, "item {item} is empty"},
    {EXCHANGE_ITEM_TOO_LONG,
     "item {item} has {bytes} bytes in Shift-JIS ({characters} characters), more than {limit} "
     "({wideLimit} full-width characters)"},
    {EXCHANGE_ITEM_STARTS_WITH_SIGN, "the item line would begin with '{sign}', which would make it a header line"},
    {EXCHANGE_ITEM_TRIMMED, "blanks at the edges of item {item} are left out"},
    {EXCHANGE_COMMA_IN_ITEM, "the ASCII comma in item {item} would split it: written as '，'"},
    {EXCHANGE_COMMA_IN_ITEM_REFUSED, "the ASCII comma in item {item} would split it (write it as '，')"},
    {EXCHANGE_TENTH_ITEM_BLANK, "all ten items of one line hold a blank, and the tenth item of a line cannot"},
    {EXCHANGE_UNKNOWN_PICTURE, "picture '{name}' is not one of the 21 pictures"},
    {EXCHANGE_TAGS_TOO_LONG, "the tags do not fit on the header line"},
    {EXCHANGE_EXPLANATION_STARTS_WITH_SIGN, "a line of the explanation would begin with '{sign}', which would make it a header line: written with '{wide}'"},
    {EXCHANGE_EXPLANATION_LINE_TOO_LONG, "a line of the explanation has more than {limit} bytes in Shift-JIS"},
    {EXCHANGE_NOT_IN_CP932, "character {code} is not in Shift-JIS (code page 932)"},
    {EXCHANGE_UNREADABLE_BYTE, "a byte here cannot be read in the file's encoding"},
    {EXCHANGE_CONTROL_CHARACTER, "control character {code} cannot stand in a bank"},
    {EXCHANGE_LINE_BREAK_AS_BLANK, "a line break inside a text is written as a blank: the bank holds it on one line"},
    {EXCHANGE_NO_CORRECT_ITEM, "no item is correct: the right answer is to select none"},
    {EXCHANGE_TOO_MANY_QUESTIONS, "more than {limit} questions: the drill holds no more"},
    {EXCHANGE_RECORD_TOO_LONG,
     "this question goes on for more than {limit} KiB, far more than a bank holds (a quote that is never closed?): the rest of the file is not read"},
    {EXCHANGE_CLOSE_FORM, "character {code} is not in Shift-JIS (code page 932): written as '{form}'"},
    {EXCHANGE_HTML_AS_TEXT, "the question is HTML: written as plain text, its tags taken off and its references decoded"},
    {EXCHANGE_CSV_QUOTE_NOT_CLOSED, "the quote that opens this field is never closed"},
    {EXCHANGE_CSV_NO_HEADER, "the file holds no header row"},
    {EXCHANGE_CSV_COLUMN_TWICE, "column '{column}' is named twice"},
    {EXCHANGE_CSV_UNKNOWN_COLUMN, "column '{column}' is not read"},
    {EXCHANGE_CSV_COLUMNS_MISSING,
     "the header row has no column for {roles}; its columns are {columns}. Name them with --columns, such as "
     "--columns question=Q,items=A..D,answer=Key"},
    {EXCHANGE_CSV_FIELD_OUTSIDE_COLUMNS, "a field beyond the named columns is not read"},
    {EXCHANGE_CSV_BAD_ANSWER,
     "'{answer}' in the answer names no item: write item numbers (1 3), letters (A C), kana (ア ウ), ①-⑩ or an "
     "item's text"},
    {EXCHANGE_CSV_ANSWER_NOT_AN_ITEM, "the answer names item {item}, which the question does not have"},
    {EXCHANGE_CSV_TITLE_ROW, "a row above the header row is not read: a title?"},
    {EXCHANGE_CSV_ONE_ITEM,
     "the cell of items holds one item, which is always the answer: are the items apart by a mark other than "
     "'|', ';' or a line break?"},
    {EXCHANGE_BAD_DELIMITER, "--delimiter takes ',', ';' or tab, not '{value}'"},
    {EXCHANGE_VALUE_DELIMITER, ",|;|tab"},
    {EXCHANGE_HELP_DELIMITER, "the mark between a table's fields (default: the one\nthat parts the header row into known columns)"},
    {EXCHANGE_GIFT_NAME_NOT_CLOSED, "the question name is not closed by '::': question skipped"},
    {EXCHANGE_GIFT_FORMAT_STRIPPED, "the prefix {format} is left out and the text taken as it stands"},
    {EXCHANGE_GIFT_BLOCK_NOT_CLOSED, "the answers' '{' is not closed by '}': question skipped"},
    {EXCHANGE_GIFT_DESCRIPTION, "a description (no answers) is no question: skipped"},
    {EXCHANGE_GIFT_ESSAY, "an essay question has no items to select: skipped"},
    {EXCHANGE_GIFT_NUMERICAL, "a numerical question has no items to select: skipped"},
    {EXCHANGE_GIFT_MATCHING, "a matching question has no items to select: skipped"},
    {EXCHANGE_GIFT_SHORT_ANSWER, "a short-answer question has no wrong items to select: skipped"},
    {EXCHANGE_GIFT_PARTIAL_CREDIT_AS_WRONG, "partial credit beside a full-credit answer counts as wrong"},
    {EXCHANGE_GIFT_FEEDBACK_AFTER_BLOCK, "'####' after the answers' '}' is read as the question's general feedback, not as its text"},
    {EXCHANGE_GIFT_SECOND_BLOCK, "a second '{' of answers after the question's '}': a blank line must come between two questions"},
    {EXCHANGE_GIFT_TILDE_EQUALS, "'~=' is read as '=', a right answer, as Moodle reads it"},
    {EXCHANGE_AIKEN_NO_ANSWER, "the question ends without an ANSWER: line"},
    {EXCHANGE_AIKEN_ANSWER_WITHOUT_QUESTION, "an ANSWER: line without a question"},
    {EXCHANGE_AIKEN_OPTION_OUT_OF_ORDER, "option {letter} is not the next letter"},
    {EXCHANGE_AIKEN_OPTION_WITHOUT_QUESTION, "an option before any question text"},
    {EXCHANGE_AIKEN_TOO_FEW_OPTIONS, "the question has fewer than two options"},
    {EXCHANGE_AIKEN_BAD_ANSWER, "the answer '{answer}' is not the letter of an option"},
    {EXCHANGE_LEFT_OUT, "{message}; the question is left out"},
    {EXCHANGE_NOTHING_IMPORTED, "no question could be imported: nothing written"},
    {EXCHANGE_IMPORTED, "{questions} written to {file}, {refused} left out"},
    {EXCHANGE_BAD_FORMAT, "--format takes csv, gift or aiken, not '{value}'"},
    {EXCHANGE_FORMAT_UNKNOWN, "cannot tell the format from the name or the contents: give --format"},
    {EXCHANGE_RECORD_UNUSABLE, "the drill would refuse question {number}: it is left out (see morivane-check)"},
    {EXCHANGE_RECORD_NEVER_SHOWN,
     "the drill never shows this record of question {number}: it asks for questions 1 to {asked}, each from the "
     "first header line that bears its number; left out (see morivane-check)"},
    {EXCHANGE_RECORD_WITHOUT_NUMBER,
     "this header line bears no question number, so the drill never shows its record: left out (see morivane-check)"},
    {EXCHANGE_AIKEN_SKIPPED, "question {number} has {correct} correct items, and Aiken holds exactly one: left out"},
    {EXCHANGE_AIKEN_ONE_ITEM, "question {number} has one item, and Aiken needs two: left out"},
    {EXCHANGE_AIKEN_TEXT_READS_AS_LINE,
     "the text of question {number} would read as an Aiken option or ANSWER line: left out"},
    {EXCHANGE_GIFT_NO_CORRECT_ITEM,
     "question {number} has no correct item: written as the bank has it, but Moodle will not import it "
     "as it stands, since it needs an answer at full credit"},
    {EXCHANGE_EXPORTED, "{questions} written to {file}"},
    {EXCHANGE_PICK_CHOOSE_ONE, "give either --numbers or --tag"},
    {EXCHANGE_PICK_BAD_NUMBERS, "--numbers takes question numbers such as 3,17,25, not '{value}'"},
    {EXCHANGE_PICK_NUMBER_MISSING, "the bank has no usable question {number}"},
    {EXCHANGE_PICK_READS_OTHERWISE,
     "question {number} has a text or an item line that begins with '#' or '$', or a text over 1022 bytes: a bank of "
     "its own would read it otherwise, so it is left out (see morivane-check)"},
    {EXCHANGE_PICK_NOTHING, "no question was chosen: nothing written"},
    {EXCHANGE_PICKED, "{questions} written to {file}"},
    {EXCHANGE_OUTPUT_MISSING, "-o names no output"},
    {EXCHANGE_FOLDER_NOT_STREAM,
     "-o names the drill folder that data.txt and its sounds go into; '-', the standard output, cannot hold them"},
    {EXCHANGE_INPUT_MISSING, "no input file given"},
    {EXCHANGE_QUESTIONS_ONE, "{count} question"},
    {EXCHANGE_QUESTIONS_MANY, "{count} questions"},
    {EXCHANGE_CSV_ANSWER_AMBIGUOUS,
     "the answer '{answer}' is read as item {item}, though it is also the text of item {other}"},
    {EXCHANGE_CSV_BAD_CORRECT_CELL,
     "'{value}' for item {item} is neither TRUE nor FALSE (1 or 0, ○ or ×, 正 or 誤)"},
    {EXCHANGE_CSV_CHOSEN_COLUMN_MISSING, "--columns names column '{column}', which the header row does not have"},
    {EXCHANGE_BAD_COLUMNS,
     "--columns takes ROLE=NAME,... with the roles question, items, answer, explanation, tags, picture and "
     "number (items=FIRST..LAST for item columns), not '{value}'"},
    {EXCHANGE_COLUMNS_NOT_CSV, "--columns names the columns of a CSV, and this input is not one"},
    {EXCHANGE_DRY_RUN, "{questions} would be written to {file}, {refused} left out; nothing written (--dry-run)"},
    {EXCHANGE_TEXT_HIDDEN_BY_BOX,
     "the question text takes {lines} lines in the drill's question box, which shows {shown} under the question "
     "number: the learner never sees it from '{hidden}' on"},
    {EXCHANGE_IMPORTED_SKIPPING,
     "{questions} written to {file}, {refused} left out, {skipped} skipped (they have no items to select)"},
    {EXCHANGE_REPLACE_BANK,
     "{file} is there already. Replace it with the new bank? The old one is kept as {backup}. [y/N] "},
    {EXCHANGE_BANK_KEPT, "not replaced: {file} stays as it was"},
    {EXCHANGE_PICK_ASK,
     "Which questions? Type their numbers (such as 3,17,25) or a field, then Enter: "},
    {EXCHANGE_DRY_RUN_SKIPPING,
     "{questions} would be written to {file}, {refused} left out, {skipped} skipped (they have no items to "
     "select); nothing written (--dry-run)"},
    {EXCHANGE_IMPORT_OVERVIEW,
     "Turns questions in CSV (as a spreadsheet saves it), GIFT or Aiken into a\n"
     "drill folder: FOLDER/data.txt in Shift-JIS with CR LF, and the two sounds\n"
     "when the folder has none. The input may be UTF-8, UTF-16 with a byte-order\n"
     "mark, or Shift-JIS; INPUT - reads the standard input."},
    {EXCHANGE_IMPORT_EXIT_STATUS,
     "Every question the bank cannot hold is named as FILE:LINE:COLUMN and left\n"
     "out; the others are written. Exit status: 0 all written, 1 something left\n"
     "out, 2 the input cannot be read or the folder cannot be written."},
    {EXCHANGE_EXPORT_OVERVIEW,
     "Writes the questions of the bank, with their tags and explanations, as\n"
     "GIFT (UTF-8, for Moodle), Aiken (only questions with one correct item) or\n"
     "CSV (UTF-8 with a byte-order mark, for Excel). BANK - reads the standard\n"
     "input."},
    {EXCHANGE_EXPORT_EXIT_STATUS,
     "Exit status: 0 every question written, 1 a question the drill would refuse\n"
     "was left out, 2 the bank cannot be read or OUT cannot be written."},
    {EXCHANGE_PICK_OVERVIEW,
     "Writes a drill folder with the chosen questions of the bank, numbered 1 to\n"
     "k, with their pictures, tags and explanations, and the two sounds."},
    {EXCHANGE_PICK_EXIT_STATUS,
     "Exit status: 0 written, 1 a chosen question is missing or would be refused,\n"
     "2 the bank cannot be read or the folder cannot be written."},
    {EXCHANGE_VALUE_INPUT, "INPUT"},
    {EXCHANGE_VALUE_BANK, "BANK"},
    {EXCHANGE_VALUE_FOLDER, "FOLDER"},
    {EXCHANGE_VALUE_OUT, "OUT"},
    {EXCHANGE_VALUE_IMPORT_FORMAT, "csv|gift|aiken"},
    {EXCHANGE_VALUE_EXPORT_FORMAT, "gift|aiken|csv"},
    {EXCHANGE_VALUE_COLUMNS, "ROLE=NAME,..."},
    {EXCHANGE_VALUE_NUMBERS, "N,N"},
    {EXCHANGE_VALUE_TAG, "TAG"},
    {EXCHANGE_HELP_IMPORT_FOLDER, "the drill folder (default: INPUT's name without its\nextension)"},
    {EXCHANGE_HELP_IMPORT_FORMAT, "the input's format (default: from its name or\ncontents)"},
    {EXCHANGE_HELP_COLUMNS,
     "the roles of a CSV's columns, such as\n"
     "question=Q本文,answer=答,items=A..E (roles:\n"
     "question, items, answer, explanation, tags,\n"
     "picture, number)"},
    {EXCHANGE_HELP_STRICT,
     "refuse an ASCII comma in an item instead of writing\n"
     "'，', and a letter that Shift-JIS lacks instead of\n"
     "writing its close form"},
    {EXCHANGE_HELP_FORCE_BANK, "replace a data.txt that is there already"},
    {EXCHANGE_HELP_DRY_RUN, "show the bank that would be written; write nothing"},
    {EXCHANGE_HELP_EXPORT_OUT, "the file to write (-o -: the standard output)"},
    {EXCHANGE_HELP_EXPORT_FORMAT, "the format (default: from OUT's extension; needed\nwith -o -)"},
    {EXCHANGE_HELP_FORCE_OUT, "replace OUT when it is there already"},
    {EXCHANGE_HELP_PICK_NUMBERS, "the questions of these numbers (問題番号)"},
    {EXCHANGE_HELP_PICK_TAG, "the questions that bear this tag"},
    {EXCHANGE_HELP_PICK_FOLDER, "the drill folder to write"},
};

// The same ids in the same order as ENGLISH, with the same words in braces, though a sentence may
// put them in another order: EXCHANGE_CSV_BAD_CORRECT_CELL has {item} before {value} here and
// after it in English. Both EXCHANGE_QUESTIONS_ texts are alike, as the noun has no plural; with 3
// questions, EXCHANGE_EXPORTED begins "3 問を". Option names, role names and ANSWER: stay in ASCII
// because users type them so. The overviews and exit statuses call the arguments by the words of
// the EXCHANGE_VALUE_ entries (入力, 問題集, フォルダー, 出力), so a change to one of these must reach the
// texts that use it.
const CatalogText JAPANESE[] = {
    {EXCHANGE_NO_QUESTION_TEXT, "問題文がありません"},
    {EXCHANGE_TEXT_TOO_LONG,
     "問題文が Shift-JIS で {bytes} バイト（{characters} 字）あり、{limit} バイト（全角 {wideLimit} 字）を超えています"},
    {EXCHANGE_TEXT_STARTS_WITH_SIGN, "問題文が '{sign}' で始まり、ヘッダー行と見なされてしまいます"},
    {EXCHANGE_NO_ITEMS, "選択肢がありません"},
    {EXCHANGE_TOO_MANY_ITEMS, "選択肢が {count} 個あり、{limit} 個を超えています"},
    {EXCHANGE_EMPTY_ITEM, "選択肢 {item} が空です"},
    {EXCHANGE_ITEM_TOO_LONG,
     "選択肢 {item} が Shift-JIS で {bytes} バイト（{characters} 字）あり、{limit} バイト（全角 {wideLimit} 字）を"
     "超えています"},
    {EXCHANGE_ITEM_STARTS_WITH_SIGN, "選択肢の行が '{sign}' で始まり、ヘッダー行と見なされてしまいます"},
    {EXCHANGE_ITEM_TRIMMED, "選択肢 {item} の前後の空白を取り除きました"},
    {EXCHANGE_COMMA_IN_ITEM, "選択肢 {item} の半角コンマは選択肢を分けてしまうため、'，' にしました"},
    {EXCHANGE_COMMA_IN_ITEM_REFUSED, "選択肢 {item} の半角コンマは選択肢を分けてしまいます（'，' と書いてください）"},
    {EXCHANGE_TENTH_ITEM_BLANK, "1 行の 10 個の選択肢がすべて空白を含んでいますが、行の 10 番目の選択肢には空白を置けません"},
    {EXCHANGE_UNKNOWN_PICTURE, "図 '{name}' は 21 枚の図のどれでもありません"},
    {EXCHANGE_TAGS_TOO_LONG, "分野がヘッダー行に収まりません"},
    {EXCHANGE_EXPLANATION_STARTS_WITH_SIGN, "解説の行が '{sign}' で始まるとヘッダー行と見なされてしまうため、'{wide}' にしました"},
    {EXCHANGE_EXPLANATION_LINE_TOO_LONG, "解説の行が Shift-JIS で {limit} バイトを超えています"},
    {EXCHANGE_NOT_IN_CP932, "文字 {code} は Shift-JIS（コードページ 932）にありません"},
    {EXCHANGE_UNREADABLE_BYTE, "ここにファイルの文字コードで読めないバイトがあります"},
    {EXCHANGE_CONTROL_CHARACTER, "制御文字 {code} は問題集に書けません"},
    {EXCHANGE_LINE_BREAK_AS_BLANK, "テキスト内の改行を空白にしました（問題集では 1 行に書きます）"},
    {EXCHANGE_NO_CORRECT_ITEM, "正解の選択肢がありません。何も選ばないのが正解になります"},
    {EXCHANGE_TOO_MANY_QUESTIONS, "問題が {limit} 問を超えています。ドリルはそれ以上扱えません"},
    {EXCHANGE_RECORD_TOO_LONG,
     "この問題は {limit} KiB を超えても終わらず、問題集に入る大きさをはるかに超えています（閉じられていない引用符？）。ファイルの残りは読みません"},
    {EXCHANGE_CLOSE_FORM, "文字 {code} は Shift-JIS（コードページ 932）にないため、'{form}' にしました"},
    {EXCHANGE_HTML_AS_TEXT, "問題が HTML で書かれているため、タグを取り除き文字参照を戻して、ただのテキストにしました"},
    {EXCHANGE_CSV_QUOTE_NOT_CLOSED, "このフィールドを始める引用符が閉じられていません"},
    {EXCHANGE_CSV_NO_HEADER, "見出し行がありません"},
    {EXCHANGE_CSV_COLUMN_TWICE, "列 '{column}' が二度あります"},
    {EXCHANGE_CSV_UNKNOWN_COLUMN, "列 '{column}' は読みません"},
    {EXCHANGE_CSV_COLUMNS_MISSING,
     "見出し行に {roles} の列がありません（見出し: {columns}）。--columns で指定できます（例: "
     "--columns question=設問内容,items=A..D,answer=答）"},
    {EXCHANGE_CSV_FIELD_OUTSIDE_COLUMNS, "見出しのない列のフィールドは読みません"},
    {EXCHANGE_CSV_BAD_ANSWER,
     "正解の '{answer}' がどの選択肢も指していません。選択肢番号（1 3）、文字（A C）、カナ（ア ウ）、①～⑩、"
     "選択肢の文のどれかで書いてください"},
    {EXCHANGE_CSV_ANSWER_NOT_AN_ITEM, "正解に選択肢 {item} がありますが、その選択肢がありません"},
    {EXCHANGE_CSV_TITLE_ROW, "見出し行より上の行は読みません（表題？）"},
    {EXCHANGE_CSV_ONE_ITEM,
     "選択肢のセルに選択肢が 1 つしかなく、いつもそれが正解になります。選択肢が '|'、';'、改行以外の記号で"
     "区切られていませんか？"},
    {EXCHANGE_BAD_DELIMITER, "--delimiter には ','、';'、tab を指定します（'{value}' は使えません）"},
    {EXCHANGE_VALUE_DELIMITER, ",|;|tab"},
    {EXCHANGE_HELP_DELIMITER, "表のフィールドの区切り（既定: 見出し行を\n知っている列名に分けるもの）"},
    {EXCHANGE_GIFT_NAME_NOT_CLOSED, "問題名が '::' で閉じられていないため、この問題を飛ばします"},
    {EXCHANGE_GIFT_FORMAT_STRIPPED, "{format} を取り除き、テキストをそのまま使います"},
    {EXCHANGE_GIFT_BLOCK_NOT_CLOSED, "解答の '{' が '}' で閉じられていないため、この問題を飛ばします"},
    {EXCHANGE_GIFT_DESCRIPTION, "解答のない説明文は問題ではないため、飛ばします"},
    {EXCHANGE_GIFT_ESSAY, "論述問題には選ぶ選択肢がないため、飛ばします"},
    {EXCHANGE_GIFT_NUMERICAL, "数値問題には選ぶ選択肢がないため、飛ばします"},
    {EXCHANGE_GIFT_MATCHING, "組み合わせ問題には選ぶ選択肢がないため、飛ばします"},
    {EXCHANGE_GIFT_SHORT_ANSWER, "記述問題には誤りの選択肢がないため、飛ばします"},
    {EXCHANGE_GIFT_PARTIAL_CREDIT_AS_WRONG, "満点の解答と並ぶ部分点の解答は誤りとして扱います"},
    {EXCHANGE_GIFT_FEEDBACK_AFTER_BLOCK, "解答の '}' の後の '####' は問題文ではなく、問題全体のフィードバックとして読みます"},
    {EXCHANGE_GIFT_SECOND_BLOCK, "問題の '}' の後に 2 つ目の解答の '{' があります。問題と問題の間には空行が要ります"},
    {EXCHANGE_GIFT_TILDE_EQUALS, "'~=' は Moodle と同じく '='（正解）として読みます"},
    {EXCHANGE_AIKEN_NO_ANSWER, "問題が ANSWER: の行なしで終わっています"},
    {EXCHANGE_AIKEN_ANSWER_WITHOUT_QUESTION, "問題のない ANSWER: の行です"},
    {EXCHANGE_AIKEN_OPTION_OUT_OF_ORDER, "選択肢 {letter} が次の文字ではありません"},
    {EXCHANGE_AIKEN_OPTION_WITHOUT_QUESTION, "問題文より前に選択肢があります"},
    {EXCHANGE_AIKEN_TOO_FEW_OPTIONS, "選択肢が 2 個未満です"},
    {EXCHANGE_AIKEN_BAD_ANSWER, "正解 '{answer}' がどの選択肢の文字でもありません"},
    {EXCHANGE_LEFT_OUT, "{message}。この問題は取り込みません"},
    {EXCHANGE_NOTHING_IMPORTED, "取り込める問題がなかったため、何も書き込みません"},
    {EXCHANGE_IMPORTED, "{questions}を {file} に書き込みました（取り込まなかった問題 {refused} 問）"},
    {EXCHANGE_BAD_FORMAT, "--format には csv, gift, aiken を指定します（'{value}' は使えません）"},
    {EXCHANGE_FORMAT_UNKNOWN, "名前からも内容からも形式がわかりません。--format を指定してください"},
    {EXCHANGE_RECORD_UNUSABLE, "問題 {number} はドリルが受け付けないため、書き出しません（morivane-check を参照）"},
    {EXCHANGE_RECORD_NEVER_SHOWN,
     "問題 {number} のこのレコードはドリルに出ません。ドリルが出すのは問題 1～{asked} で、どれもその番号を持つ最初の"
     "見出し行のものです。書き出しません（morivane-check を参照）"},
    {EXCHANGE_RECORD_WITHOUT_NUMBER,
     "この見出し行には問題番号がないため、ドリルはこのレコードを出しません。書き出しません（morivane-check を参照）"},
    {EXCHANGE_AIKEN_SKIPPED, "問題 {number} は正解が {correct} 個あり、Aiken は正解 1 個の問題しか扱えないため、書き出しません"},
    {EXCHANGE_AIKEN_ONE_ITEM, "問題 {number} は選択肢が 1 つで、Aiken には選択肢が 2 つ必要なため、書き出しません"},
    {EXCHANGE_AIKEN_TEXT_READS_AS_LINE,
     "問題 {number} の問題文は Aiken の選択肢か ANSWER の行と読まれるため、書き出しません"},
    {EXCHANGE_GIFT_NO_CORRECT_ITEM,
     "問題 {number} は正解の選択肢がありません。問題集のとおりに書き出しますが、Moodle は満点の解答のない"
     "多肢選択問題を受け付けないため、このままでは取り込めません"},
    {EXCHANGE_EXPORTED, "{questions}を {file} に書き込みました"},
    {EXCHANGE_PICK_CHOOSE_ONE, "--numbers か --tag のどちらか一方を指定します"},
    {EXCHANGE_PICK_BAD_NUMBERS, "--numbers には 3,17,25 のような問題番号を指定します（'{value}' は使えません）"},
    {EXCHANGE_PICK_NUMBER_MISSING, "問題集に使える問題 {number} がありません"},
    {EXCHANGE_PICK_READS_OTHERWISE,
     "問題 {number} は問題文か選択肢の行が '#' か '$' で始まるか、問題文が 1022 バイトを超えるため、新しい"
     "問題集では別の形に読まれます。書き出しません（morivane-check を参照）"},
    {EXCHANGE_PICK_NOTHING, "選ばれた問題がないため、何も書き込みません"},
    {EXCHANGE_PICKED, "{questions}を {file} に書き込みました"},
    {EXCHANGE_OUTPUT_MISSING, "-o に出力の名前がありません"},
    {EXCHANGE_FOLDER_NOT_STREAM, "-o には data.txt と音声を入れるドリルのフォルダーを指定します。'-'（標準出力）には入れられません"},
    {EXCHANGE_INPUT_MISSING, "入力ファイルがありません"},
    {EXCHANGE_QUESTIONS_ONE, "{count} 問"},
    {EXCHANGE_QUESTIONS_MANY, "{count} 問"},
    {EXCHANGE_CSV_ANSWER_AMBIGUOUS, "正解 '{answer}' は選択肢 {item} と読みました（選択肢 {other} の文とも読めます）"},
    {EXCHANGE_CSV_BAD_CORRECT_CELL,
     "選択肢 {item} の '{value}' が TRUE か FALSE（1 か 0、○ か ×、正 か 誤）ではありません"},
    {EXCHANGE_CSV_CHOSEN_COLUMN_MISSING, "--columns の列 '{column}' が見出し行にありません"},
    {EXCHANGE_BAD_COLUMNS,
     "--columns には 役割=列名,... を指定します。役割は question, items, answer, explanation, tags, picture, "
     "number（選択肢の列は items=最初..最後）（'{value}' は使えません）"},
    {EXCHANGE_COLUMNS_NOT_CSV, "--columns は CSV の列を指定するものですが、この入力は CSV ではありません"},
    {EXCHANGE_DRY_RUN, "{questions}を {file} に書き込めます（取り込まない問題 {refused} 問）。--dry-run のため何も書き込んでいません"},
    {EXCHANGE_TEXT_HIDDEN_BY_BOX,
     "問題文はドリルの問題文の枠で {lines} 行になりますが、枠に見えるのは問題番号の下の {shown} 行だけです。"
     "'{hidden}' から先は学習者に見えません"},
    {EXCHANGE_IMPORTED_SKIPPING,
     "{questions}を {file} に書き込みました（取り込まなかった問題 {refused} 問、選ぶ選択肢がないため飛ばした問題 {skipped} 問）"},
    {EXCHANGE_REPLACE_BANK,
     "{file} はすでにあります。新しい問題集で置き換えますか？ 古いものは {backup} として残します。[y/N] "},
    {EXCHANGE_BANK_KEPT, "置き換えませんでした。{file} はそのままです"},
    {EXCHANGE_PICK_ASK, "どの問題を選びますか？ 問題番号（3,17,25 のように）か分野を入力して Enter を押してください: "},
    {EXCHANGE_DRY_RUN_SKIPPING,
     "{questions}を {file} に書き込めます（取り込まない問題 {refused} 問、選ぶ選択肢がないため飛ばす問題 {skipped} 問）。"
     "--dry-run のため何も書き込んでいません"},
    {EXCHANGE_IMPORT_OVERVIEW,
     "CSV（表計算ソフトが保存する形）、GIFT、Aiken の問題をドリルのフォルダーに\n"
     "します: フォルダー/data.txt（Shift-JIS、CR LF）と、フォルダーにないときは\n"
     "2 つの音。入力は UTF-8、BOM 付き UTF-16、Shift-JIS のどれでもよく、\n"
     "入力 - は標準入力を読みます。"},
    {EXCHANGE_IMPORT_EXIT_STATUS,
     "問題集に書けない問題は ファイル:行:桁 で示して取り込まず、ほかの問題を\n"
     "書き込みます。終了コード: 0 すべて書き込んだ、1 取り込まなかった問題がある、\n"
     "2 入力が読めないかフォルダーに書き込めない。"},
    {EXCHANGE_EXPORT_OVERVIEW,
     "問題集の問題を分野と解説ごと、GIFT（UTF-8、Moodle 用）、Aiken（正解 1 個の\n"
     "問題だけ）、CSV（BOM 付き UTF-8、Excel 用）で書き出します。問題集 - は\n"
     "標準入力を読みます。"},
    {EXCHANGE_EXPORT_EXIT_STATUS,
     "終了コード: 0 すべて書き出した、1 ドリルが受け付けない問題を書き出さなかった、\n"
     "2 問題集が読めないか出力に書き込めない。"},
    {EXCHANGE_PICK_OVERVIEW,
     "問題集から選んだ問題を 1 から k に番号を付け直し、図、分野、解説、2 つの音と\n"
     "ともにドリルのフォルダーに書き込みます。"},
    {EXCHANGE_PICK_EXIT_STATUS,
     "終了コード: 0 書き込んだ、1 選んだ問題がないかドリルが受け付けない、\n"
     "2 問題集が読めないかフォルダーに書き込めない。"},
    {EXCHANGE_VALUE_INPUT, "入力"},
    {EXCHANGE_VALUE_BANK, "問題集"},
    {EXCHANGE_VALUE_FOLDER, "フォルダー"},
    {EXCHANGE_VALUE_OUT, "出力"},
    {EXCHANGE_VALUE_IMPORT_FORMAT, "csv|gift|aiken"},
    {EXCHANGE_VALUE_EXPORT_FORMAT, "gift|aiken|csv"},
    {EXCHANGE_VALUE_COLUMNS, "役割=列名,..."},
    {EXCHANGE_VALUE_NUMBERS, "N,N"},
    {EXCHANGE_VALUE_TAG, "分野"},
    {EXCHANGE_HELP_IMPORT_FOLDER, "ドリルのフォルダー（既定: 入力の名前から\n拡張子を除いたもの）"},
    {EXCHANGE_HELP_IMPORT_FORMAT, "入力の形式（既定: 名前か内容から判断）"},
    {EXCHANGE_HELP_COLUMNS,
     "CSV の列の役割。例:\n"
     "question=Q本文,answer=答,items=A..E\n"
     "（役割: question, items, answer, explanation,\n"
     "tags, picture, number）"},
    {EXCHANGE_HELP_STRICT,
     "選択肢の半角コンマを '，' にせず、\n"
     "Shift-JIS にない文字を近い文字にせず、\n"
     "問題を取り込まない"},
    {EXCHANGE_HELP_FORCE_BANK, "すでにある data.txt を置き換える"},
    {EXCHANGE_HELP_DRY_RUN, "書き込む問題集を表示するだけで、何も書き込まない"},
    {EXCHANGE_HELP_EXPORT_OUT, "書き込むファイル（-o - では標準出力）"},
    {EXCHANGE_HELP_EXPORT_FORMAT, "形式（既定: 出力の拡張子から判断。-o - では必須）"},
    {EXCHANGE_HELP_FORCE_OUT, "すでにある出力を置き換える"},
    {EXCHANGE_HELP_PICK_NUMBERS, "これらの問題番号の問題"},
    {EXCHANGE_HELP_PICK_TAG, "この分野の問題"},
    {EXCHANGE_HELP_PICK_FOLDER, "書き込むドリルのフォルダー"},
};

}  // namespace

// Joins the two tables into the one object that other files can use, since the tables themselves
// are local to this file. No entry says which language it is in: only the order of the arguments
// does, English first, and as both tables have the same type, the compiler would accept them
// swapped. A new message needs its id, an entry in ENGLISH and one in JAPANESE with the same words
// in braces. Unless MakeCatalogs is evaluated at compile time, a static initializer in another
// source file must not use this object, as it may run first.
const ToolCatalogs EXCHANGE_CATALOGS = MakeCatalogs(ENGLISH, JAPANESE);

}  // namespace exchange

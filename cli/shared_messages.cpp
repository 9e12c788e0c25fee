// The messages that every bank tool shares.
#include "cli/tool.h"

namespace cli {


namespace {

// The place of a row is its id: MessageCatalog requires texts[i].id == i, so the rows follow the
// numbering of the ids, and a new message goes into the same place in both tables. The names in
// braces are a contract with the callers that fill them: AnyValue passes {option}, so an empty
// value for -o reads "-o needs a value". The help texts carry their own line breaks, and
// OptionLines indents what follows each of them under the first line. Literals side by side with
// no comma, as in SHARED_IS_LINK, are joined into one text.
const CatalogText ENGLISH[] = {
    {SHARED_USAGE_PROBLEM, "{problem} (see {tool} --help)"},
    {SHARED_OUT_OF_MEMORY, "out of memory"},
    {SHARED_CANNOT_WRITE_OUTPUT, "cannot write the output: {reason}"},
    {SHARED_UNEXPECTED_FAILURE, "stopped by an unexpected failure: {reason}"},
    {SHARED_PRESS_ENTER, "Press Enter to close this window."},
    {SHARED_BAD_LANGUAGE, "--lang takes ja or en, not '{value}'"},
    {SHARED_CANNOT_OPEN, "cannot open it: {reason}"},
    {SHARED_IS_DEVICE, "it is a device, not a file: a tool reads only files, pipes and standard input"},
    {SHARED_IS_FOLDER, "it is a folder, not a file"},
    {SHARED_TOO_LARGE, "it is larger than {limit} MiB, far more than any bank holds: read up to there and stopped"},
    {SHARED_READ_FAILED, "reading it failed: {reason}"},
    {SHARED_NO_SUCH_FILE, "no such file"},
    {SHARED_PERMISSION_DENIED, "permission denied"},
    {SHARED_DISK_FULL, "the disk is full"},
    {SHARED_PIPE_CLOSED, "the reader of the output has gone (closed pipe)"},
    {SHARED_ALREADY_EXISTS, "it exists already: give --force to replace it"},
    {SHARED_CANNOT_CREATE, "cannot create it: {reason}"},
    {SHARED_MISSING_VALUE, "{option} needs a value"},
    {SHARED_UNKNOWN_OPTION, "unknown option '{option}'"},
    {SHARED_EXTRA_ARGUMENT, "unexpected argument '{argument}'"},
    {SHARED_IS_LINK, "it is a symbolic link, which a tool neither replaces nor writes through: "
                     "name the file itself, or give -o - for the standard output"},
    {SHARED_IS_SPECIAL, "it is a device or a FIFO, not a file, and a tool replaces only a file: "
                        "give -o - for the standard output"},
    {SHARED_NOT_A_FOLDER, "it is there and is no folder: -o names the drill folder, which gets data.txt and the sounds"},
    {SHARED_USAGE, "usage: {tool}"},
    {SHARED_HELP_HELP, "print this help and exit"},
    {SHARED_HELP_LANGUAGE, "speak Japanese (ja) or English (en); the default\nfollows the locale"},
    {SHARED_VALUE_FILE, "FILE"},
    {SHARED_VALUE_PAGE, "OUT.html"},
    {SHARED_HELP_PAGE_OUTPUT, "write the page there (default: {page} beside the\n"
                              "bank; the standard output for a bank read from '-',\n"
                              "or with -o -)"},
    {SHARED_HELP_PAGE_FORCE, "replace OUT.html even when it is no page of this tool"},
    {SHARED_HELP_PAGE_LANGUAGE, "the language of the page and the messages"},
};

// Each row keeps the id and the placeholder names of its English row, though their place in the
// sentence may differ: {limit} opens SHARED_TOO_LARGE here and comes after "it is larger than"
// there. CompareCatalogs lists the rows where the two tables part. Line breaks need not match:
// SHARED_HELP_PAGE_OUTPUT has two lines here and three in English. The Windows build holds these
// texts in code page 932, so a character which that code page lacks has no place here;
// ConsoleColumns relies on that encoding for its widths.
const CatalogText JAPANESE[] = {
    {SHARED_USAGE_PROBLEM, "{problem}（{tool} --help を参照）"},
    {SHARED_OUT_OF_MEMORY, "メモリが足りません"},
    {SHARED_CANNOT_WRITE_OUTPUT, "出力を書き込めません: {reason}"},
    {SHARED_UNEXPECTED_FAILURE, "予期しない障害で止まりました: {reason}"},
    {SHARED_PRESS_ENTER, "Enter キーを押すとこのウィンドウを閉じます。"},
    {SHARED_BAD_LANGUAGE, "--lang には ja か en を指定します（'{value}' は使えません）"},
    {SHARED_CANNOT_OPEN, "開けません: {reason}"},
    {SHARED_IS_DEVICE, "ファイルではなくデバイスです: 読めるのはファイル、パイプ、標準入力だけです"},
    {SHARED_IS_FOLDER, "ファイルではなくフォルダーです"},
    {SHARED_TOO_LARGE, "{limit} MiB を超えています。問題集としては大きすぎるため、そこで読むのをやめました"},
    {SHARED_READ_FAILED, "読み込みに失敗しました: {reason}"},
    {SHARED_NO_SUCH_FILE, "ファイルがありません"},
    {SHARED_PERMISSION_DENIED, "アクセスが許可されていません"},
    {SHARED_DISK_FULL, "ディスクがいっぱいです"},
    {SHARED_PIPE_CLOSED, "出力の受け手が終了しました（パイプが閉じられました）"},
    {SHARED_ALREADY_EXISTS, "すでにあります。置き換えるには --force を付けます"},
    {SHARED_CANNOT_CREATE, "作れません: {reason}"},
    {SHARED_MISSING_VALUE, "{option} には値が必要です"},
    {SHARED_UNKNOWN_OPTION, "'{option}' というオプションはありません"},
    {SHARED_EXTRA_ARGUMENT, "余分な引数 '{argument}' があります"},
    {SHARED_IS_LINK, "シンボリックリンクです。リンクを置き換えることも、リンク先に書くこともしません。"
                     "ファイルそのものを指定するか、標準出力なら -o - を指定します"},
    {SHARED_IS_SPECIAL, "ファイルではなくデバイスか FIFO です。置き換えるのはファイルだけです。"
                        "標準出力なら -o - を指定します"},
    {SHARED_NOT_A_FOLDER, "フォルダーではないものがあります。-o には data.txt と音声を入れるフォルダーを指定します"},
    {SHARED_USAGE, "使い方: {tool}"},
    {SHARED_HELP_HELP, "この説明を表示して終わる"},
    {SHARED_HELP_LANGUAGE, "日本語（ja）か英語（en）で表示する。\n省略時はロケールに従う"},
    {SHARED_VALUE_FILE, "FILE"},
    {SHARED_VALUE_PAGE, "OUT.html"},
    {SHARED_HELP_PAGE_OUTPUT, "ページの書き込み先（省略時は問題集と同じフォルダーの\n"
                              "{page}。'-' から読んだ問題集と -o - では標準出力）"},
    {SHARED_HELP_PAGE_FORCE, "このツールが書いたページでない OUT.html も置き換える"},
    {SHARED_HELP_PAGE_LANGUAGE, "ページとメッセージの言語"},
};

}  // namespace

// MakeCatalogs takes the row counts from the array types, so a new row needs no number changed.
// The result points to the two tables, which last as long as the program, so a ToolOption may keep
// the address of SHARED_CATALOGS in its texts. It is built from constants alone and so is ready
// before the constructor of any global object runs.
const ToolCatalogs SHARED_CATALOGS = MakeCatalogs(ENGLISH, JAPANESE);

}  // namespace cli

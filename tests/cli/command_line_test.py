#!/usr/bin/env python3
"""Every bank tool's command line as a user meets it: --help in both
languages, word for word and byte for byte (the Windows build's in code
page 932), in the language of a Japanese locale when --lang is not given,
and the refusals of a bad command line, each with its message and status 2.

usage: command_line_test.py WORK CHECK PROOF WEB IMPORT EXPORT PICK STATS [EMULATOR...]
"""

import concurrent.futures
import difflib
import os
import subprocess
import sys

TOOLS = ["morivane-check", "morivane-proof", "morivane-web", "morivane-import", "morivane-export", "morivane-pick",
         "morivane-stats"]

# What --help prints: (tool, language) -> text.
HELP = {
    ("morivane-check", "en"): """\
usage: morivane-check [-q] [--lang ja|en] [FILE]
Reads the question bank FILE (default: data.txt; - reads standard input) as the
drill does and reports, with its line, every fault that would stop a drill
(error) and everything the drill accepts that is surely not meant (warning).
  -q            print only the errors and the last line
  --lang ja|en  speak Japanese (ja) or English (en); the default
                follows the locale
  --help        print this help and exit
Exit status: 0 no error, 1 errors found, 2 the file cannot be read or the
command line is wrong.
""",
    ("morivane-check", "ja"): """\
使い方: morivane-check [-q] [--lang ja|en] [ファイル]
問題集のファイル（省略時は data.txt、- なら標準入力）をドリルと同じように読み、
ドリルが止まる誤り（error）と、ドリルは受け付けるが意図したとは思えない箇所
（warning）を、行番号とともにすべて報告します。
  -q            エラーと最後の行だけを表示する
  --lang ja|en  日本語（ja）か英語（en）で表示する。
                省略時はロケールに従う
  --help        この説明を表示して終わる
終了コード: 0 エラーなし、1 エラーあり、2 ファイルを読めないか
コマンドラインの誤り
""",
    ("morivane-proof", "en"): """\
usage: morivane-proof [FILE] [-o OUT.html] [--force] [--lang ja|en] [--stats]
                      [RECORD...]
Writes a proof of the question bank FILE (default: data.txt): one
self-contained HTML page that shows every record as the drill reads it,
with its items marked, its picture, its notes and tags, and every fault
that the checker finds, on the card where it belongs.
  -o, --output OUT.html  write the page there (default: proof.html beside the
                         bank; the standard output for a bank read from '-',
                         or with -o -)
  --force                replace OUT.html even when it is no page of this tool
  --lang ja|en           the language of the page and the messages
  --stats                put on each card what the learners' record files
                         RECORD... say of its question, as morivane-stats does
  --help                 print this help and exit
Exit status: 0 the bank has no error, 1 it has errors (the page shows
them), 2 the bank cannot be read, the page cannot be written, or the
command line is wrong.
""",
    ("morivane-proof", "ja"): """\
使い方: morivane-proof [FILE] [-o OUT.html] [--force] [--lang ja|en] [--stats]
                       [RECORD...]
問題集 FILE（省略時は data.txt）の校正刷りを書きます。ドリルが読むとおりに
全レコードを示す、それだけで完結した 1 枚の HTML ページです。項目の正誤、
図、解説、タグ、チェッカーの指摘をそれぞれの問題のカードに載せます。
  -o, --output OUT.html  ページの書き込み先（省略時は問題集と同じフォルダーの
                         proof.html。'-' から読んだ問題集と -o - では標準出力）
  --force                このツールが書いたページでない OUT.html も置き換える
  --lang ja|en           ページとメッセージの言語
  --stats                学習者の記録ファイル RECORD... から分かることを、
                         morivane-stats と同じように各問題のカードに載せる
  --help                 この説明を表示して終わる
終了ステータス: 0 問題集にエラーなし、1 エラーあり（ページに載ります）、
2 問題集を読めない、ページを書けない、またはコマンド行の誤り。
""",
    ("morivane-web", "en"): """\
usage: morivane-web [FILE] [-o OUT.html] [--force] [--lang ja|en] [--empty]
Writes the drill of the question bank FILE (default: data.txt) as one
self-contained HTML page for learners: it drills the bank in any current
browser, offline, as Morivane.exe does, with the explanation after "OK"
and the misses drilled again. It holds the bank, the pictures and the
sounds (seikai.wav and miss.wav beside the bank, else the sample's).
  -o, --output OUT.html  write the page there (default: drill.html beside the
                         bank; the standard output for a bank read from '-',
                         or with -o -)
  --force                replace OUT.html even when it is no page of this tool
  --lang ja|en           the language of the page and the messages
  --empty                write the page without a bank (default:
                         Morivane.html), which opens a data.txt that the
                         learner chooses or drops on it
  --help                 print this help and exit
Exit status: 0 the drill shows every question, 1 it refuses some or never
shows some records (the page drills the bank as the drill does), 2 the
bank cannot be read, the page cannot be written, or the command line is
wrong.
""",
    ("morivane-web", "ja"): """\
使い方: morivane-web [FILE] [-o OUT.html] [--force] [--lang ja|en] [--empty]
問題集 FILE（省略時は data.txt）のドリルを、学習者向けの、それだけで完結した
1 枚の HTML ページに書きます。今のどのブラウザでもオフラインで、Morivane.exe
と同じようにドリルでき、「OK」の後に解説を示し、間違えた問題をもう一度解けます。
問題集、図、音（問題集と同じフォルダーの seikai.wav と miss.wav、なければ
サンプルのもの）をページに収めます。
  -o, --output OUT.html  ページの書き込み先（省略時は問題集と同じフォルダーの
                         drill.html。'-' から読んだ問題集と -o - では標準出力）
  --force                このツールが書いたページでない OUT.html も置き換える
  --lang ja|en           ページとメッセージの言語
  --empty                問題集なしのページ（省略時は Morivane.html）を書く。
                         学習者が選ぶかドロップした data.txt を開きます
  --help                 この説明を表示して終わる
終了ステータス: 0 ドリルが全問を出す、1 受け付けない問題か出ないレコードがある
（ページはドリルと同じように出題します）、2 問題集を読めない、ページを書けない、
またはコマンド行の誤り。
""",
    ("morivane-import", "en"): """\
usage: morivane-import INPUT [-o FOLDER] [--format FORMAT] [--sheet NAME]
                       [--columns ROLE=NAME,...] [--delimiter ,|;|tab]
                       [--strict] [--split [field]] [--force] [--dry-run]
                       [--lang ja|en]
Turns questions in CSV (as a spreadsheet saves it), a workbook (.xlsx,
.ods), GIFT or Aiken into a drill folder: FOLDER/data.txt in Shift-JIS
with CR LF, and the two sounds when the folder has none. A text may be
UTF-8, UTF-16 with a byte-order mark, or Shift-JIS; INPUT - reads the
standard input.
  -o FOLDER                the drill folder (default: INPUT's name without its
                           extension)
  --format FORMAT          csv, gift, aiken, xlsx or ods (default: from the
                           name or contents; a workbook by its contents)
  --sheet NAME             the workbook's sheet to read (default: the first)
  --columns ROLE=NAME,...  the roles of a CSV's columns, such as
                           question=Q本文,answer=答,items=A..E (roles:
                           question, items, answer, explanation, tags,
                           picture, number)
  --delimiter ,|;|tab      the mark between a table's fields (default: the one
                           that parts the header row into known columns)
  --strict                 refuse an ASCII comma in an item instead of writing
                           '，', and a letter that Shift-JIS lacks instead of
                           writing its close form
  --split [field]          write drill folders of 999 questions at most,
                           FOLDER-1, FOLDER-2 ..., or one for each field
                           (FOLDER-FIELD) with --split field
  --force                  replace a data.txt that is there already
  --dry-run                show the bank that would be written; write nothing
  --lang ja|en             speak Japanese (ja) or English (en); the default
                           follows the locale
  --help                   print this help and exit
Every question the bank cannot hold is named as FILE:LINE:COLUMN and left
out; the others are written. Exit status: 0 all written, 1 something left
out, 2 the input cannot be read or the folder cannot be written.
""",
    ("morivane-import", "ja"): """\
使い方: morivane-import 入力 [-o フォルダー] [--format 形式] [--sheet シート名]
                        [--columns 役割=列名,...] [--delimiter ,|;|tab]
                        [--strict] [--split [field]] [--force] [--dry-run]
                        [--lang ja|en]
CSV（表計算ソフトが保存する形）、ブック（.xlsx、.ods）、GIFT、Aiken の問題を
ドリルのフォルダーにします: フォルダー/data.txt（Shift-JIS、CR LF）と、
フォルダーにないときは 2 つの音。テキストは UTF-8、BOM 付き UTF-16、
Shift-JIS のどれでもよく、入力 - は標準入力を読みます。
  -o フォルダー            ドリルのフォルダー（既定: 入力の名前から
                           拡張子を除いたもの）
  --format 形式            csv、gift、aiken、xlsx、ods（既定: 名前か内容から判断。
                           ブックは内容で判断）
  --sheet シート名         読み込むブックのシート（既定: 最初のシート）
  --columns 役割=列名,...  CSV の列の役割。例:
                           question=Q本文,answer=答,items=A..E
                           （役割: question, items, answer, explanation,
                           tags, picture, number）
  --delimiter ,|;|tab      表のフィールドの区切り（既定: 見出し行を
                           知っている列名に分けるもの）
  --strict                 選択肢の半角コンマを '，' にせず、
                           Shift-JIS にない文字を近い文字にせず、
                           問題を取り込まない
  --split [field]          999 問までのドリルのフォルダーに分けて書く
                           （フォルダー-1、フォルダー-2 …）。--split field では
                           分野ごと（フォルダー-分野）
  --force                  すでにある data.txt を置き換える
  --dry-run                書き込む問題集を表示するだけで、何も書き込まない
  --lang ja|en             日本語（ja）か英語（en）で表示する。
                           省略時はロケールに従う
  --help                   この説明を表示して終わる
問題集に書けない問題は ファイル:行:桁 で示して取り込まず、ほかの問題を
書き込みます。終了コード: 0 すべて書き込んだ、1 取り込まなかった問題がある、
2 入力が読めないかフォルダーに書き込めない。
""",
    ("morivane-export", "en"): """\
usage: morivane-export BANK -o OUT [--format FORMAT] [--force] [--lang ja|en]
Writes the questions of the bank, with their tags and explanations, as
GIFT (UTF-8, for Moodle), Aiken (only questions with one correct item),
CSV (UTF-8 with a byte-order mark, for Excel) or an .xlsx workbook whose
every cell is text. BANK - reads the standard input.
  -o OUT           the file to write (-o -: the standard output)
  --format FORMAT  gift, aiken, csv or xlsx (default: from OUT's
                   extension; needed with -o -)
  --force          replace OUT when it is there already
  --lang ja|en     speak Japanese (ja) or English (en); the default
                   follows the locale
  --help           print this help and exit
Exit status: 0 every question written, 1 a question the drill would refuse
was left out, 2 the bank cannot be read or OUT cannot be written.
""",
    ("morivane-export", "ja"): """\
使い方: morivane-export 問題集 -o 出力 [--format 形式] [--force] [--lang ja|en]
問題集の問題を分野と解説ごと、GIFT（UTF-8、Moodle 用）、Aiken（正解 1 個の
問題だけ）、CSV（BOM 付き UTF-8、Excel 用）、すべてのセルが文字列の .xlsx の
ブックで書き出します。問題集 - は標準入力を読みます。
  -o 出力        書き込むファイル（-o - では標準出力）
  --format 形式  gift、aiken、csv、xlsx（既定: 出力の拡張子から判断。
                 -o - では必須）
  --force        すでにある出力を置き換える
  --lang ja|en   日本語（ja）か英語（en）で表示する。
                 省略時はロケールに従う
  --help         この説明を表示して終わる
終了コード: 0 すべて書き出した、1 ドリルが受け付けない問題を書き出さなかった、
2 問題集が読めないか出力に書き込めない。
""",
    ("morivane-pick", "en"): """\
usage: morivane-pick BANK (--numbers N,N | --tag TAG) -o FOLDER [--force]
                     [--lang ja|en]
Writes a drill folder with the chosen questions of the bank, numbered 1 to
k, with their pictures, tags and explanations, and the two sounds.
  --numbers N,N  the questions of these numbers (問題番号)
  --tag TAG      the questions that bear this tag
  -o FOLDER      the drill folder to write
  --force        replace a data.txt that is there already
  --lang ja|en   speak Japanese (ja) or English (en); the default
                 follows the locale
  --help         print this help and exit
Exit status: 0 written, 1 a chosen question is missing or would be refused,
2 the bank cannot be read or the folder cannot be written.
""",
    ("morivane-pick", "ja"): """\
使い方: morivane-pick 問題集 (--numbers N,N | --tag 分野) -o フォルダー
                      [--force] [--lang ja|en]
問題集から選んだ問題を 1 から k に番号を付け直し、図、分野、解説、2 つの音と
ともにドリルのフォルダーに書き込みます。
  --numbers N,N  これらの問題番号の問題
  --tag 分野     この分野の問題
  -o フォルダー  書き込むドリルのフォルダー
  --force        すでにある data.txt を置き換える
  --lang ja|en   日本語（ja）か英語（en）で表示する。
                 省略時はロケールに従う
  --help         この説明を表示して終わる
終了コード: 0 書き込んだ、1 選んだ問題がないかドリルが受け付けない、
2 問題集が読めないかフォルダーに書き込めない。
""",
    ("morivane-stats", "en"): """\
usage: morivane-stats [FILE] [-o OUT.html] [--force] [--lang ja|en] RECORD...
                      [--csv OUT.csv]
Reads the learners' record files RECORD (files saved by the drill page's
"Save my record", or folders of them) against the question bank FILE
(default: data.txt) and writes what the class's answers say about each
question: one self-contained HTML page with each question's facility,
discrimination, choices and flags, each field's and each learner's
figures. Nothing leaves this computer.
  -o, --output OUT.html  write the page there (default: stats.html beside the
                         bank; the standard output for a bank read from '-',
                         or with -o -)
  --force                replace OUT.html even when it is no page of this tool
  --lang ja|en           the language of the page and the messages
  --csv OUT.csv          also write the figures as a spreadsheet's CSV
  --help                 print this help and exit
Exit status: 0 every record counted, 1 some record files were left out
(the page names them), 2 a file cannot be read, the page cannot be
written, or the command line is wrong.
""",
    ("morivane-stats", "ja"): """\
使い方: morivane-stats [FILE] [-o OUT.html] [--force] [--lang ja|en] RECORD...
                       [--csv OUT.csv]
学習者の記録ファイル RECORD（ドリルのページの「記録を保存」で保存した
ファイル、またはそのフォルダー）を問題集 FILE（省略時は data.txt）と照らし
合わせ、クラスの解答から分かることを書きます。問題ごとの正答率、識別力、
選択肢の選ばれ方と注意、分野ごと・学習者ごとの数字を載せた、それだけで
完結した 1 枚の HTML ページです。このコンピューターの外には何も出ません。
  -o, --output OUT.html  ページの書き込み先（省略時は問題集と同じフォルダーの
                         stats.html。'-' から読んだ問題集と -o - では標準出力）
  --force                このツールが書いたページでない OUT.html も置き換える
  --lang ja|en           ページとメッセージの言語
  --csv OUT.csv          数字を表計算ソフト用の CSV にも書く
  --help                 この説明を表示して終わる
終了ステータス: 0 すべての記録を数えた、1 数えなかった記録ファイルがある
（ページに載ります）、2 ファイルを読めない、ページを書けない、または
コマンド行の誤り。
""",
}

# Usage errors: (tool, language, arguments, the problem), which the tool
# refuses as REFUSED says, with status 2 and nothing on the standard output.
# No file that they name is there, as none is read.
REFUSED = {
    "en": "{tool}: error: {problem} (see {tool} --help)\n",
    "ja": "{tool}: error: {problem}（{tool} --help を参照）\n",
}
USAGE_ERRORS = [
    ("morivane-check", "en", ["--verbose", "a.txt"], "unknown option '--verbose'"),
    ("morivane-check", "ja", ["-x"], "'-x' というオプションはありません"),
    ("morivane-check", "en", ["a.txt", "b.txt"], "unexpected argument 'b.txt'"),
    ("morivane-proof", "en", ["a.txt", "--verbose"], "unknown option '--verbose'"),
    ("morivane-proof", "en", ["a.txt", "-o"], "-o needs a value"),
    ("morivane-proof", "ja", ["a.txt", "--output="], "-o には値が必要です"),
    ("morivane-proof", "en", ["a.txt", "b.txt"], "unexpected argument 'b.txt'"),
    ("morivane-proof", "en", ["a.txt", "--stats"], "--stats needs the learners' record files, or a folder of them, after it"),
    ("morivane-stats", "en", ["a.txt"], "give the learners' record files, or a folder of them, after the bank"),
    ("morivane-stats", "ja", ["a.txt", "--csv"], "--csv には値が必要です"),
    ("morivane-stats", "en", ["a.txt", "b.json", "--quiet"], "unknown option '--quiet'"),
    ("morivane-web", "en", ["--force=yes"], "unknown option '--force=yes'"),
    ("morivane-web", "en", ["a.txt", "--output"], "-o needs a value"),
    ("morivane-web", "en", ["a.txt", "--empty"], "--empty writes the page without a bank: give no FILE with it"),
    ("morivane-import", "en", ["a.csv", "--verbose"], "unknown option '--verbose'"),
    ("morivane-import", "en", ["a.csv", "--delimiter", "|"], "--delimiter takes ',', ';' or tab, not '|'"),
    # Only "field" is --split's word: another argument is no part of it.
    ("morivane-import", "en", ["a.csv", "--split", "count"], "unexpected argument 'count'"),
    ("morivane-import", "en", ["a.csv", "-o"], "-o names no output"),
    ("morivane-import", "en", ["a.csv", "-o", "-"],
     "-o names the drill folder that data.txt and its sounds go into; '-', the standard output, cannot hold them"),
    ("morivane-import", "ja", ["a.csv", "-o", "-"],
     "-o には data.txt と音声を入れるドリルのフォルダーを指定します。'-'（標準出力）には入れられません"),
    ("morivane-import", "en", ["a.csv", "--format"], "--format takes csv, gift, aiken, xlsx or ods, not ''"),
    ("morivane-import", "en", [], "no input file given"),
    ("morivane-import", "en", ["-"], "-o names no output"),
    ("morivane-export", "en", ["a.txt", "-o", "a.gift", "--verbose"], "unknown option '--verbose'"),
    ("morivane-export", "en", ["a.txt", "-o"], "-o names no output"),
    ("morivane-export", "en", ["a.txt"], "-o names no output"),
    ("morivane-export", "en", ["-o", "a.gift"], "no input file given"),
    ("morivane-export", "en", ["a.txt", "-o", "-"],
     "cannot tell the format from the name or the contents: give --format"),
    ("morivane-pick", "en", ["a.txt", "--numbers", "2", "-o", "out", "--verbose"], "unknown option '--verbose'"),
    ("morivane-pick", "en", ["a.txt", "--tag"], "--tag needs a value"),
    ("morivane-pick", "ja", ["a.txt", "--tag="], "--tag には値が必要です"),
    ("morivane-pick", "en", ["a.txt", "--numbers", "2", "-o", "-"],
     "-o names the drill folder that data.txt and its sounds go into; '-', the standard output, cannot hold them"),
    ("morivane-pick", "en", ["a.txt", "--numbers", "2,x", "-o", "out"],
     "--numbers takes question numbers such as 3,17,25, not '2,x'"),
    ("morivane-pick", "en", ["a.txt", "--numbers", "2"], "-o names no output"),
    ("morivane-pick", "en", ["a.txt", "-o", "out"], "give either --numbers or --tag"),
    ("morivane-pick", "en", ["a.txt", "--numbers", "2", "--tag", "t", "-o", "out"], "give either --numbers or --tag"),
    ("morivane-pick", "en", ["--numbers", "2", "-o", "out"], "no input file given"),
]

# The locale that the user's language comes from: the C library's order,
# LC_ALL, LC_MESSAGES, then LANG.
JAPANESE_LOCALE = {"LC_ALL": "", "LC_MESSAGES": "", "LANG": "ja_JP.UTF-8"}
ENGLISH_LOCALE = {"LC_ALL": "C.UTF-8", "LC_MESSAGES": "", "LANG": "C.UTF-8"}


def main():
    work = sys.argv[1]
    tools = dict(zip(TOOLS, map(os.path.abspath, sys.argv[2:9])))
    emulator = sys.argv[9:]
    os.makedirs(work, exist_ok=True)
    # The Windows build writes its texts in code page 932 but to a console.
    encoding = "cp932" if emulator else "utf-8"

    def run(tool, arguments, locale):
        result = subprocess.run(emulator + [tools[tool]] + arguments, cwd=work, stdin=subprocess.DEVNULL,
                                env=dict(os.environ, **locale), capture_output=True, timeout=120)
        return result.returncode, result.stdout, result.stderr

    def differences(what, expected, got):
        if got == expected:
            return []
        shown = got.decode(encoding, "replace")
        return ["%s:\n%s" % (what, "".join(difflib.unified_diff(
            expected.decode(encoding).splitlines(True), shown.splitlines(True), "expected", "printed")))]

    def help_case(case):
        (tool, language), text, locale = case
        arguments = ["--help"] if locale else ["--lang", language, "--help"]
        status, out, err = run(tool, arguments, locale or ENGLISH_LOCALE)
        what = " ".join([tool] + arguments)
        if locale:
            what += " (locale %s)" % (locale["LC_ALL"] or locale["LANG"])
        return ([] if status == 0 else ["%s: status %d" % (what, status)]) + \
            differences(what + ": the standard output", text.encode(encoding), out) + \
            differences(what + ": the standard error", b"", err)

    def error_case(case):
        tool, language, arguments, problem = case
        message = REFUSED[language].format(tool=tool, problem=problem)
        status, out, err = run(tool, ["--lang", language] + arguments, ENGLISH_LOCALE)
        what = "%s --lang %s %s" % (tool, language, " ".join(arguments))
        return ([] if status == 2 else ["%s: status %d, not 2" % (what, status)]) + \
            differences(what + ": the standard output", b"", out) + \
            differences(what + ": the standard error", message.encode(encoding), err)

    cases = [(help_case, (key, text, None)) for key, text in HELP.items()]
    # Without --lang a Japanese locale gives the Japanese help; Wine always
    # runs in one (scripts/wine-run), so only the host build shows English
    # from its locale.
    cases += [(help_case, ((tool, "ja"), HELP[tool, "ja"], JAPANESE_LOCALE)) for tool in TOOLS]
    if not emulator:
        cases += [(help_case, ((tool, "en"), HELP[tool, "en"], ENGLISH_LOCALE)) for tool in TOOLS]
    cases += [(error_case, case) for case in USAGE_ERRORS]
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        failures = [failure for found in pool.map(lambda case: case[0](case[1]), cases) for failure in found]
    for failure in failures:
        print(failure)
    print("%d command lines, %d failures" % (len(cases), len(failures)))
    return 1 if failures else 0


sys.exit(main())

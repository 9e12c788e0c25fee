#!/usr/bin/env python3
"""The bank guide and the checker agree.

Each claim of the table is quoted from the guide, so that the test fails
when the guide no longer says it, and shown on a small bank: the checker
must find exactly the kinds of finding on the lines that the claim leads to
expect, quoting the box where the drill stops, with the exit status that the
guide gives. The guide's sample run must be what the checker prints for its
bank, and the guide's worked example, encoded as the drill reads it, must
pass with no finding at all.

guide_test.py CHECKER GUIDE SAMPLE_RUN_BANK
"""
import os
import re
import subprocess
import sys
import tempfile

READ_ERROR = "データ読み込みエラー"
COUNT_ERROR = "解凍項目データ数エラー"
CORRECT_ERROR = "正解項目数がデータと一致しません"
INCORRECT_ERROR = "不正解項目数がデータと一致しません"


def record(number, text="q", correct="A"):
    return f"#{number},1,1\r\n{text}\r\n{correct}\r\n"


# (claim quoted from the guide, bank as Unicode text or bytes, findings as
# (line, kind, box or None), exit status)
CLAIMS = [
    ("Nothing is skipped before the first byte: ` #1,4,2` (with a blank in front) is not a header line",
     " #1,1,1\r\nq\r\nA\r\n", [(1, "error", None)], 1),
    ("and neither is `＃1,4,2` with a full-width sign",
     "＃1,1,1\r\nq\r\nA\r\n", [(1, "error", None), (1, "warning", "'＃'")], 1),
    ("`#1 ,4,2` (a blank before a comma) is a broken header",
     "#1 ,1,1\r\nq\r\nA\r\n", [(1, "error", READ_ERROR)], 1),
    ("Blanks *after* the `#` or a comma are allowed: `# 1, 4, 2` is fine",
     "# 1, 2, 1\r\nq\r\nA\r\nB\r\n", [], 0),
    ("`+` or leading zeros are allowed",
     "#+01,1,1\r\nq\r\nA\r\n", [], 0),
    ("Full-width digits `１２３` are not digits",
     "#1,1,１\r\nq\r\nA\r\n", [(1, "warning", "'１'"), (1, "error", READ_ERROR)], 1),
    ("so a note may follow after a blank: `$12,4,1,PIPELINE (pipeline chart)`",
     "$1,1,1,PIPELINE  (pipeline chart)\r\nq\r\nA\r\n", [], 0),
    ("A comma right after the name would become part of the name",
     "$1,1,1,PIPELINE,\r\nq\r\nA\r\n", [(1, "warning", None)], 0),
    ("A `$` line without a picture name is a broken header",
     "$1,1,1\r\nq\r\nA\r\n", [(1, "error", READ_ERROR)], 1),
    ("A name that is not one of the 21 pictures is accepted, but the picture area stays blank",
     "$1,1,1,PIPELIN\r\nq\r\nA\r\n", [(1, "warning", None)], 0),
    # That the drill shows it is the window tests' PictureBand case.
    ("The drill finds a picture whatever the capitals of its name: `pipeline` shows the picture "
     "`PIPELINE`. Write the names in capitals all the same, as listed; the checker warns about a "
     "name in other capitals",
     "$1,1,1,pipeline\r\nq\r\nA\r\n", [(1, "warning", None)], 0),
    ("the checker warns about a header line with more than 20 tags",
     "#1,1,1 " + " ".join("t%d" % k for k in range(21)) + "\r\nq\r\nA\r\n"
     "#2,1,1 " + " ".join("t%d" % k for k in range(20)) + "\r\nq\r\nA\r\n", [(1, "warning", None)], 0),
    ("each header line names the question's field of the exam syllabus after a blank",
     "#1,1,1 ネットワーク\r\nq\r\nA\r\n", [], 0),
    ("each record is followed by its explanation (解説) on free lines",
     "#1,1,1\r\nq\r\nA\r\n解説：A が正しい。\r\n\r\n" + record(2), [], 0),
    ("**Neither a body line nor a free line may begin with `#` or `$`.** The program counts every "
     "line that does as a question",
     record(1) + "#memo\r\n", [(1, "error", READ_ERROR), (4, "warning", None)], 1),
    ("Every free line after a record's last body line, up to the next header line, is that "
     "question's explanation",
     record(1) + "解説：A が正しい。\r\n・B は誤り。\r\n" + record(2), [], 0),
    ("**no line of an explanation may begin with `#` or `$`**: the drill would count it as a "
     "question, and the checker reports it",
     record(1) + "解説：\r\n#2 は誤り\r\n", [(5, "error", READ_ERROR)], 1),
    ("Begin such a line with a blank, or write `＃` in full width",
     record(1) + "解説：\r\n ＃2 は誤り\r\n＃2 も誤り\r\n＄5 の商品\r\n", [], 0),
    ("`#12,4,1 ネットワーク 基礎` has the tags `ネットワーク` and `基礎`",
     "#1,1,1 ネットワーク 基礎\r\nq\r\nA\r\n", [], 0),
    ("So a question with no correct item has no correct-items line at all",
     "#1,2,0\r\nq\r\nA,B\r\n", [], 0),
    ("Never put an empty line in place of a missing item line",
     "#1,2,0\r\nq\r\n\r\nA,B\r\n", [(3, "error", INCORRECT_ERROR)], 1),
    ("Two commas in a row (`A,,B`) or a comma at the start (`,A`) cut the line off there, so the "
     "line has fewer items than the header says, and the question is refused",
     "#1,2,2\r\nq\r\nA,,B\r\n", [(3, "error", CORRECT_ERROR)], 1),
    ("or a comma at the start (`,A`)",
     "#1,1,1\r\nq\r\n,A\r\n", [(3, "error", CORRECT_ERROR)], 1),
    ("One comma at the very end (`A,B,`) does no harm",
     "#1,2,2\r\nq\r\nA,B,\r\n", [], 0),
    ("more than 10 items",
     "#1,11,1\r\nq\r\nA\r\nB\r\n", [(1, "error", COUNT_ERROR)], 1),
    ("more correct items than items",
     "#1,1,2\r\nq\r\nA\r\n", [(1, "error", COUNT_ERROR)], 1),
    ("if two header lines carry the same number, only the first one in the file is ever used",
     record(1) + record(1), [(1, "error", READ_ERROR), (4, "warning", None)], 1),
    ("a header with a number above N is never asked",
     record(1) + record(3), [(1, "error", READ_ERROR), (4, "warning", None)], 1),
    ("or a bank that the drill cannot drill as it stands: one without a header line, or with more "
     "than 999",
     "".join(record(n) for n in range(1, 1001)), [(1, "error", None)], 1),
    ("one without a header line",
     "only a note\r\n", [(1, "error", None)], 1),
    ("**Line ends:** CR LF (Windows) or a bare LF: both read the same. The last line needs no line end",
     "#1,1,1\nq\r\nA", [], 0),
    ("**No byte 0x1A** (Ctrl-Z) anywhere: it ends the file, and nothing after it is read",
     record(1) + "\x1a" + record(2), [(4, "warning", None)], 0),
    ("**No byte-order mark** at the start: it would stand before the first `#`, and the first "
     "header line would not be a header line any more",
     b"\xef\xbb\xbf" + record(1).encode("ascii"), [(1, "error", None), (1, "warning", None), (1, "warning", None)], 1),
    ("one saved as UTF-16 (Notepad's \"Unicode\") shows nothing at all",
     b"\xff\xfe" + record(1).encode("utf-16-le"), [(1, "error", None), (1, "warning", "UTF-16")], 1),
    ("converts with `iconv -f UTF-16 -t CP932 bank.txt > data.txt`",
     b"\xfe\xff" + record(1).encode("utf-16-be"), [(1, "error", None), (1, "warning", "iconv -f UTF-16 -t CP932")], 1),
    ("A longer line is read as two lines, which breaks its record",
     "#1,1,1\r\n" + "q" * 1100 + "\r\nA\r\n", [(2, "warning", None)], 0),
    # 1022 bytes and then 1022 more are read as lines of their own.
    ("a line of more than 1023 bytes is read as several lines, each counted",
     "n" * 2100 + "\r\n" + record(1, correct="A,B"), [(6, "error", CORRECT_ERROR)], 1),
    ("Each item has 1 to 99 bytes in Shift-JIS",
     "#1,1,1\r\nq\r\n" + "y" * 100 + "\r\n", [(3, "warning", None)], 0),
    ("Bank text quoted in a message (a picture name) shows as text, and a byte that is no character of "
     "Shift-JIS shows as `\\xNN`",
     b"$1,1,1,\x90\x7d\x80\r\nq\r\nA\r\n", [(1, "warning", "0x80"), (1, "warning", r"'図\x80'")], 0),
    # 42 full-width characters a line: the 169th is on the fifth line.
    ("The box shows the line of 問題番号 and the number, and **four lines of the question text**",
     record(1, text="あ" * (4 * 42) + "い"), [(2, "warning", "'い'")], 0),
    ("A line holds 42 full-width or 85 half-width characters", record(1, text="あ" * (4 * 42)), [], 0),
    ("but never before `。`", record(1, text="あ" * (4 * 42) + "。"), [(2, "warning", "'あ。'")], 0),
    ("a word longer than a line runs past its edge", record(1, text="x" * 400), [], 0),
]

FINDING = re.compile(r"^data\.txt:(\d+)(?::\d+)?: (error|warning): (.*)$")


def flat(text):
    return " ".join(text.split())


def run_checker(checker, folder, bank, language="en"):
    with open(os.path.join(folder, "data.txt"), "wb") as out:
        out.write(bank if isinstance(bank, bytes) else bank.encode("cp932"))
    # English, whatever the locale of the run.
    env = dict(os.environ, LC_ALL="C.UTF-8", LANG="C.UTF-8", LANGUAGE="")
    done = subprocess.run([checker, "--lang", language, "data.txt"], cwd=folder, env=env, capture_output=True)
    return done.returncode, done.stdout.decode("utf-8", "replace")


def indented_block(guide, after):
    """The indented block that follows the line `after` in the guide."""
    lines = guide.splitlines()
    start = lines.index(after) + 1
    while not lines[start].startswith("    "):
        start += 1
    block = []
    for line in lines[start:]:
        if line and not line.startswith("    "):
            break
        block.append(line[4:])
    while block and not block[-1]:
        block.pop()
    return block


def main():
    checker, guide_path, sample_bank = (os.path.abspath(path) for path in sys.argv[1:4])
    with open(guide_path, encoding="utf-8") as f:
        guide = f.read()
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        for claim, bank, expected, status in CLAIMS:
            if flat(claim) not in flat(guide):
                failures.append(f"the guide no longer says: {claim}")
                continue
            got_status, report = run_checker(checker, folder, bank)
            found = [FINDING.match(line).groups() for line in report.splitlines() if FINDING.match(line)]
            kinds = sorted((int(line), kind) for line, kind, _ in found)
            if kinds != sorted((line, kind) for line, kind, _ in expected) or got_status != status:
                failures.append(f"{claim}\n  expected {expected}, status {status}\n"
                                f"  the checker says (status {got_status}):\n{report}")
                continue
            for line, kind, quoted in expected:
                if quoted and not any(int(l) == line and k == kind and quoted in m for l, k, m in found):
                    failures.append(f"{claim}\n  no {kind} on line {line} quotes {quoted}:\n{report}")

        sample = indented_block(guide, "the text of question 6 makes seven header lines, so number 7 is missing):")
        if sample[0] != "$ morivane-check data.txt":
            failures.append(f"the guide's sample run starts with {sample[0]!r}")
        with open(sample_bank, "rb") as f:
            _, report = run_checker(checker, folder, f.read())
        if report.splitlines() != sample[1:]:
            failures.append("the guide's sample run:\n" + "\n".join(sample[1:]) +
                            "\nthe checker on its bank:\n" + report)

        japanese = indented_block(guide, "上の例と同じ問題集での実行例（日本語のロケールでは日本語で表示されます）:")
        if japanese[0] != "$ morivane-check --lang ja data.txt":
            failures.append(f"the guide's Japanese sample run starts with {japanese[0]!r}")
        with open(sample_bank, "rb") as f:
            _, report = run_checker(checker, folder, f.read(), "ja")
        if report.splitlines() != japanese[1:]:
            failures.append("the guide's Japanese sample run:\n" + "\n".join(japanese[1:]) +
                            "\nthe checker on its bank:\n" + report)

        example = indented_block(guide, "A bank of three questions (shown here decoded; the file is Shift-JIS):")
        status, report = run_checker(checker, folder, "\r\n".join(example) + "\r\n")
        if status != 0 or any(FINDING.match(line) for line in report.splitlines()):
            failures.append(f"the worked example is not clean (status {status}):\n{report}")

    for failure in failures:
        print("FAIL:", failure)
    if failures:
        return 1
    print("the claims of the guide, its sample run and its worked example agree with the checker")
    return 0


if __name__ == "__main__":
    sys.exit(main())

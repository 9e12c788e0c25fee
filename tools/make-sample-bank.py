#!/usr/bin/env python3
"""Write examples/data.txt, Morivane's sample question bank, with
morivane-import from its source examples/sample.csv, and the key that the
black-box tests drill the bank by.

Usage: tools/make-sample-bank.py [--source CSV] [--key KEY]
                                 [--importer PATH] [--checker PATH] [OUTPUT]
       (defaults: examples/sample.csv, tests/blackbox/sample-key.txt,
       build/host/morivane-import, build/host/morivane-check and
       examples/data.txt)

The questions live in examples/sample.csv, in the columns of a spreadsheet
that morivane-import reads (問題, 図, 選択肢1 to 選択肢10, 正解, 分野, 解説):
each with its text, its picture if any, its items and the numbers of the
correct ones, its field of the exam syllabus, and its explanation, which the
drill never shows: why the key is right (解説：…), then a line ・「item」：…
for the mistake that each wrong item stands for.

Before anything is written the script re-computes every answer that rests on
a computation and stops when a marked answer disagrees (verify_answers, in
tools/sample_answers.py), and checks what no tool can know (check_content).
Then morivane-import writes the bank from the source into a temporary
folder beside OUTPUT.  Its data.txt is renamed into place only when the
import left no question out, the bank holds every question as the source
has it (compare_bank) and morivane-check reports no error and no warning;
the key is then written from the source.
Any fault ends the script with a message and a non-zero exit code, and
OUTPUT and the key are left as they were.
"""

import argparse
import csv
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sample_answers import verify_answers  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE = os.path.join(ROOT, "examples", "sample.csv")

# The exam syllabus's fields that the questions are tagged with.
FIELDS = (
    "基礎理論", "アルゴリズムとプログラミング", "コンピュータ構成要素",
    "システム構成要素", "マルチメディア", "ネットワーク", "データベース",
    "セキュリティ", "開発技術", "マネジメント", "ストラテジ",
)

# The source's columns, as morivane-import names them.
TEXT, PICTURE, ITEM, ANSWER, FIELD, EXPLANATION = \
    "問題", "図", "選択肢", "正解", "分野", "解説"

WHY = "解説："              # the explanation's first line begins so


def mistake_line(item):
    """How the explanation's line about a wrong item begins."""
    return "・「%s」：" % item


def fail(message):
    sys.stderr.write("make-sample-bank: %s\n" % message)
    sys.exit(1)


def read_questions(path):
    """The questions of the source, in its order: each with its field, text,
    picture (None for none), correct and wrong items in the order of the
    columns, and the lines of its explanation."""
    with open(path, encoding="utf-8-sig", newline="") as f:
        rows = csv.reader(f)
        header = next(rows, [])
        for name in (TEXT, PICTURE, ANSWER, FIELD, EXPLANATION):
            if name not in header:
                fail("%s: no column %s" % (path, name))
        column = {name: header.index(name) for name in header}
        item_columns = []       # where 選択肢1, 選択肢2, … stand
        while "%s%d" % (ITEM, len(item_columns) + 1) in column:
            item_columns.append(column["%s%d" % (ITEM, len(item_columns) + 1)])
        questions = []
        for number, row in enumerate(rows, 1):
            where = "%s: question %d" % (path, number)
            if len(row) != len(header):
                fail("%s has %d cells, the header %d"
                     % (where, len(row), len(header)))
            answer = row[column[ANSWER]]
            if not re.fullmatch(r"(\d+(,\d+)*)?", answer):
                fail("%s: answer %r is no list of item numbers" % (where, answer))
            marked = [int(n) for n in answer.split(",") if n]
            cells = [row[i] for i in item_columns]
            if any(not 1 <= n <= len(cells) or not cells[n - 1] for n in marked):
                fail("%s: answer %r names an empty item" % (where, answer))
            questions.append({
                "field": row[column[FIELD]],
                "text": row[column[TEXT]],
                "picture": row[column[PICTURE]] or None,
                "correct": [c for n, c in enumerate(cells, 1) if c and n in marked],
                "incorrect": [c for n, c in enumerate(cells, 1)
                              if c and n not in marked],
                "explanation": row[column[EXPLANATION]].split("\n"),
            })
    return questions


def sjis(text, what):
    try:
        return text.encode("cp932")
    except UnicodeEncodeError as e:
        fail("%s: %r has a character outside code page 932 (%s)"
             % (what, text, e))


def check_content(questions):
    """What the tools cannot know: the fields, the items told apart, every
    wrong item explained, and every picture of the set asked about once."""
    pictures_dir = os.path.join(ROOT, "res", "pictures")
    pictures = sorted(name[:-len(".svg")] for name in os.listdir(pictures_dir)
                      if name.endswith(".svg"))
    asked = [q["picture"] for q in questions if q["picture"] is not None]
    if sorted(asked) != pictures:
        fail("pictures without a question: %s; pictures asked about twice "
             "or unknown: %s"
             % (sorted(set(pictures) - set(asked)),
                sorted(p for p in set(asked)
                       if asked.count(p) > 1 or p not in pictures)))
    for number, q in enumerate(questions, 1):
        if q["field"] not in FIELDS:
            fail("question %d: %r is no field of the syllabus"
                 % (number, q["field"]))
        items = q["correct"] + q["incorrect"]
        if len(set(items)) != len(items):
            fail("question %d: an item appears twice" % number)
        why, mistakes = q["explanation"][0], q["explanation"][1:]
        if not why.startswith(WHY) or len(mistakes) != len(q["incorrect"]) or \
                not all(line.startswith(mistake_line(item))
                        for line, item in zip(mistakes, q["incorrect"])):
            fail("question %d: the explanation must be a line %s… and a "
                 "line %s… for each wrong item, in their order"
                 % (number, WHY, mistake_line("…")))


def run_importer(importer, source, folder):
    """The bank that morivane-import writes from the source into folder,
    which stops the script unless every question is written."""
    try:
        run = subprocess.run([importer, source, "-o", folder, "--format", "csv"],
                             capture_output=True)
    except OSError as e:
        fail("cannot run %s (%s); build it with: cmake --build --preset "
             "host --target morivane-import" % (importer, e.strerror))
    if run.returncode != 0:
        sys.stderr.buffer.write(run.stdout + run.stderr)
        fail("morivane-import did not write every question (status %d)"
             % run.returncode)
    with open(os.path.join(folder, "data.txt"), "rb") as f:
        return f.read()


# A header line as the import writes it: sign, number, counts, picture, tags.
HEADER = re.compile(rb"([#$])(\d+),(\d+),(\d+)(?:,(\S+))?((?: \S+)*)")


def compare_bank(data, questions):
    """Stop unless the bank holds every question as the source has it, its
    items in any order, as the drill shuffles them."""
    records = data[:-len(b"\r\n")].split(b"\r\n\r\n") \
        if data.endswith(b"\r\n") else []
    if len(records) != len(questions):
        fail("the bank that morivane-import writes has %d records for %d "
             "questions" % (len(records), len(questions)))
    for number, (record, q) in enumerate(zip(records, questions), 1):
        where = "question %d" % number
        lines = record.split(b"\r\n")
        header = HEADER.fullmatch(lines[0])
        if not header or len(lines) < 2:
            fail("%s: morivane-import wrote %r" % (where, readable(record)))
        sign, bank_number, items, correct, picture, tags = header.groups()
        correct_lines = 1 if int(correct) else 0
        incorrect_lines = 1 if int(items) > int(correct) else 0
        item_lines = lines[2:2 + correct_lines + incorrect_lines]
        bank = {
            "header": (sign, int(bank_number), picture, tags.split()),
            "text": lines[1],
            "correct": sorted(item_lines[0].split(b",")) if correct_lines else [],
            "incorrect": sorted(item_lines[-1].split(b",")) if incorrect_lines else [],
            "explanation": lines[2 + correct_lines + incorrect_lines:],
        }
        picture = q["picture"] and sjis(q["picture"], where)
        source = {
            "header": (b"$" if picture else b"#", number, picture,
                       [sjis(q["field"], where)]),
            "text": sjis(q["text"], where),
            "correct": sorted(sjis(i, where) for i in q["correct"]),
            "incorrect": sorted(sjis(i, where) for i in q["incorrect"]),
            "explanation": [sjis(line, where) for line in q["explanation"]],
        }
        for part in bank:
            if bank[part] != source[part]:
                fail("%s: the bank that morivane-import writes has the %s "
                     "%r, the source %r"
                     % (where, part, readable(bank[part]), readable(source[part])))


def readable(value):
    """Bank bytes, also inside lists and tuples, as text for a message."""
    if isinstance(value, bytes):
        return value.decode("cp932", "replace")
    if isinstance(value, (list, tuple)):
        return [readable(part) for part in value]
    return value


def run_checker(checker, bank):
    """Stop unless morivane-check finds nothing in the bank."""
    try:
        run = subprocess.run([checker, bank], capture_output=True)
    except OSError as e:
        fail("cannot run %s (%s); build it with: cmake --build --preset "
             "host --target morivane-check" % (checker, e.strerror))
    # Every finding is a line of its own before the count line.
    if run.returncode != 0 or run.stderr or len(run.stdout.splitlines()) != 1:
        sys.stderr.buffer.write(run.stdout + run.stderr)
        fail("morivane-check did not pass the bank (status %d)"
             % run.returncode)


def write_key(questions, out):
    """One line a question, in Shift-JIS as the list shows the items: its
    number, its number of items and its correct items, separated by tabs."""
    lines = []
    for number, q in enumerate(questions, 1):
        fields = [str(number), str(len(q["correct"]) + len(q["incorrect"]))]
        fields += q["correct"]
        lines.append(sjis("\t".join(fields), "the key of question %d" % number))
    with open(out + ".part", "wb") as f:
        f.write(b"\n".join(lines) + b"\n")
    os.replace(out + ".part", out)


def main():
    parser = argparse.ArgumentParser(
        description="Write Morivane's sample question bank from its source "
                    "with morivane-import, and check it.")
    parser.add_argument("output", nargs="?",
                        default=os.path.join(ROOT, "examples", "data.txt"))
    parser.add_argument("--source", default=SOURCE,
                        help="the questions, as a spreadsheet's CSV")
    parser.add_argument("--key",
                        default=os.path.join(ROOT, "tests", "blackbox",
                                             "sample-key.txt"),
                        help="where to write the key that the black-box "
                             "test drills the bank by")
    parser.add_argument("--importer",
                        default=os.path.join(ROOT, "build", "host",
                                             "morivane-import"))
    parser.add_argument("--checker",
                        default=os.path.join(ROOT, "build", "host",
                                             "morivane-check"))
    args = parser.parse_args()
    questions = read_questions(args.source)
    verify_answers(questions, fail)
    check_content(questions)
    folder = os.path.dirname(os.path.abspath(args.output))
    os.makedirs(folder, exist_ok=True)
    scratch = tempfile.mkdtemp(dir=folder, prefix=".sample-import-")
    try:
        data = run_importer(args.importer, args.source, scratch)
        compare_bank(data, questions)
        bank = os.path.join(scratch, "data.txt")
        run_checker(args.checker, bank)
        os.replace(bank, args.output)
    finally:
        shutil.rmtree(scratch)
    write_key(questions, args.key)
    counts = {}
    for q in questions:
        n = len(q["correct"]) + len(q["incorrect"])
        counts[n] = counts.get(n, 0) + 1
    sys.stdout.write("wrote %s from %s: %d questions (%d with a picture), "
                     "%d bytes; questions by item count: %s\n"
                     % (args.output, args.source, len(questions),
                        sum(q["picture"] is not None for q in questions),
                        len(data), dict(sorted(counts.items()))))


if __name__ == "__main__":
    main()

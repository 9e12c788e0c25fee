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
a computation and stops when a marked answer disagrees (verify_answers), and
checks what no tool can know (check_content).  Then morivane-import writes
the bank from the source into a temporary folder beside OUTPUT.  Its data.txt
is renamed into place only when the import left no question out, the bank
holds every question as the source has it (compare_bank) and morivane-check
reports no error and no warning; the key is then written from the source.
Any fault ends the script with a message and a non-zero exit code, and
OUTPUT and the key are left as they were.
"""

import argparse
import csv
import fractions
import itertools
import os
import re
import shutil
import subprocess
import sys
import tempfile

F = fractions.Fraction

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


def answer_checks(questions):
    """The helpers of the answer checks over the questions."""
    def find(text):
        """The question whose text begins with text."""
        hits = [q for q in questions if q["text"].startswith(text)]
        if len(hits) != 1:
            fail("answer check: %d questions begin with %r" % (len(hits), text))
        return hits[0]

    def expect(text, correct):
        """The question beginning with text must mark exactly these items."""
        q = find(text)
        if sorted(q["correct"]) != sorted(correct):
            fail("answer check: %r marks %r, computed %r"
                 % (text, q["correct"], sorted(correct)))

    def choose(text, candidates):
        """candidates: item -> bool (computed truth); the marks must agree."""
        q = find(text)
        items = q["correct"] + q["incorrect"]
        if sorted(items) != sorted(candidates):
            fail("answer check: %r has items %r, checked %r"
                 % (text, items, sorted(candidates)))
        expect(text, [i for i, ok in candidates.items() if ok])

    return find, expect, choose


def verify_answers(questions):
    """Re-compute every computed answer of the bank."""
    find, expect, choose = answer_checks(questions)
    # 2進数 1011.01
    value = F(int("101101", 2), 4)
    choose("2進数 1011.01", {s: F(s) == value for s in
                             ("11.25", "11.01", "13.25", "11.5")})

    # 16進数 3A.2B: イ is (3*16^3 + 10*16^2 + 2*16 + 11) / 16^2.
    hexval = 0x3A + F(0x2B, 256)
    top = 3 * 16 ** 3 + 10 * 16 ** 2 + 2 * 16 + 11
    choose("図の問いに答えよ。16進数", {
        "ア": F(top, 16 ** 3) == hexval,
        "イ": F(top, 16 ** 2) == hexval,
        "ウ": F(top, 10 ** 2) == hexval})

    # −5 in 8-bit two's complement
    choose("10進数の −5", {s: s == format(-5 & 0xFF, "08b") for s in
                          ("11111011", "10000101", "11111010", "00000101")})

    # finite binary fractions: the denominator is a power of two
    def finite(s):
        d = F(s).denominator
        return d & (d - 1) == 0
    q = find("次の10進数の小数")
    choose("次の10進数の小数", {s: finite(s) for s in q["correct"] + q["incorrect"]})

    # Karnaugh map of f = ¬A·C + B·¬D
    def f(a, b, c, d):
        return (not a and c) or (b and not d)
    exprs = {
        "ア": lambda a, b, c, d: (a and b) or (c and not d),
        "イ": lambda a, b, c, d: (not a and c) or (b and not d),
        "ウ": lambda a, b, c, d: (a and not c) or (not b and d),
        "エ": lambda a, b, c, d: (not a and b) or (c and d),
    }
    inputs = list(itertools.product((0, 1), repeat=4))
    choose("図のカルノー図", {k: all(bool(e(*v)) == bool(f(*v)) for v in inputs)
                           for k, e in exprs.items()})

    # M/M/1: mean wait in queue by Pollaczek-Khinchine with exponential
    # service (E[S^2] = 2 Es^2), compared with the four formulas.
    es, rho = F(3), F(3, 5)
    lam = rho / es
    wq = lam * 2 * es * es / (2 * (1 - rho))
    choose("図は M/M/1 の待ち行列モデルに関する問いである。平均サービス時間を Es", {
        "ア": wq == rho / (1 - rho) * es, "イ": wq == rho / (1 + rho) * es,
        "ウ": wq == es / rho, "エ": wq == rho * es})
    # response time = waiting time + service time (AVERAGERESPONSE)
    tw, ts = wq, es
    response = tw + ts
    choose("図は M/M/1 の待ち行列モデルに関する問いである。平均サービス時間を Ts", {
        "ア": response == tw - ts, "イ": response == tw + ts})
    # numeric M/M/1: Es 10 ms, rho 0.8
    es, rho = F(10), F(4, 5)
    resp = rho / (1 - rho) * es + es
    choose("M/M/1 の待ち行列モデルで、平均サービス時間が 10", {
        s: F(s[:-3]) == resp for s in
        ("50ミリ秒", "8ミリ秒", "12.5ミリ秒", "18ミリ秒", "40ミリ秒")})

    # binary search: count the average comparisons; it grows like log2 n
    def average_probes(n):
        total = 0
        for target in range(n):
            lo, hi, probes = 0, n - 1, 0
            while lo <= hi:
                mid = (lo + hi) // 2
                probes += 1
                if mid == target:
                    break
                if mid < target:
                    lo = mid + 1
                else:
                    hi = mid - 1
            total += probes
        return F(total, n)
    a1, a2 = average_probes(1023), average_probes(2047)
    if not (0 < a2 - a1 < 2 and a1 < 10):       # +1 step per doubling
        fail("answer check: binary search average %s, %s" % (a1, a2))
    expect("昇順に整列された n 個", ["イ"])

    # parallel availability
    avail = 1 - (1 - F(9, 10)) ** 2
    q = find("稼働率 0.9 の装置を2台並列")
    choose("稼働率 0.9 の装置を2台並列", {s: F(s) == avail for s in
                                    q["correct"] + q["incorrect"]})

    # sum of 25n/26^n for n = 1..10
    total = sum(F(25 * n, 26 ** n) for n in range(1, 11))
    base, small, last = F(26, 25), F(1, 25 * 26 ** 9), F(10, 26 ** 10)
    choose("図の問いに答えよ。n を 1 から 10", {
        "ア": total == base + small + last,
        "イ": total == base - small + last,
        "ウ": total == base - small - last})

    # MTBF / (MTBF + MTTR)
    avail = F(600, 600 + 150)
    q = find("ある装置の MTBF")
    choose("ある装置の MTBF", {s: F(s) == avail for s in
                              q["correct"] + q["incorrect"]})

    # geometric series
    for a, r, n in ((F(3), F(2), 5), (F(5), F(1, 3), 7), (F(-2), F(-3), 4)):
        s = sum(a * r ** k for k in range(n))
        if s != a * (1 - r ** n) / (1 - r) or \
                s == a * (1 - r ** (n + 1)) / (1 - r):
            fail("answer check: geometric series")
    expect("初項 a、公比 r", ["ア"])

    # transfer time: 10^6 bytes over 100 Mbit/s at 80 %
    secs = F(8 * 10 ** 6) / (F(100 * 10 ** 6) * F(8, 10))
    q = find("1Mバイトのファイル")
    choose("1Mバイトのファイル", {s: F(s[:-1]) == secs for s in
                              q["correct"] + q["incorrect"]})

    # index addressing
    memory = dict(zip(range(100, 107), (102, 104, 105, 106, 107, 108, 110)))
    q = find("図のように、指標レジスタ")
    choose("図のように、指標レジスタ", {s: int(s) == memory[100 + 3] for s in
                                  q["correct"] + q["incorrect"]})

    # picture size: 1024 x 768 pixels of 3 bytes, in units of 10^6 bytes
    mb = F(1024 * 768 * 3, 10 ** 6)
    q = find("横 1024 画素")
    choose("横 1024 画素", {s: abs(F(s[1:-4]) - mb) < F(1, 20) for s in
                          q["correct"] + q["incorrect"]})

    # arrow diagram: A 1->2 3, B 1->3 5, C 2->4 3, D 3->4 4, dummy 2->3
    acts = {"A": (1, 2, 3), "B": (1, 3, 5), "C": (2, 4, 3), "D": (3, 4, 4),
            "dummy": (2, 3, 0)}

    def schedule(durations):
        early = {1: 0}
        for node in (2, 3, 4):
            early[node] = max(early[i] + durations[k]
                              for k, (i, j, _) in acts.items() if j == node)
        late = {4: early[4]}
        for node in (3, 2, 1):
            late[node] = min(late[j] - durations[k]
                             for k, (i, j, _) in acts.items() if i == node)
        return early, late
    dur = {k: v[2] for k, v in acts.items()}
    early, late = schedule(dur)
    float_of = {k: late[j] - early[i] - d for k, (i, j, d) in acts.items()}
    critical = sorted(k for k, fl in float_of.items() if fl == 0)
    delayed = dict(dur, A=dur["A"] + 2)
    reach = {2}                 # nodes reached from the end of A
    for _ in acts:
        reach |= {j for i, j, _ in acts.values() if i in reach}
    d_needs_a = acts["D"][0] in reach
    choose("図のアローダイアグラム", {
        "全体の所要日数は9日である": early[4] == 9,
        "クリティカルパスは B→D である": critical == ["B", "D"],
        "作業Aが2日遅れても、全体の所要日数は変わらない":
            schedule(delayed)[0][4] == early[4],
        "全体の所要日数は6日である": early[4] == 6,
        "作業Cの余裕日数は0日である": float_of["C"] == 0,
        "作業Dは、作業Aの終了を待たずに開始できる": not d_needs_a})

    # logic gates with A = B = 1
    a = b = 1
    gates = {"NAND": 1 - (a & b), "NOR": 1 - (a | b), "XOR（排他的論理和）": a ^ b,
             "AND": a & b, "OR": a | b}
    choose("入力 A、B がともに 1", {k: out == 0 for k, out in gates.items()})

    # pipeline: instruction i (from 0) leaves stage 6 at cycle i + 6
    cycles = max(i + 6 for i in range(6))
    q = find("図のように、6個の命令")
    choose("図のように、6個の命令", {s: int(s[:-4]) == cycles for s in
                                q["correct"] + q["incorrect"]})

    # /26 subnet
    hosts = 2 ** (32 - 26) - 2
    q = find("IPv4 で、サブネットマスク")
    choose("IPv4 で、サブネットマスク", {s: int(s) == hosts for s in
                                   q["correct"] + q["incorrect"]})
    if sum(bin(int(x)).count("1") for x in "255.255.255.192".split(".")) != 26:
        fail("answer check: mask length")

    # well-known ports
    ports = {"HTTP": 80, "HTTPS": 443, "SMTP": 25, "SSH": 22, "DNS": 53,
             "POP3": 110, "TELNET": 23, "FTP（制御）": 21}
    q = find("サービスとウェルノウンポート番号")
    choose("サービスとウェルノウンポート番号", {
        s: ports[s.split("：")[0]] == int(s.split("：")[1])
        for s in q["correct"] + q["incorrect"]})

    # units in series: the system runs only while all three run
    series = F(9, 10) * F(8, 10) * F(9, 10)
    q = find("図のシステム構成で、通信制御装置の稼働率")
    choose("図のシステム構成で、通信制御装置の稼働率", {
        s: F(s) == series for s in q["correct"] + q["incorrect"]})

    # stack
    stack, popped = [], []
    for op in ("push 1", "push 2", "pop", "push 3", "pop", "pop"):
        if op == "pop":
            popped.append(stack.pop())
        else:
            stack.append(int(op.split()[1]))
    q = find("空のスタック")
    choose("空のスタック", {s: s == "、".join(map(str, popped)) for s in
                          q["correct"] + q["incorrect"]})

    # queue
    queue, taken = [1, 2, 3], []
    taken.append(queue.pop(0))
    queue.append(4)
    taken += [queue.pop(0), queue.pop(0)]
    choose("空のキュー", {s: int(s) == taken[-1] for s in ("1", "2", "3", "4")})

    # largest unsigned byte
    q = find("1バイト（8ビット）")
    choose("1バイト（8ビット）", {s: int(s) == 2 ** 8 - 1 for s in
                              q["correct"] + q["incorrect"]})

    # shift left by two bits
    choose("符号なし2進数を左に2ビット", {
        s: F(s[:-1]) == F((0b101 << 2), 0b101)
        for s in ("4倍", "2倍", "8倍", "1/4倍")})

    # 100 in other bases
    bases = {"16進数": 16, "8進数": 8, "2進数": 2}
    q = find("次のうち、10進数の 100")
    choose("次のうち、10進数の 100", {
        s: int(s.split()[1], bases[s.split()[0]]) == 100
        for s in q["correct"] + q["incorrect"]})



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
    verify_answers(questions)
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

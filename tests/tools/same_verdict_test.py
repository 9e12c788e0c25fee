#!/usr/bin/env python3
"""Every bank tool says the same about a bank as the drill does.

For each bank of a table (the sample, the fixtures of the tools' tests, the
fuzzers' seeds, and banks written here: 1000 well-formed records among them,
of which the drill shows 1 to 999), the drill's own count and question load
(drill_faults) say which questions it shows, with which text, and which it
refuses, with which box. Then:
  - morivane-check names each refused question with its box, and no other;
  - morivane-proof's index marks the same numbers shown, and each refused
    card names its box;
  - morivane-export writes exactly the texts shown and names each refusal;
  - morivane-pick of every number writes a bank that the drill shows whole,
    with the same texts, byte for byte.

Usage: same_verdict_test.py BUILD_DIR DRILL_FAULTS SOURCE_DIR WORK_DIR
"""

import csv
import html
import glob
import io
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from checks import check, report  # noqa: E402


def run(command, stdin=None):
    return subprocess.run(command, input=stdin, capture_output=True, timeout=120)


def drill_truth(tools, bank):
    """number -> ("shown", text bytes, [(correct, item bytes)]) or ("refused", box, [])"""
    done = run([tools["drill_faults"], bank])
    assert done.returncode == 0, done.stderr
    truth = {}
    unhex = lambda data: b"" if data == "-" else bytes.fromhex(data)
    for line in done.stdout.decode("ascii").splitlines():
        number, state, data, *items = line.split(" ")
        items = [(item[0] == "+", unhex(item[1:])) for item in items]
        truth[int(number)] = (state, unhex(data) if state == "shown" else unhex(data).decode("utf-8"), items)
    return truth


def shown_texts(truth):
    return sorted(data for state, data, _ in truth.values() if state == "shown")


def refused(truth):
    return {number: box for number, (state, box, _) in truth.items() if state == "refused"}


def reads_back(text, items):
    """Whether a bank of its own reads the question as it is: neither its
    text nor an item line begins with a header line's sign, which would count
    as a question, and the text with its line end fits the reader's line."""
    firsts = [text] + [next(item for correct, item in items if correct == kind)
                       for kind in (True, False) if any(correct == kind for correct, _ in items)]
    return not any(first[:1] in (b"#", b"$") for first in firsts) and len(text) + 1 <= 1023


def checker_refusals(tools, bank):
    done = run([tools["check"], "--lang", "en", bank])
    refusals = {}
    for line in done.stdout.decode("utf-8").splitlines():
        if ": error: " not in line:
            continue
        box = re.search(r'"([^"]+)"', line)
        if not box:
            continue
        numbers = re.search(r"numbers (\d+) to (\d+) of", line)
        single = re.search(r"number (\d+) of 1 to", line) or re.search(r"question (\d+)", line)
        span = range(int(numbers.group(1)), int(numbers.group(2)) + 1) if numbers else [int(single.group(1))]
        for number in span:
            refusals[number] = box.group(1)
    return refusals


def proof_verdict(tools, bank, work):
    page = os.path.join(work, "proof.html")
    run([tools["proof"], "--lang", "en", bank, "-o", page, "--force"])
    with open(page, encoding="utf-8") as f:
        html = f.read()
    index = {int(n): state for state, n in re.findall(r'<li class="(shown|refused|missing)" data-number="(\d+)"', html)}
    boxes = {}
    for card in html.split("<article ")[1:]:
        number = re.search(r'data-number="(\d+)"', card.split(">", 1)[0])
        box = re.search(r'<span class="box">「(.*?)」</span>', card)
        if 'class="card refused' in card and number and box:
            boxes[int(number.group(1))] = box.group(1)
    return index, boxes


HTML_REFERENCE = re.compile(r"&(#[0-9]+|#[xX][0-9a-fA-F]+|[A-Za-z][A-Za-z0-9]*);")


def cell_text(cell):
    """A CSV cell's text as the guide says the import reads it: one apostrophe
    comes off when apostrophes and then = + - @, a tab or a line break follow;
    a cell with a character reference is HTML (the export writes no tag), whose
    runs of blanks are one blank and whose references Python decodes."""
    rest = cell[1:].lstrip("'")
    text = cell[1:] if cell.startswith("'") and rest[:1] in tuple("=+-@\t\r\n") else cell
    if not any(match.group(0) != html.unescape(match.group(0)) for match in HTML_REFERENCE.finditer(text)):
        return text
    return html.unescape(re.sub(r"[ \t\r\n\f]+", " ", text).strip(" "))


def export_verdict(tools, bank):
    done = run([tools["export"], "--lang", "en", bank, "-o", "-", "--format", "csv"])
    rows = list(csv.reader(io.StringIO(done.stdout.decode("utf-8-sig"), newline="")))
    texts = sorted(cell_text(row[0]) for row in rows[1:])
    said = done.stderr.decode("utf-8")
    return done.returncode, texts, set(int(n) for n in re.findall(r"would refuse question (\d+)", said)), said


def pick_all(tools, bank, numbers, work):
    os.makedirs(work, exist_ok=True)
    folder = os.path.join(work, "picked")
    if os.path.exists(os.path.join(folder, "data.txt")):
        os.remove(os.path.join(folder, "data.txt"))
    done = run([tools["pick"], "--lang", "en", bank, "--numbers", ",".join(map(str, numbers)), "-o", folder, "--force"])
    return done, os.path.join(folder, "data.txt")


# Python's cp932 gives a character for a few bytes that are no Shift-JIS,
# which the tools show as U+FFFD: such a text is only counted.
NOT_SHIFT_JIS = {"\u0080", "\uf8f0", "\uf8f1", "\uf8f2", "\uf8f3"}


def cp932_text(text):
    try:
        decoded = text.decode("cp932")
    except UnicodeDecodeError:
        return None
    return None if NOT_SHIFT_JIS & set(decoded) else decoded


def same_texts(written, shown):
    decoded = [cp932_text(text) for text in shown]
    readable = sorted(text for text in decoded if text is not None)
    return len(written) == len(shown) and all(text in written for text in readable)


def same_verdict(tools, name, bank, work):
    os.makedirs(work, exist_ok=True)
    truth = drill_truth(tools, bank)
    refusals = refused(truth)
    shown = sorted(n for n, (state, _, _) in truth.items() if state == "shown")

    check(checker_refusals(tools, bank) == refusals,
          "%s: the checker's refusals %s, the drill's %s" % (name, checker_refusals(tools, bank), refusals))

    index, boxes = proof_verdict(tools, bank, work)
    check(sorted(n for n, state in index.items() if state == "shown") == shown,
          "%s: the proof shows %s, the drill %s" % (name, [n for n in index if index[n] == "shown"], shown))
    check(sorted(index) == sorted(truth), "%s: the proof's index holds %s" % (name, sorted(index)))
    unborne = set(n for n, state in index.items() if state == "missing")
    for number, box in boxes.items():
        check(refusals.get(number) == box, "%s: the proof refuses %d with %s" % (name, number, box))
    check(set(boxes) == set(refusals) - unborne, "%s: the proof's refused cards %s" % (name, sorted(boxes)))

    status, texts, export_refused, said = export_verdict(tools, bank)
    check(same_texts(texts, shown_texts(truth)), "%s: the export writes %s, the drill shows %s" %
          (name, texts, shown_texts(truth)))
    check(export_refused == set(refusals) - unborne,
          "%s: the export refuses %s, the drill %s" % (name, sorted(export_refused), sorted(set(refusals) - unborne)))

    if shown:
        done, picked = pick_all(tools, bank, sorted(truth), work)
        check(done.returncode in (0, 1), "%s: the pick ends with %d: %s" % (name, done.returncode, done.stderr))
        picked_truth = drill_truth(tools, picked) if os.path.exists(picked) else {}
        check(all(state == "shown" for state, _, _ in picked_truth.values()),
              "%s: the drill refuses questions of the picked bank" % name)
        kept = {n: truth[n] for n in shown if reads_back(truth[n][1], truth[n][2])}
        check(sorted((text, sorted(items)) for _, text, items in picked_truth.values()) ==
              sorted((text, sorted(items)) for _, text, items in kept.values()),
              "%s: the pick writes %d questions, the drill shows %d that a bank reads back" %
              (name, len(picked_truth), len(kept)))
        left_out = set(int(n) for n in re.findall(r"question (\d+) has a text or an item line that begins", done.stderr.decode("utf-8")))
        check(left_out == set(shown) - set(kept), "%s: the pick leaves out %s" % (name, sorted(left_out)))
    return truth, said


def thousand_records(work):
    path = os.path.join(work, "thousand.txt")
    with open(path, "wb") as f:
        for n in range(1, 1001):
            f.write(b"#%d,2,1\r\nq%d\r\nright\r\nwrong\r\n\r\n" % (n, n))
    return path


# Small banks that each hold one way for the tools to part from the drill.
WRITTEN_BANKS = {
    "out-of-order": b"#2,2,1\nsecond\nA\nB\n#1,1,1\nfirst\nA\n",
    "again-and-above": b"#1,1,1\none\nA\n#1,1,1\nagain\nA\n#7,1,0\nabove\nB\n",
    "cut-short": b"#1,1,1\nq\nA\n$2,2,1,PIPELINE\nlast\nA\n",
    "text-is-header": b"#1,1,1\n#2,1,1\nA\n#2,1,1\ntwo\nB\n",
    "no-item-line": b"#1,1,0\nq\n\n#2,1,1\nq\nA\n",
    "long-item": b"#1,1,1\nq\n" + b"x" * 120 + b"\n",
    "text-begins-with-sign": b"#1,1,1\n#memo\nA\n",
}


def main():
    build, drill_faults, source, work = sys.argv[1:5]
    tools = {name: os.path.join(build, "morivane-" + name) for name in ("check", "proof", "export", "pick")}
    tools["drill_faults"] = drill_faults
    os.makedirs(work, exist_ok=True)

    banks = {"sample": os.path.join(source, "examples", "data.txt")}
    for pattern in ("tests/check/fixtures/*.txt", "tests/proof/fixtures/*.txt", "tests/exchange/cases/*.bank",
                    "tests/fuzz/corpus/drill_view_differential/*"):
        for path in sorted(glob.glob(os.path.join(source, pattern))):
            banks[os.path.relpath(path, source)] = path
    for name, data in WRITTEN_BANKS.items():
        path = os.path.join(work, name + ".txt")
        with open(path, "wb") as f:
            f.write(data)
        banks[name] = path
    banks["thousand"] = thousand_records(work)

    for name, path in banks.items():
        same_verdict(tools, name, path, os.path.join(work, re.sub(r"[^A-Za-z0-9.-]", "_", name)))

    # A header line that is only the text of a question shown is no record
    # of its own: the export writes the question and names nothing else.
    _, texts, _, said = export_verdict(tools, banks["text-begins-with-sign"])
    check(texts == ["#memo"] and said == "", "the export of a text beginning with '#' says %r" % said)

    # 1000 records: the drill asks for 1 to 999, so every tool names 1000 as never shown.
    truth, said = same_verdict(tools, "thousand", banks["thousand"], os.path.join(work, "thousand-again"))
    check(sorted(truth) == list(range(1, 1000)), "the drill asks for %d questions of 1000" % len(truth))
    check(re.search(r"thousand\.txt:4996: error: the drill never shows this record of question 1000", said),
          "the export does not say that question 1000 is never shown: %s" % said[-300:])
    done, _ = pick_all(tools, banks["thousand"], [1000], os.path.join(work, "thousand-pick"))
    check(done.returncode == 1 and b"never shows this record of question 1000" in done.stderr,
          "the pick of 1000 says %s" % done.stderr)
    done, picked = pick_all(tools, banks["thousand"], range(1, 1000), os.path.join(work, "thousand-pick"))
    check(done.returncode == 0 and done.stdout.startswith(b"999 questions written"), "the pick of 1 to 999 says %s" % done.stdout)

    report("%d banks: every tool says what the drill does" % len(banks))


if __name__ == "__main__":
    main()

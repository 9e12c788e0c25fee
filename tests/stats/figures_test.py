#!/usr/bin/env python3
"""morivane-stats' figures against a computation of their own, here, with
Python's statistics module: the hand-worked class of class_figures_test.cpp
from record files, and classes drawn at random in which each learner
answers some of the questions, some more than once, some skipped. Every
figure of the CSV must agree to 1e-9.

usage: figures_test.py STATS SOURCE_DIR WORK_DIR
"""

import csv
import math
import os
import random
import shutil
import statistics
import subprocess
import sys
from fractions import Fraction

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, HERE)
from checks import check, report  # noqa: E402
import records  # noqa: E402

TOLERANCE = 1e-9
GROUP_SHARE = 0.27


def expected_figures(questions, learners):
    """learners: [{question number: [(at, chose, result)]}] in the order given."""
    first = []  # per learner: {number: (right, chose)}
    for answers in learners:
        mine = {}
        for number, attempts in answers.items():
            if attempts:
                at, chose, result = min(attempts, key=lambda a: a[0])
                mine[number] = (1 if result == "right" else 0, frozenset(chose))
        first.append(mine)
    scored = [l for l in range(len(first)) if first[l]]
    score = {l: Fraction(sum(r for r, _ in first[l].values()), len(first[l])) for l in scored}
    ranked = sorted(scored, key=lambda l: -score[l])  # stable: the order given
    size = math.floor(GROUP_SHARE * len(ranked) + 0.5)
    upper, lower = set(ranked[:size]), set(ranked[len(ranked) - size:])
    figures = {}
    for q in questions:
        n = q["number"]
        who = [l for l in range(len(first)) if n in first[l]]
        x = [first[l][n][0] for l in who]
        rest_x, rest_y = [], []
        for l in who:
            if len(first[l]) > 1:
                right = sum(r for r, _ in first[l].values())
                rest_x.append(first[l][n][0])
                rest_y.append((right - first[l][n][0]) / (len(first[l]) - 1))
        try:
            r = statistics.correlation(rest_x, rest_y)
        except statistics.StatisticsError:
            r = None
        up = [first[l][n][0] for l in who if l in upper]
        low = [first[l][n][0] for l in who if l in lower]
        items = []
        for item in range(1, q["items"] + 1):
            items.append([sum(1 for l in who if item in first[l][n][1] and (g is None or l in g))
                          for g in (None, upper, lower)])
        figures[n] = {
            "learners": len(who),
            "attempts": sum(len(learners[l].get(n, [])) for l in range(len(learners))),
            "facility": statistics.fmean(x) if x else None,
            "discrimination": r,
            "upper_lower": statistics.fmean(up) - statistics.fmean(low) if up and low else None,
            "items": items,
        }
    return figures


def run_stats(stats, bank, paths, work, name):
    table = os.path.join(work, name + ".csv")
    page = os.path.join(work, name + ".html")
    env = dict(os.environ, LC_ALL="C.UTF-8", LANG="C.UTF-8", LANGUAGE="")
    result = subprocess.run([stats, bank] + paths + ["-o", page, "--csv", table, "--force"], env=env,
                            capture_output=True, timeout=120)
    check(result.returncode == 0, "%s: status %d: %s" % (name, result.returncode, result.stderr.decode()))
    with open(table, encoding="utf-8-sig", newline="") as f:
        return list(csv.DictReader(f))


def compare(name, rows, expected):
    check(len(rows) == len(expected), "%s: %d rows for %d questions" % (name, len(rows), len(expected)))
    for row in rows:
        n = int(row["number"])
        want = expected[n]
        where = "%s: question %d" % (name, n)
        for column in ("learners", "attempts"):
            check(int(row[column]) == want[column], "%s: %s %s, expected %s" % (where, column, row[column], want[column]))
        for column in ("facility", "discrimination", "upper_lower"):
            got = float(row[column]) if row[column] else None
            if want[column] is None or got is None:
                check(got is None and want[column] is None, "%s: %s %s, expected %s" % (where, column, got, want[column]))
            else:
                check(abs(got - want[column]) <= TOLERANCE, "%s: %s %r, expected %r" % (where, column, got, want[column]))
        for item, counts in enumerate(want["items"], 1):
            got = [int(row["item%d_%s" % (item, g)]) for g in ("all", "upper", "lower")]
            check(got == counts, "%s: item %d chosen %s, expected %s" % (where, item, got, counts))


# The hand-worked class: each learner's first choice at each question.
HAND_CHOICES = [
    ["1", "1", "1", "1", "1", "1", "1", "1", "1", "2"],
    ["12", "12", "12", "12", "12", "1", "12", "13", "3", "34"],
    ["1"] * 10,
    ["1", "1", "2", "1", "3", "4", "2", "1", "3", "4"],
    ["2", "1", "2", "3", "4", "2", "3", "4", "2", "3"],
    ["2", "1", "2", "2", "3", "4", "1", "3", "1", "1"],
]


def answer(question, chose, at):
    result = "right" if sorted(chose) == list(range(1, question["correct"] + 1)) else "wrong"
    return (at, sorted(chose), result)


def write_class(work, name, questions, learners):
    folder = os.path.join(work, name)
    os.makedirs(folder)
    by_number = {q["number"]: q for q in questions}
    paths = []
    for l, answers in enumerate(learners):
        path = os.path.join(folder, "learner-%03d.morivane-record.json" % l)
        entries = [(by_number[n], sorted(attempts)) for n, attempts in answers.items()]
        records.write_record(path, records.record("learner %d" % l, entries))
        paths.append(path)
    return paths


def hand_class(questions):
    learners = []
    for l in range(10):
        learners.append({q["number"]: [answer(q, [int(c) for c in HAND_CHOICES[k][l]], 1000 * l + k)]
                         for k, q in enumerate(questions)})
    # Practice after the first attempt: counted, never figured.
    learners[0][1].append(answer(questions[0], [2], 5000))
    return learners


def random_bank(rng, path, count):
    lines = []
    for n in range(1, count + 1):
        items = rng.randint(2, 6)
        correct = rng.randint(1, min(2, items - 1))
        tags = " ".join(rng.sample(["F1", "F2", "F3", "F4"], rng.randint(0, 2)))
        lines.append("#%d,%d,%d%s" % (n, items, correct, " " + tags if tags else ""))
        lines.append("Question %d of the drawn class?" % n)
        lines.append(",".join("right %d.%d" % (n, k) for k in range(correct)))
        lines.append(",".join("wrong %d.%d" % (n, k) for k in range(items - correct)))
    with open(path, "w", encoding="ascii") as f:
        f.write("\n".join(lines) + "\n")


def random_class(rng, questions, count):
    learners = []
    for _ in range(count):
        skill = rng.random()
        answers = {}
        for q in questions:
            if rng.random() > 0.7:
                continue
            attempts = []
            for k in range(rng.randint(1, 3)):
                at = rng.randint(1, 10 ** 12)
                if rng.random() < 0.1:
                    attempts.append((at, [], "skipped"))
                elif rng.random() < skill:
                    attempts.append(answer(q, list(range(1, q["correct"] + 1)), at))
                else:
                    chose = rng.sample(range(1, q["items"] + 1), rng.randint(1, q["items"]))
                    attempts.append(answer(q, chose, at))
            answers[q["number"]] = attempts
        learners.append(answers)
    return learners


def main():
    stats, source, work = sys.argv[1:4]
    stats = os.path.abspath(stats)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)

    bank = os.path.join(source, "tests", "stats", "fixtures", "class.txt")
    questions = records.read_simple_bank(bank)
    learners = hand_class(questions)
    paths = write_class(work, "hand", questions, learners)
    expected = expected_figures(questions, learners)
    rows = run_stats(stats, bank, paths, work, "hand")
    compare("hand", rows, expected)
    # The hand's own figures, as class_figures_test.cpp has them worked.
    check(abs(float(rows[5]["discrimination"]) - (-0.2 / math.sqrt(2.4 * 0.48))) <= TOLERANCE,
          "hand: question 6's discrimination is not -1/5 / sqrt(12/5 * 12/25)")

    for seed in range(5):
        rng = random.Random(seed)
        drawn = os.path.join(work, "bank-%d.txt" % seed)
        random_bank(rng, drawn, rng.randint(5, 40))
        questions = records.read_simple_bank(drawn)
        learners = random_class(rng, questions, rng.randint(3, 60))
        name = "drawn-%d" % seed
        paths = write_class(work, name, questions, learners)
        compare(name, run_stats(stats, drawn, paths, work, name), expected_figures(questions, learners))
    report("the figures agree with Python's statistics to %g" % TOLERANCE)


if __name__ == "__main__":
    main()

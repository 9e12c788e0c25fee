#!/usr/bin/env python3
"""A teacher's whole loop: a spreadsheet's CSV imported into a bank whose
second question the test keys wrong (its answer names Lyon as the capital
of France), the drill page written for it, three learners' records of
their answers (the strongest two choosing Paris), and morivane-stats on
them: the report names the second question, and only it, for its key.

usage: class_loop_test.py IMPORT WEB STATS WORK_DIR
"""

import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, HERE)
from checks import check, report  # noqa: E402
import records  # noqa: E402

CSV = ("question,item1,item2,item3,item4,answer,tags\r\n"
       "Which is 2+2?,3,4,5,22,2,arith\r\n"
       "Which is the capital of France?,Paris,Lyon,Nice,Lille,2,geo\r\n"
       "Which is a prime?,4,6,7,9,3,arith\r\n"
       "Which colour has the sky?,blue,green,red,black,1,nature\r\n")
# Items by their number in the record, the correct one first: in question
# 2 the key, Lyon, is item 1 and Paris item 2.
ANSWERS = {
    "Aoi": {1: [1], 2: [2], 3: [1], 4: [1]},
    "Ben": {1: [1], 2: [2], 3: [2], 4: [1]},
    "Chie": {1: [3], 2: [1], 3: [3], 4: [2]},
}
# The flags that say "check the key" (QuestionFlagKind): negative or low
# discrimination, a wrong item that the upper group prefers.
KEY_FLAGS = {2, 3, 5}


def main():
    importer, web, stats, work = sys.argv[1:5]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    env = dict(os.environ, LC_ALL="C.UTF-8", LANG="C.UTF-8", LANGUAGE="")
    with open(os.path.join(work, "class.csv"), "w", newline="") as f:
        f.write(CSV)
    run = lambda *arguments: subprocess.run(list(arguments), env=env, capture_output=True)  # noqa: E731
    result = run(importer, os.path.join(work, "class.csv"), "-o", os.path.join(work, "bank"))
    check(result.returncode == 0, "import: %s" % result.stderr.decode())
    bank = os.path.join(work, "bank", "data.txt")
    result = run(web, bank)
    check(result.returncode == 0 and os.path.exists(os.path.join(work, "bank", "drill.html")),
          "web: %s" % result.stderr.decode())

    questions = {q["number"]: q for q in records.read_simple_bank(bank)}
    handed_in = os.path.join(work, "handed-in")
    os.makedirs(handed_in)
    for k, (learner, answers) in enumerate(ANSWERS.items()):
        entries = []
        for number, chose in answers.items():
            right = chose == list(range(1, questions[number]["correct"] + 1))
            entries.append((questions[number], [(1767441600000 + k * 3600000 + number * 60000, chose,
                                                 "right" if right else "wrong")]))
        records.write_record(os.path.join(handed_in, learner.lower() + ".morivane-record.json"),
                             records.record(learner, entries))
    result = run(stats, bank, handed_in)
    check(result.returncode == 0, "stats: %s" % result.stderr.decode())
    page = open(os.path.join(work, "bank", "stats.html"), encoding="utf-8").read()
    for number in questions:
        card = page.split('id="q-%d"' % number, 1)[1].split("</article>", 1)[0]
        flags = {int(part.split('"', 1)[0]) for part in card.split('data-flag="')[1:]}
        if number == 2:
            check(flags & KEY_FLAGS, "question 2, keyed wrong, is not flagged for its key: %s" % flags)
            check("check the key" in card, "question 2's flags do not say to check the key")
        else:
            check(not flags & KEY_FLAGS, "question %d, keyed right, is flagged for its key: %s" % (number, flags))
    report("the report names the question keyed wrong")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""A teacher's whole loop through the drill page's own files: a
spreadsheet's CSV imported into a bank whose second question is keyed
wrong (its answer names Lyon as the capital of France), its drill page,
three learners who drill it in a browser each, by taps on a phone or by a
mouse, answering as the table below says, then type their names and press
"Save my record"; morivane-stats on the bank and the three files that the
browsers saved. The report names each learner as typed, counts each
question's attempts as they were made, and flags the second question, and
only it, for its key.

usage: class_drill_test.py IMPORT WEB STATS WORK_DIR
"""

import csv
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "web"))
sys.path.insert(0, HERE)
from page_driver import Input, chromium, open_page, screen  # noqa: E402
from page_checks import wait_for  # noqa: E402
from checks import check, report  # noqa: E402  (tests/support, which page_driver puts on the path)

# The bank of the loop with written records, its second question keyed wrong.
from class_loop_test import CSV, KEY_FLAGS  # noqa: E402

# Each learner: the name typed, the screen drilled on, and the drills in
# turn, the first dealt by "NEXT" from the start screen and each after it
# by "the misses again" on the end panel. A drill is each question's
# answer by the texts of the items ticked, None for passing it with "NEXT".
# The strongest two choose Paris, which the bank calls wrong.
LEARNERS = [
    ("3-A 佐藤 葵", "phone", [{1: ["4"], 2: ["Paris"], 3: ["7"], 4: ["blue"]},
                             {2: ["Paris"]}]),
    ("Ben <O'Neil> & co", "desktop", [{1: ["4"], 2: ["Paris"], 3: ["4"], 4: ["blue"]},
                                      {2: None, 3: ["7"]}]),
    ("チエ", "phone", [{1: ["5"], 2: ["Lyon"], 3: ["6"], 4: ["green"]}]),
]

QUESTION_NUMBER = re.compile(r"問題番号(\d+)")


def drill(browser, hands, answers, who):
    """Answers the drill on screen, question by question, as the table
    says; ends at its end panel."""
    dealt = []
    for _ in range(len(answers)):
        shown = screen(browser)
        found = QUESTION_NUMBER.match(shown["text"])
        if not check(found and not shown["box"], "%s: no question on screen but %r" % (who, shown["text"][:40])):
            return dealt
        number = int(found.group(1))
        dealt.append(number)
        chosen = answers.get(number)
        if chosen is not None:
            texts = [row["text"] for row in shown["rows"]]
            for item in chosen:
                hands.press("#row-%d" % texts.index(item))
            ticked = [row["text"] for row in screen(browser)["rows"] if row["checked"]]
            check(sorted(ticked) == sorted(chosen), "%s, question %d: ticked %r, not %r" % (who, number, ticked, chosen))
            hands.press("#ok")
            check(screen(browser)["verdict"], "%s, question %d: no verdict after OK" % (who, number))
        hands.press("#next")
    check(screen(browser)["box"], "%s: no summary after the drill of %s" % (who, dealt))
    hands.press("#box-ok")
    wait_for(browser, "!document.getElementById('end-panel').hidden", "%s: the end panel" % who)
    check(sorted(dealt) == sorted(answers), "%s: the drill dealt %s, not %s" % (who, dealt, sorted(answers)))
    return dealt


def learner_saves(page, downloads, name, size, drills):
    """A learner's own browser: the drills, the name typed, the record
    saved. Gives the file that the browser saved."""
    with chromium.Browser() as browser:
        browser.allow_downloads(downloads)
        open_page(browser, page, size)
        wait_for(browser, "!document.getElementById('drills').hidden", "%s: the record's drills" % name)
        hands = Input(browser, touch=size == "phone")
        for k, answers in enumerate(drills):
            hands.press("#next" if k == 0 else "#again")
            drill(browser, hands, answers, "%s, drill %d" % (name, k + 1))
        hands.press("#restart")
        wait_for(browser, "!document.getElementById('drills').hidden", "%s: the start screen again" % name)
        hands.press("#learner")
        check(browser.evaluate("document.activeElement.id") == "learner", "%s: the name field takes no focus" % name)
        browser.call("Input.insertText", {"text": name})
        hands.press("#save-record")
        saved = browser.wait_for_download(downloads)
        check(saved is not None, "%s: the browser cancelled the record's download" % name)
        told = browser.evaluate("document.getElementById('record-message').textContent")
        check(saved is None or os.path.basename(saved) in told, "%s: the page says %r of the file saved" % (name, told))
    return saved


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
    # The page in Japanese, whose question area begins with 問題番号N.
    result = run(web, "--lang", "ja", bank)
    page = os.path.join(work, "bank", "drill.html")
    check(result.returncode == 0 and os.path.exists(page), "web: %s" % result.stderr.decode())

    saved = []
    for k, (name, size, drills) in enumerate(LEARNERS):
        path = learner_saves(page, os.path.join(work, "downloads-%d" % k), name, size, drills)
        if path:
            saved.append(path)
    check(len(saved) == len(LEARNERS), "records saved: %s" % saved)
    table = os.path.join(work, "figures.csv")
    result = run(stats, bank, *saved, "--csv", table)
    check(result.returncode == 0, "stats: status %d: %s" % (result.returncode, result.stderr.decode()))
    check(b"learners counted: %d" % len(LEARNERS) in result.stderr, "stats: %s" % result.stderr.decode())

    # Each question's attempts as the learners made them: an "OK" or a pass.
    attempts = {}
    for _, _, drills in LEARNERS:
        for answers in drills:
            for number in answers:
                attempts[number] = attempts.get(number, 0) + 1
    with open(table, encoding="utf-8-sig", newline="") as f:
        rows = {int(row["number"]): row for row in csv.DictReader(f)}
    check(sorted(rows) == sorted(attempts), "the table's questions: %s" % sorted(rows))
    for number, row in rows.items():
        check(int(row["attempts"]) == attempts.get(number), "question %d: %s attempts in the table, %s made" %
              (number, row["attempts"], attempts.get(number)))
        check(int(row["learners"]) == sum(1 for _, _, drills in LEARNERS if number in drills[0]),
              "question %d: %s learners in the table" % (number, row["learners"]))
        says_key = "check the key" in row["flags"].lower()
        check(says_key == (number == 2), "question %d: the table's flags %r" % (number, row["flags"]))

    with chromium.Browser() as browser:
        browser.open(os.path.join(work, "bank", "stats.html"))
        shown = browser.evaluate("""({
          learners: [...document.querySelectorAll('tr.learner td:first-child')]
            .map(td => td.firstChild.textContent.trim()),
          files: [...document.querySelectorAll('li.file')].map(li => li.textContent),
          flags: Object.fromEntries([...document.querySelectorAll('article[id^="q-"]')].map(card =>
            [card.id, [...card.querySelectorAll('[data-flag]')].map(e => Number(e.dataset.flag))])),
        })""")
    names = [name for name, _, _ in LEARNERS]
    check(sorted(shown["learners"]) == sorted(names), "the report's learners: %r, typed %r" % (shown["learners"], names))
    for name, _, drills in LEARNERS:
        made = sum(len(answers) for answers in drills)
        told = "%s: %d questions answered, %d attempts" % (name, len(drills[0]), made)
        check(any(told in line for line in shown["files"]), "the files read do not say %r: %r" % (told, shown["files"]))
    for number in attempts:
        flags = set(shown["flags"].get("q-%d" % number, []))
        if number == 2:
            check(flags & KEY_FLAGS, "question 2, keyed wrong, is not flagged for its key: %s" % flags)
        else:
            check(not flags & KEY_FLAGS, "question %d, keyed right, is flagged for its key: %s" % (number, flags))
    report("three learners' saved records name the question keyed wrong")


if __name__ == "__main__":
    main()

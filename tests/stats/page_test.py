#!/usr/bin/env python3
"""The class's report, and the proof sheet with --stats, as headless
Chromium shows them at 390 and 1280 pixels: the hand-worked class's figures
where the teacher reads them, each flagged question named on the scatter,
the fields' bars, the items' bars of choices, every question's link to its
card on the proof sheet, nothing fetched and nothing refused by the policy,
nothing wider than the screen, and the page printed.

usage: page_test.py STATS PROOF SOURCE_DIR WORK_DIR
"""

import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, HERE)
import chromium  # noqa: E402
from checks import check, report  # noqa: E402
import figures_test  # noqa: E402
import records  # noqa: E402

WIDTHS = [390, 1280]
# The hand-worked class's flags (class_figures_test.cpp): by question, the
# flags' kinds as QuestionFlagKind numbers them.
FLAGS = {1: [3, 4, 4], 2: [4], 3: [0, 4, 4], 4: [], 5: [1], 6: [2, 5]}


def main():
    stats, proof, source, work = sys.argv[1:5]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    bank = os.path.join(work, "data.txt")
    shutil.copy(os.path.join(source, "tests", "stats", "fixtures", "class.txt"), bank)
    questions = records.read_simple_bank(bank)
    paths = figures_test.write_class(work, "class", questions, figures_test.hand_class(questions))
    env = dict(os.environ, LC_ALL="C.UTF-8", LANG="C.UTF-8", LANGUAGE="")
    for tool, extra in [(stats, []), (proof, ["--stats"])]:
        result = subprocess.run([tool, bank] + extra + paths, env=env, capture_output=True)
        check(result.returncode == 0, "%s: %s" % (tool, result.stderr.decode()))
    page, sheet = os.path.join(work, "stats.html"), os.path.join(work, "proof.html")

    with chromium.Browser() as browser:
        for width in WIDTHS:
            where = "%d px" % width
            browser.open(page, width=width, height=900)
            own = {"file://" + os.path.abspath(page), "file://" + os.path.abspath(sheet)}
            check(set(browser.requests()) <= own, "%s: requests %s" % (where, browser.requests()))
            check(browser.evaluate("window.__violations") == [], where + ": policy violations")
            check(browser.evaluate("document.documentElement.scrollWidth") <= width,
                  "%s: the page is wider than the screen" % where)
            dots = browser.evaluate("[...document.querySelectorAll('.scatter circle')].map(c => "
                                    "[+c.dataset.number, c.classList.contains('flagged')])")
            # Question 3, which everyone got right, has no discrimination to draw.
            check(dots == [[1, True], [2, True], [4, False], [5, True], [6, True]], "%s: dots %s" % (where, dots))
            named = browser.evaluate("[...document.querySelectorAll('.scatter text.flagged')].map(t => t.textContent)")
            check(named == ["1", "2", "5", "6"], "%s: the scatter names %s" % (where, named))
            fields = browser.evaluate("[...document.querySelectorAll('.field-bars tr')].map(r => "
                                      "[r.querySelector('th').textContent, r.querySelector('rect').getBBox().width])")
            check([f[0] for f in fields] == ["A", "B", "C"], "%s: fields %s" % (where, fields))
            check(fields and abs(fields[0][1] / fields[2][1] - 0.75 / 0.3) < 1e-6, "%s: bars %s" % (where, fields))
            for number, flags in FLAGS.items():
                got = browser.evaluate("[...document.querySelectorAll('#q-%d .flags li')].map(l => +l.dataset.flag)"
                                       % number)
                check(got == flags, "%s: question %d flagged %s, expected %s" % (where, number, got, flags))
                bars = browser.evaluate("document.querySelectorAll('#q-%d .choices rect').length" % number)
                check(bars == 3 * questions[number - 1]["items"], "%s: question %d has %d bars" % (where, number, bars))
            # Question 6's item 2, chosen by two of the upper three.
            upper = browser.evaluate("document.querySelectorAll('#q-6 .choices rect.upper')[1].getBBox().width / "
                                     "document.querySelectorAll('#q-6 .choices rect.upper')[0].getBBox().width")
            check(abs(upper - 2) < 1e-6, "%s: question 6's upper bars %s" % (where, upper))
            links = browser.evaluate("[...document.querySelectorAll('a.on-proof')].map(a => a.getAttribute('href'))")
            check(len(links) == 6, "%s: %d links to the proof" % (where, len(links)))
            check(len(browser.print_to_pdf()) > 1000, where + ": not printed")

            browser.open(sheet, width=width, height=900)
            check(set(browser.requests()) <= own, "%s: the proof's requests %s" % (where, browser.requests()))
            check(browser.evaluate("window.__violations") == [], where + ": the proof's policy violations")
            for link in links:
                anchor = link.split("#", 1)[1]
                check(link.startswith("proof.html#") and browser.evaluate(
                    "!!document.getElementById(%r)?.querySelector('.class-figures')" % anchor),
                    "%s: %s is no card with the class's figures" % (where, link))
            for number, flags in FLAGS.items():
                got = browser.evaluate("[...document.querySelector('article[data-number=\"%d\"]')"
                                       ".querySelectorAll('.class-flags li')].map(l => +l.dataset.flag)" % number)
                check(got == flags, "%s: the proof's card %d flagged %s" % (where, number, got))
            check(browser.evaluate("document.documentElement.scrollWidth") <= width,
                  "%s: the proof is wider than the screen" % where)
    report("the report and the proof's figures show in Chromium at %s px" % " and ".join(map(str, WIDTHS)))


if __name__ == "__main__":
    main()

"""The drill page's record of the learner: the start screen's drills with
their counts and sizes, each answer and flag kept in the browser as a
record file, across a reload; the progress; a record file loaded, damaged
or whole; and the screens with the record's controls under axe-core.
"""

import json
import os
import re

from page_driver import chromium, open_page, read_trace, run_verbs, screen, wait_ready, write_page
from page_checks import axe_source, check_axe, check_quiet, dealt_numbers, wait_for
from checks import check

COUNT = "(id => +/\\((\\d+)\\)/.exec(document.getElementById(id).textContent)[1])"


def counts(browser):
    return {name: browser.evaluate("%s('drill-%s')" % (COUNT, name))
            for name in ("due", "weak", "unanswered", "flagged", "everything")}


def kept(browser):
    return json.loads(browser.evaluate("localStorage.getItem('morivane-record')") or "null")


def give_record(browser, path):
    document = browser.call("DOM.getDocument")
    node = browser.call("DOM.querySelector", {"nodeId": document["root"]["nodeId"], "selector": "#load-record"})
    browser.call("DOM.setFileInputFiles", {"nodeId": node["nodeId"], "files": [os.path.abspath(path)]})


def wrong_choice(bank, number):
    """A wrong "OK" for the question, from its header line's count of
    correct items: the first row where none is correct, else none."""
    with open(bank, encoding="cp932") as f:
        # A picture question's header begins with $ rather than #.
        header = next(line for line in f if re.match(r"[#$]%d,\d+,\d+\b" % number, line))
    correct = int(re.match(r"[#$]\d+,\d+,(\d+)", header).group(1))
    return "ok 1" if correct == 0 else "ok 0"


def case_record(web, web_trace, source, work):
    bank = os.path.join(source, "examples", "data.txt")
    bank_json, _ = read_trace(web_trace, bank, 1, "n")
    shown = [q["number"] for q in bank_json["questions"] if q["shown"]]
    page = write_page(web, bank, os.path.join(work, "drill.html"))
    axe = axe_source()
    with chromium.Browser() as browser:
        open_page(browser, page, "phone")
        wait_for(browser, "!document.getElementById('drills').hidden", "the record's drills")
        fresh = {"due": 0, "weak": 0, "unanswered": len(shown), "flagged": 0, "everything": len(shown)}
        check(counts(browser) == fresh, "a new learner's drills: %r, not %r" % (counts(browser), fresh))
        check_axe(browser, axe, "the start screen with the record's drills")

        # Ten at a time: "everything" deals ten, each passed with "NEXT" a skip.
        browser.evaluate("document.getElementById('drill-everything').click()")
        dealt, _ = dealt_numbers(browser)
        check(len(dealt) == 10 and set(dealt) <= set(shown), "ten at a time dealt %s" % dealt)
        record = kept(browser)
        skipped = [a["result"] for q in (record or {"questions": []})["questions"] for a in q["attempts"]]
        check(skipped == ["skipped"] * 10, "the ten passed are not kept as skipped: %r" % skipped)

        # A question answered wrong, then flagged.
        browser.evaluate("document.getElementById('restart').click()")
        browser.evaluate("document.getElementById('size-all').click()")
        browser.evaluate("document.getElementById('drill-unanswered').click()")
        first = screen(browser)["text"]
        number = int(first.split("\n")[0].replace("問題番号", ""))
        wrong = wrong_choice(bank, number)
        run_verbs(browser, [wrong])
        check(not browser.evaluate("document.getElementById('flag').hidden"), "no flag on a question")
        check_axe(browser, axe, "a question marked, with its flag")
        browser.evaluate("document.getElementById('flag').click()")
        check(browser.evaluate("document.getElementById('flag').getAttribute('aria-pressed')") == "true",
              "the flag is not set")
        run_verbs(browser, [wrong])  # a second "OK" is not a second attempt
        # Nor is the same question after a reload, which resumes the drill there.
        browser.call("Page.reload")
        browser.wait_for_event("Page.loadEventFired")
        wait_ready(browser)
        wait_for(browser, "!document.getElementById('drills').hidden", "the record after a reload in a drill")
        check(screen(browser)["text"] == first, "the drill did not resume at question %d" % number)
        browser.evaluate("document.getElementById('end').click()")
        browser.evaluate("document.getElementById('restart').click()")
        record = kept(browser)
        entry = [q for q in record["questions"] if q["number"] == number]
        # It may have been passed among the ten before, a skip that leaves it
        # never answered.
        answered = [(len(a["chose"]), a["result"]) for q in entry for a in q["attempts"] if a["result"] != "skipped"]
        check(len(entry) == 1 and answered == [(wrong.count("1"), "wrong")] and entry[0]["flag"]["on"] is True,
              "question %d is kept as %r" % (number, entry))
        after = {"due": 0, "weak": 1, "unanswered": len(shown) - 1, "flagged": 1, "everything": len(shown)}
        check(counts(browser) == after, "after one wrong answer and a flag: %r, not %r" % (counts(browser), after))
        week = browser.evaluate("document.getElementById('week-line').textContent")
        check("1 問解答" in week and "0 %" in week, "the week's line says %r" % week)
        bars = browser.evaluate("document.querySelectorAll('#progress-list li').length")
        check(bars == len({t for q in bank_json["questions"] if q["shown"] for t in q["tags"]}),
              "%d progress bars" % bars)

        # The record survives a reload, and the weak drill asks that question.
        browser.call("Page.reload")
        browser.wait_for_event("Page.loadEventFired")
        wait_ready(browser)
        wait_for(browser, "!document.getElementById('drills').hidden", "the record's drills after a reload")
        check(counts(browser) == after, "after a reload: %r" % counts(browser))
        browser.evaluate("document.getElementById('drill-weak').click()")
        dealt, _ = dealt_numbers(browser)
        check(dealt == [number], "the weak drill dealt %s, not %d" % (dealt, number))
        browser.evaluate("document.getElementById('restart').click()")

        # A damaged record file is refused with where it is damaged.
        damaged = os.path.join(work, "damaged.morivane-record.json")
        with open(damaged, "w", encoding="utf-8") as f:
            f.write('{"morivane": "record", "version": 1,\n "questions": [{"key": "XYZ"}]}')
        give_record(browser, damaged)
        wait_for(browser, "document.getElementById('record-message').textContent.includes('damaged.')",
                 "a word on the damaged record")
        said = browser.evaluate("document.getElementById('record-message').textContent")
        check("読み込めません" in said and "2 行 24 文字目" in said and "XYZ" in said, "the damaged record: %r" % said)

        # A record from another device merges, counting no attempt twice.
        target = next(n for n in reversed(shown) if n != number)
        key = browser.evaluate("Morivane.record.question(%d).key" % target)
        other = {"morivane": "record", "version": 1, "bank": {"name": "data.txt", "questions": 48},
                 "learner": "3-A 12", "saved": 1767528000000,
                 "questions": [{"key": key, "number": target,
                                "attempts": [{"at": 1767441600000, "chose": [1], "result": "right"}]}]}
        whole = os.path.join(work, "other.morivane-record.json")
        with open(whole, "w", encoding="utf-8") as f:
            json.dump(other, f)
        for _ in range(2):
            give_record(browser, whole)
            wait_for(browser, "document.getElementById('record-message').textContent.includes('other.')",
                     "a word on the record loaded")
            browser.evaluate("document.getElementById('record-message').textContent = ''")
        # Among the question's own attempts (it may have been passed among the
        # ten), the one merged is there once.
        entry = [q for q in kept(browser)["questions"] if q["key"] == key]
        merged = [a for q in entry for a in q["attempts"] if a["at"] == 1767441600000]
        check(len(entry) == 1 and merged == [{"at": 1767441600000, "chose": [1], "result": "right"}],
              "the merged question is kept as %r" % entry)
        check(browser.evaluate("document.getElementById('learner').value") == "3-A 12", "the learner's name not taken")
        check_quiet(browser, "record")
    return "record: drills with counts, ten at a time, answers and flags kept across a reload, record files loaded"

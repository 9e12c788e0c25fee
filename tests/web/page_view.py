"""The drill page's view beyond the exe's, at the four sizes, by taps,
clicks and keys: the end panel after "End" and after the summary, with its
figures and its lists, and the way back after "End"; a refused question
told with its line; a bank with a quarter of a million fields; every
screen in sight, and axe-core's rules on each.
"""

import os
import re
import time

import page_driver
from page_driver import differences, open_page, read_trace, screen, start_seed, write_page
from page_checks import axe_source, check_axe, check_fits, check_quiet, dealt_numbers, wait_for
from checks import check

# For each refused bank of tests/web/banks/, the questions that the drill
# refuses and the line of the bank at fault, read off the files by hand
# (0: no line bears the number).
REFUSALS = {
    "refused-correct-mismatch.txt": {1: 3, 2: 7},
    "refused-incorrect-mismatch.txt": {2: 8},
    "refused-not-found.txt": {2: 0},
    "refused-bad-counts.txt": {2: 5, 3: 9},
}
TEACHER = {"ja": "先生", "en": "teacher"}
# The sizes, their hands, and the page's language there.
HANDS = {"phone": ("taps", "ja"), "narrow": ("taps", "en"), "desktop": ("clicks", "ja"), "laptop": ("keys", "ja")}


def numbers_in(text):
    return [int(n) for n in re.findall(r"\d+", text or "")]


def bank_openings(bank):
    """Each question's first 40 letters, read off the bank's lines: the text
    line after the first header line that bears the number."""
    with open(bank, "rb") as f:
        lines = f.read().decode("cp932").splitlines()
    openings = {}
    for at, line in enumerate(lines[:-1]):
        found = re.match(r"[#$](\d+),", line)
        if found and int(found.group(1)) not in openings:
            openings[int(found.group(1))] = lines[at + 1][:40]
    return openings


class Screens:
    """Each screen met, held to fit the window and to axe-core's rules."""

    def __init__(self, browser, size):
        self.browser, self.size, self.axe = browser, size, axe_source()

    def check(self, what):
        what = "%s, %s" % (self.size, what)
        check_fits(self.browser, what)
        check_axe(self.browser, self.axe, what)


def press(hands, keys, selector, key):
    if keys and key:
        hands.key(key)
    else:
        hands.press(selector)


def same_as_core(browser, web_trace, bank, seed, steps, what):
    _, trace = read_trace(web_trace, bank, seed, ",".join(steps))
    problems = differences(screen(browser), trace[-1][1])
    check(not problems, "%s: %s" % (what, problems[:3]))
    return trace[-1][1]


def check_end_and_go_on(browser, hands, keys, screens, web_trace, bank, size):
    """A drill ended by "End" in its middle: the figures so far, the lists,
    and the way back to the very screen it stopped at."""
    openings = bank_openings(bank)
    seed, steps = 61, []
    start_seed(browser, seed)
    screens.check("the start screen")
    for step, selector, key in (("n", "#next", "n"), ("every row", None, None), ("n", "#next", "ArrowRight"),
                                ("n", "#next", "n"), ("e", "#end", None)):
        if step == "every row":
            # Every row ticked, so that each mark stands on a ticked row.
            rows = len(screen(browser)["rows"])
            for row in range(rows):
                press(hands, keys, "#row-%d" % row, "1234567890"[row])
            press(hands, keys, "#ok", "Enter")
            step = "o%d" % ((1 << rows) - 1)
        else:
            press(hands, keys, selector, key)
        steps.append(step)
        core = same_as_core(browser, web_trace, bank, seed, steps, "%s, after %s" % (size, ",".join(steps)))
        if step.startswith("o"):
            screens.check("a question marked, every row ticked")
    shown = screen(browser)
    check(shown["endPanel"] and shown["goOn"], "%s: no end panel with a way back after End: %r" % (size, shown))
    figures = [core["count"], core["position"], core["missCount"], core["unanswered"]]
    check(sorted(numbers_in(shown["endLine"])) == sorted(figures),
          "%s: the end line %r, the drill's figures %s" % (size, shown["endLine"], figures))
    missed = [n for n in core["missed"] if n not in core["skipped"]]
    for listed, numbers in ((shown["missedList"], missed), (shown["skippedList"], core["skipped"])):
        check([numbers_in(item)[:1] for item in listed] == [[n] for n in numbers] and
              all(openings[n] in item for n, item in zip(numbers, listed)),
              "%s: the end panel lists %r for the questions %s" % (size, listed, numbers))
    check(core["skipped"], "%s: the drill should leave a question unanswered" % size)
    screens.check("the end panel after End")
    # The focus is on the way back: Enter takes it.
    press(hands, keys, "#go-on", "Enter")
    steps.append("g")
    same_as_core(browser, web_trace, bank, seed, steps, "%s: the drill after going on" % size)
    press(hands, keys, "#next", "n")
    steps.append("n")
    same_as_core(browser, web_trace, bank, seed, steps, "%s: NEXT after going on" % size)


def check_summary_kept(browser, hands, keys, screens, size):
    """The summary's figures in the end panel once its box is closed."""
    start_seed(browser, 62)
    shown = None
    for _ in range(1000):
        browser.evaluate("document.getElementById('next').click()")
        shown = screen(browser)
        if shown["box"]:
            break
    screens.check("the summary")
    press(hands, keys, "#box-ok", "Enter")
    after = screen(browser)
    check(after["endPanel"] and not after["goOn"] and
          numbers_in(after["endLine"]) == numbers_in(shown["box"]["text"]),
          "%s: the end panel says %r after the summary %r" % (size, after["endLine"], shown["box"]["text"]))
    screens.check("the end panel after the summary")


def check_refusals(web, web_trace, browser, hands, keys, screens, source, work, size, language):
    for name, lines in REFUSALS.items():
        bank = os.path.join(source, "tests", "web", "banks", name)
        page = write_page(web, bank, os.path.join(work, "page.html"), language=language)
        open_page(browser, page, size)
        start_seed(browser, 1)
        shown = None
        for _ in range(20):
            browser.evaluate("document.getElementById('next').click()")
            shown = screen(browser)
            if shown["box"]:
                break
        _, trace = read_trace(web_trace, bank, 1, ",".join(["n"] * 20))
        core = next(s for _, s in trace if s["box"])
        number = core["number"]
        told = shown["refusal"] or ""
        expected = [number, lines[number]] if lines.get(number) else [number]
        check(number in lines and numbers_in(told) == expected and TEACHER[language] in told and
              not shown["questionShown"] and shown["box"] == core["box"],
              "%s, %s: question %d refused, the page says %r (question area shown: %s)" %
              (size, name, number, told, shown["questionShown"]))
        screens.check("%s's refusal" % name)
        press(hands, keys, "#box-ok", "Enter")
        after = screen(browser)
        check(after["endPanel"] and after["endRefusal"] == told,
              "%s, %s: after the box the end panel says %r" % (size, name, after["endRefusal"]))
        screens.check("the end panel after %s's refusal" % name)


# Tags of three letters of their own each, so that 250 of them fit on a
# header line, which the drill reads up to 1022 bytes.
TAG_LETTERS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_-"


def own_tag(n):
    return "".join(TAG_LETTERS[n // len(TAG_LETTERS) ** k % len(TAG_LETTERS)] for k in (2, 1, 0))


def many_fields_bank(path):
    """About 1 MB: 999 records of 250 tags each, every tag of its own but
    two, "共通" on every record and "まれ" on questions 5 and 9."""
    with open(path, "wb") as f:
        for number in range(1, 1000):
            tags = ["共通"] + (["まれ"] if number in (5, 9) else []) + [own_tag(number * 250 + k) for k in range(248)]
            f.write(("#%d,2,1 %s\r\n問題 %d\r\n正\r\n誤\r\n" % (number, " ".join(tags), number)).encode("cp932"))


def check_many_fields(web, browser, hands, screens, work, size):
    bank = os.path.join(work, "many-fields.txt")
    many_fields_bank(bank)
    page = write_page(web, bank, os.path.join(work, "page.html"))
    started = time.monotonic()
    open_page(browser, page, size)
    wait_for(browser, "document.querySelectorAll('#field-list label').length > 0", "%s: the fields drawn" % size)
    drawn = time.monotonic() - started
    offered = browser.evaluate("[...document.querySelectorAll('#field-list label')].map(l => l.textContent)")
    check(len(offered) == 200 and offered[0] == "共通 (999)" and offered[1] == "まれ (2)" and
          browser.evaluate("!document.getElementById('field-find').hidden"),
          "%s: %d fields offered, first %r, and a search %s" % (size, len(offered), offered[:2],
                                                              browser.evaluate("!document.getElementById('field-find').hidden")))
    screens.check("a quarter of a million fields")
    hands.press("#field-search")
    wanted = own_tag(7 * 250 + 3)
    browser.call("Input.insertText", {"text": wanted})
    found = browser.evaluate("[...document.querySelectorAll('#field-list label')].map(l => l.textContent)")
    # The search knows no case: every tag that it offers is the one wanted, in any case.
    check(wanted + " (1)" in found and all(label.lower() == wanted.lower() + " (1)" for label in found),
          "%s: the search for %r offers %r" % (size, wanted, found[:5]))
    browser.evaluate("document.getElementById('field-search').select()")
    browser.call("Input.insertText", {"text": "まれ"})
    check(browser.evaluate("[...document.querySelectorAll('#field-list label')].map(l => l.textContent)") == ["まれ (2)"],
          "%s: the search for まれ does not find it alone" % size)
    hands.press("#field-list label")
    hands.press("#next")
    dealt, _ = dealt_numbers(browser)
    check(sorted(dealt) == [5, 9], "%s: NEXT with まれ ticked dealt %s" % (size, dealt))
    return drawn


def case_view(web, web_trace, source, work):
    sample = os.path.join(source, "examples", "data.txt")
    times = []
    for size, (how, language) in HANDS.items():
        keys = how == "keys"
        # One file for every page a browser opens, which its requests are held to.
        page = write_page(web, sample, os.path.join(work, "page.html"), language=language)
        with page_driver.chromium.Browser() as browser:
            open_page(browser, page, size)
            hands = page_driver.Input(browser, touch=how == "taps")
            screens = Screens(browser, size)
            check_end_and_go_on(browser, hands, keys, screens, web_trace, sample, size)
            check_summary_kept(browser, hands, keys, screens, size)
            check_refusals(web, web_trace, browser, hands, keys, screens, source, work, size, language)
            if size in ("narrow", "desktop"):
                times.append("%s %.1f s" % (size, check_many_fields(web, browser, hands, screens, work, size)))
            check_quiet(browser, size)
        empty = write_page(web, None, os.path.join(work, "Morivane-%s.html" % language), "--empty", language=language)
        with page_driver.chromium.Browser() as browser:
            open_page(browser, empty, size)
            Screens(browser, size).check("the page without a bank")
    return "view: the end panel, going on, refusals told, fields found, every screen in sight and axe-clean " \
           "at four sizes; a quarter of a million fields drawn in %s" % ", ".join(times)

"""The drill page's whole drills of the sample at the sizes of a phone, a
desktop and a narrow phone: by the learner's hands and keys, each screen
against the native core's, and each way from one screen to the next
followed at once by a key.
"""

import csv
import functools
import http.server
import json
import os
import re
import threading

import page_driver
from page_driver import (chromium, choose_file, differences, open_page, read_trace, screen, start_seed, wait_ready,
                         write_page)
from page_checks import check_fits, check_quiet, dealt_numbers, same_drill, wait_for
from checks import check


# The letters that code page 932, as Windows maps it, gives back as others.
CP932_ROUND_TRIP = str.maketrans({"\u2212": "\uff0d", "\u301c": "\uff5e", "\u2016": "\u2225", "\u00a2": "\uffe0",
                                  "\u00a3": "\uffe1", "\u00ac": "\uffe2", "\u2014": "\u2015"})


def sample_explanations(source):
    """Each question's explanation lines, from the sample's source, as the bank holds them."""
    with open(os.path.join(source, "examples", "sample.csv"), encoding="utf-8-sig", newline="") as f:
        rows = list(csv.DictReader(f))
    return {row["問題"].translate(CP932_ROUND_TRIP): [line for line in row["解説"].translate(CP932_ROUND_TRIP).splitlines()
                                                     if line.strip()] for row in rows}


# What the live region ends with after "OK", and what a list in it never
# holds, in the page's own languages.
VERDICTS = {"ja": {"seikai": "正解", "miss": "不正解", "foreign": ""},
            "en": {"seikai": "Right", "miss": "Wrong", "foreign": "、。"}}


def drill_by_hand(browser, hands, web_trace, bank, seed, keys, explanations, language="ja"):
    """The auto script's answers given by hand, each screen against the core's."""
    _, steps = read_trace(web_trace, bank, seed)
    start_seed(browser, seed)
    how = "keys" if keys else ("taps" if hands.touch else "clicks")
    small = []
    for verb, core in steps[1:]:
        if verb == "next":
            if keys:
                hands.key("n" if core["position"] % 2 else "ArrowRight")
            else:
                hands.press("#next")
        elif verb.startswith("ok "):
            mask = int(verb[3:])
            for row, shown in enumerate(screen(browser)["rows"]):
                if shown["checked"] != bool(mask >> row & 1):
                    if keys:
                        hands.key("1234567890"[row])
                    else:
                        small += [size for size in [hands.press("#row-%d" % row)] if min(size) < 22]
            if keys:
                hands.key("Enter")
            else:
                hands.press("#ok")
        elif verb == "end":
            hands.press("#end")
        page = screen(browser)
        problems = differences(page, core)
        check(not problems, "%s, seed %d, after %s: %s" % (how, seed, verb, problems[:4]))
        check_fits(browser, "%s, seed %d, after %s of question %d" % (how, seed, verb, core["number"]))
        marks = [row["mark"] for row in core["rows"]]
        names = [row["name"] for row in page["rows"]]
        check(all(mark in name for mark, name in zip(marks, names)) and len(names) == len(marks),
              "%s: the rows' names %r miss their marks %r" % (how, names, marks))
        if verb.startswith("ok ") and core["rows"]:
            # The verdict in sight: its word, the rows of the key, those chosen.
            key = [row + 1 for row, mark in enumerate(marks) if mark == "○"]
            chosen = [row + 1 for row in range(len(marks)) if int(verb[3:]) >> row & 1]
            told = page["verdict"] or ""
            check(told.startswith(VERDICTS[language][core["sound"]]) and
                  [int(n) for n in re.findall(r"\d+", told)] == key + chosen,
                  "%s: the verdict line %r after OK of question %d (key %s, chosen %s)" %
                  (how, told, core["number"], key, chosen))
        if verb.startswith("ok ") and core["number"]:
            question = core["text"].split("\n", 1)[1].rstrip("\n")
            check(page["notes"] == explanations.get(question, page["notes"]) and page["notes"],
                  "%s: no explanation of question %d after OK: %r" % (how, core["number"], page["notes"]))
            check(page["tags"] and all(tag in page["tags"] for tag in core["tags"]),
                  "%s: the tags of question %d are not shown after OK: %r" % (how, core["number"], page["tags"]))
            words = VERDICTS[language]
            check(page["live"].endswith(words[core["sound"]]) and not set(words["foreign"]) & set(page["live"]) and
                  page["live"].count("○") == [r["mark"] for r in core["rows"]].count("○"),
                  "%s: the live region tells %r after OK of question %d" % (how, page["live"], core["number"]))
            check(page["sound"] == core["sound"], "%s: sound %r, the core plays %r" % (how, page["sound"], core["sound"]))
        if page["box"]:
            hidden = browser.evaluate("(e => e.scrollWidth - e.clientWidth)(document.getElementById('box-text'))")
            check(hidden <= 0, "%s: %d px of the box %r are out of sight" % (how, hidden, page["box"]["text"]))
            hands.press("#box-ok")
    check(not small, "%s: rows smaller than a finger: %s" % (how, small[:3]))
    return steps


def check_targets(browser, size, targets="button, #rows label, #field-list label"):
    sizes = browser.evaluate(r"""
      [...document.querySelectorAll(%s)]
        .filter(e => e.getClientRects().length)
        .map(e => [e.id || e.textContent.trim().slice(0, 12), e.getBoundingClientRect().width, e.getBoundingClientRect().height])
    """ % json.dumps(targets))
    small = [s for s in sizes if s[1] < 44 or s[2] < 44]
    check(not small, "%s: touch targets under 44 px: %s" % (size, small[:5]))
    overflow = browser.evaluate("document.scrollingElement.scrollWidth - innerWidth")
    check(overflow <= 0, "%s: the page scrolls sideways by %d px" % (size, overflow))


# The page's own texts: in English, none of them has a letter of Japanese.
OWN_TEXTS = r"""
[...document.querySelectorAll('#seed, #start-hint, #fields-title, #start-fields, #forget-record, #undo-forget,'
  + ' #notes-title, #end-line, #again, #restart, #rows-legend, #open-title, #file-label, #drop-hint,'
  + ' #start-title, #end-title, #missed-title, #skipped-title, #go-on, #verdict, #field-search-label')]
  .map(e => e.textContent).filter(text => text)
"""
JAPANESE = re.compile(r"[\u3000-\u30ff\u4e00-\u9fff\uff00-\uffef]")


# Every text of the page in Japanese, with the language that its element
# says: a screen reader reads each text in the voice of that language. (What
# the page says where no script runs is shown only there, in both languages.)
JAPANESE_TEXTS = r"""
(() => {
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  const found = [];
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    if (!/[\u3000-\u30ff\u4e00-\u9fff\uff00-\uffef]/.test(node.data) || node.parentElement.closest('script, noscript')) continue;
    found.push([node.data.slice(0, 20), node.parentElement.closest('[lang]').lang]);
  }
  return found;
})()
"""


def check_own_texts(browser, what):
    texts = browser.evaluate(OWN_TEXTS)
    check(texts and not [t for t in texts if JAPANESE.search(t)],
          "%s: the English page's own texts: %r" % (what, [t for t in texts if JAPANESE.search(t)] or texts))
    # The drill's texts and the bank's are Japanese, in the English page too.
    texts = browser.evaluate(JAPANESE_TEXTS)
    check(not [t for t in texts if t[1] != "ja"],
          "%s: Japanese texts not marked as Japanese: %r" % (what, [t for t in texts if t[1] != "ja"][:5]))


def check_empty_page(web, work, size):
    """The page without a bank at that width: its open control whole, and nothing sideways."""
    page = write_page(web, None, os.path.join(work, "Morivane.html"), "--empty", language="en")
    with chromium.Browser() as browser:
        check(open_page(browser, page, size) == "open", "%s: the empty page does not offer to open a bank" % size)
        check_targets(browser, size, "#open-panel label")
        check_own_texts(browser, "the empty page")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *_):
        pass


def check_served(web_trace, bank, page, size):
    """The page from a static web server, as a web host gives it out."""
    folder, name = os.path.split(os.path.abspath(page))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        with chromium.Browser() as browser:
            width, height = page_driver.SIZES[size]
            browser.open(page, width, height)
            browser.url = "http://127.0.0.1:%d/%s" % (server.server_address[1], name)
            browser.events.clear()
            browser.call("Page.navigate", {"url": browser.url})
            browser.wait_for_event("Page.loadEventFired")
            check(wait_ready(browser) == "drill", "%s: the served page does not start its drill" % size)
            same_drill(browser, web_trace, "served sample", bank, 9)
            check_quiet(browser, "served")
    finally:
        server.shutdown()
        server.server_close()


# Every way from one screen to another, each followed at once by a key,
# which must act on the screen that the way leads to, wherever the way left
# the focus. A row: the way (presses by the learner's hands; "open": the
# page loaded anew; "picker": a bank chosen with the picker of the page
# without one; "address": a new seed in the address); the drill before it,
# as its seed and the steps given in it with the page's own buttons ("n"
# NEXT, "e" End, "summary" NEXT up to its box; None: no drill yet); the key;
# and the drill that the key leads on, as the native core traces it: its
# seed, its deal (every question, the "missed" of the drill before, or the
# questions of the first "field") and its steps ("": its start).
WAYS_AND_KEYS = [
    ("open", (101, None), "n", (101, "all", "n")),
    ("picker", (102, None), "n", (102, "all", "n")),
    ("address", (103, "n,e"), "n", (203, "all", "n")),
    ("address", (104, "summary"), "ArrowRight", (204, "all", "n")),
    (("#restart",), (105, "n,e"), "n", (105, "all", "n")),
    (("#again",), (106, "n,n,n,e"), "n", (106, "missed", "n,n")),
    (("#field-list label", "#next"), (107, ""), "n", (107, "field", "n,n")),
    (("#next",), (108, ""), "Enter", (108, "all", "n,o0")),
    (("#end",), (109, "n"), "Enter", (109, "all", "n,e,g")),
    (("#box-ok",), (110, "summary"), "Enter", (110, "all", "")),
]

# Steps of a drill with the page's own buttons, clicked by its script: the
# focus stays where the page puts it.
GIVE_STEPS = r"""
(steps => steps.forEach(step => document.getElementById(step === 'n' ? 'next' : 'end').click()))
"""


def drill_steps(web_trace, bank, seed, steps):
    """The steps of a row's drill before its way, one verb each."""
    if steps == "summary":
        _, trace = read_trace(web_trace, bank, seed, "n")
        return ["n"] * (trace[0][1]["count"] + 1)
    return steps.split(",") if steps else []


def core_screen(browser, web_trace, bank, before, after):
    """The native core's screen at the end of the drill after, which
    follows the drill before."""
    seed, deal, steps = after
    numbers = "all"
    if deal == "missed":
        _, trace = read_trace(web_trace, bank, before[0], before[1])
        numbers = ",".join(str(n) for n in trace[-1][1]["missed"])
    elif deal == "field":
        field = browser.evaluate("document.querySelector('#field-list input').value")
        bank_json, _ = read_trace(web_trace, bank, seed, "n")
        numbers = ",".join(str(q["number"]) for q in bank_json["questions"] if q["shown"] and field in q["tags"])
    steps = steps.split(",") if steps else []
    # web-trace takes no empty script; the start is the first screen of any.
    _, trace = read_trace(web_trace, bank, seed, ",".join(steps) or "n", numbers)
    return trace[len(steps)][1]


def check_keys_after_ways(web, web_trace, bank, page, work, size, language):
    """The rows of WAYS_AND_KEYS, on the bank's page and the page without one."""
    empty = write_page(web, None, os.path.join(work, "Morivane.html"), "--empty", language=language)
    with chromium.Browser() as browser:
        open_page(browser, page, size)
        hands = page_driver.Input(browser, touch=size in page_driver.TOUCH_SIZES)
        # The picker's press opens no dialog, only tells of it.
        browser.call("Page.setInterceptFileChooserDialog", {"enabled": True})
        for way, before, key, after in WAYS_AND_KEYS:
            seed, steps = before
            if way != "picker" and browser.url != "file://" + os.path.abspath(page):
                open_page(browser, page, size)
            if way == "picker":
                open_page(browser, empty, size, "#seed=%d" % seed)
                hands.press("#file")
                browser.wait_for_event("Page.fileChooserOpened")
                choose_file(browser, bank)
                wait_for(browser, "document.documentElement.dataset.state === 'drill'", "%s: the chosen bank" % size)
                hands.key(key)
            elif way == "open":
                browser.evaluate("location.hash = '#seed=%d'" % seed)
                browser.call("Page.reload")
                browser.wait_for_event("Page.loadEventFired")
                wait_ready(browser)
                hands.key(key)
            else:
                start_seed(browser, seed)
                browser.evaluate("(%s)(%s)" % (GIVE_STEPS.strip(), json.dumps(drill_steps(web_trace, bank, seed, steps))))
                if way == "address":
                    # Until the page has taken the new address, and not a moment longer.
                    browser.evaluate("new Promise(done => { addEventListener('hashchange', done, {once: true});"
                                     " location.hash = '#seed=%d'; })" % after[0])
                    hands.key(key)
                else:
                    for selector in way[:-1]:
                        hands.press(selector)
                    hands.press(way[-1], key)
            problems = differences(screen(browser), core_screen(browser, web_trace, bank, before, after))
            check(not problems, "%s: %r after the drill %r, then %r: %s" % (size, way, before, key, problems[:3]))


def case_size(size, web, web_trace, source, work):
    bank = os.path.join(source, "examples", "data.txt")
    language = "en" if size == "narrow" else "ja"
    page = write_page(web, bank, os.path.join(work, "drill.html"), language=language)
    explanations = sample_explanations(source)
    with chromium.Browser() as browser:
        check(open_page(browser, page, size) == "drill", "%s: the page does not start its drill" % size)
        hands = page_driver.Input(browser, touch=size in page_driver.TOUCH_SIZES)
        check_targets(browser, size)
        if language == "en":
            check_own_texts(browser, size + ", at the start")
        # Seeds that are no multiple of 5 go through the whole drill.
        steps = drill_by_hand(browser, hands, web_trace, bank, 2024, False, explanations, language)
        if language == "en":
            check_own_texts(browser, size)
        last = steps[-1][1]
        check(last["box"] and last["box"]["caption"] == "全問終了しました", "%s: the drill did not reach its summary" % size)
        check_targets(browser, size)
        shown = screen(browser)
        check(shown["endPanel"], "%s: no way on after the summary" % size)
        # The misses again: exactly the numbers missed or left without OK.
        missed = last["missed"]
        check(len(missed) > 0, "%s: the script should miss some questions" % size)
        hands.press("#again")
        again, summary = dealt_numbers(browser)
        check(sorted(again) == sorted(missed), "%s: misses again dealt %s, missed %s" % (size, sorted(again), sorted(missed)))
        check(summary["box"] and ("問題数%5d" % len(missed)) in summary["box"]["text"],
              "%s: the summary of the misses again: %r" % (size, summary["box"]))
        drill_by_hand(browser, hands, web_trace, bank, 77, True, explanations, language)
        check_quiet(browser, size)
    check_keys_after_ways(web, web_trace, bank, page, work, size, language)
    if size == "narrow":
        check_empty_page(web, work, size)
    if size == "phone":
        check_served(web_trace, bank, page, size)
    return "%s: whole drills by %s and by keys are the core's" % (size, "taps" if size in page_driver.TOUCH_SIZES else "clicks")

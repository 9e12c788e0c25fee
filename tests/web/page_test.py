#!/usr/bin/env python3
"""The learner's drill page in headless Chromium.

usage: page_test.py CASE WEB WEB_TRACE SOURCE_DIR WORK_DIR

WEB is the built morivane-web, WEB_TRACE the native drill core's trace
program: what the page shows is held against what the native core gives
for the same bank, seed and answers, and against facts from outside the
code (the sample's source, the bank's bytes, hashes computed here).

  trace    the core's table of banks (bank-table.txt beside WORK_DIR: the
           sample, the fixtures, the fuzzers' seeds, hostile banks, 1000
           records) and many seeds: deal, rows, marks, caption, pictures,
           refusal point and summary equal the core's
  phone    a whole drill of the sample by taps at 390x844, another by keys,
           and the page from a static web server;
  desktop  the same by mouse clicks and keys at 1280x800; both with the
           explanation after each "OK", the misses drilled again, 44 px
           targets and no sideways scrolling, and each way from one screen
           to another followed at once by a key that acts on the next
  narrow   the same in the English page at 320x568, whose own texts are
           English and the drill's the exe's; and the English page without
           a bank at that width
  learner  fields, history across a reload, the most missed, forget, and
           the drill with storage switched off
  files    the page without a bank: a bank by the file picker and by drop,
           and files that are no bank (a photo, 500 MB, UTF-8 text)

Every case also checks that the page made no request beyond itself and
broke no rule of its security policy.
"""

import base64
import csv
import functools
import http.server
import json
import os
import re
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_driver  # noqa: E402
from page_driver import chromium, differences, read_trace, run_verbs, screen, start_seed, wait_ready  # noqa: E402
from checks import check, report  # noqa: E402


def write_page(web, bank, page, *options, language="ja"):
    result = subprocess.run([web, "--lang", language, *options] + ([bank] if bank else []) + ["-o", page, "--force"],
                            capture_output=True)
    if result.returncode not in (0, 1):
        raise SystemExit("morivane-web failed on %s:\n%s" % (bank, result.stderr.decode(errors="replace")))
    return page


def open_page(browser, page, size="desktop", address=""):
    """Opens the page, in the browser's one tab, as a new document."""
    width, height = page_driver.SIZES[size]
    if browser.session:
        browser.url = "file://" + os.path.abspath(page)
        browser.call("Page.navigate", {"url": browser.url})
        browser.wait_for_event("Page.loadEventFired")
    else:
        browser.open(page, width, height)
    if address:
        browser.evaluate("location.hash = %s" % json.dumps(address))
    return wait_ready(browser)


def check_quiet(browser, what):
    """No request but the page itself, and no policy violation."""
    requests = [url for url in browser.requests() if url != browser.url and not url.startswith(browser.url + "#")]
    check(not requests, "%s: the page made requests: %s" % (what, requests[:5]))
    violations = browser.evaluate("window.__violations")
    check(not violations, "%s: security policy violations: %s" % (what, violations))


def fnv1a64(data):
    value = 14695981039346656037
    for byte in data:
        value = ((value ^ byte) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return "%016x" % value


# ---------------------------------------------------------------- trace

def trace_banks(table):
    """The core's table of banks, whose paths are relative to the table's folder."""
    folder = os.path.dirname(os.path.abspath(table))
    with open(table, encoding="utf-8") as f:
        paths = [line.strip() for line in f if line.strip()]
    return {path: os.path.normpath(os.path.join(folder, path)) for path in paths}


def same_drill(browser, web_trace, name, bank, seed, script="auto"):
    _, steps = read_trace(web_trace, bank, seed, script)
    start_seed(browser, seed)
    first = screen(browser)
    problems = differences(first, steps[0][1])
    verbs = [verb for verb, _ in steps[1:]]
    for (verb, core), page in zip(steps[1:], run_verbs(browser, verbs)):
        problems += ["after %s: %s" % (verb, p) for p in differences(page, core)]
    check(not problems, "%s, seed %d: the page is not the core's drill:\n  %s" % (name, seed, "\n  ".join(problems[:6])))
    return steps


def case_trace(web, web_trace, source, work):
    banks = trace_banks(os.path.join(work, "..", "bank-table.txt"))
    compared = 0
    with chromium.Browser() as browser:
        for name, bank in banks.items():
            page = write_page(web, bank, os.path.join(work, "page.html"))
            open_page(browser, page)
            seeds = range(1, 41) if name.endswith("examples/data.txt") else (0, 1, 7, 10, 1234567, 4294967295)
            for seed in seeds:
                same_drill(browser, web_trace, name, bank, seed)
                compared += 1
            check_quiet(browser, name)
    return "%d banks, %d drills: the page's drill is the core's" % (len(banks), compared)


# ---------------------------------------------------------------- a whole drill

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


def dealt_numbers(browser):
    """Walks a drill from the question on screen with "NEXT" to its summary and
    gives the numbers it dealt."""
    shown = screen(browser)["text"]
    numbers = [int(re.match(r"問題番号(\d+)", shown).group(1))] if shown else []
    for _ in range(1000):
        shown = run_verbs(browser, ["next"])[0]
        if shown["box"] or shown["ended"]:
            return numbers, shown
        numbers.append(int(re.match(r"問題番号(\d+)", shown["text"]).group(1)))
    raise AssertionError("the drill never ends")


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
[...document.querySelectorAll('#seed, #start-hint, #fields-title, #start-fields, #history-line, #most-missed,'
  + ' #forget, #notes-title, #end-line, #again, #restart, #end-forget, #rows-legend, #open-title, #file-label, #drop-hint')]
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
    (("#field-list label", "#start-fields"), (107, ""), "n", (107, "field", "n,n")),
    (("#next",), (108, ""), "Enter", (108, "all", "n,o0")),
    (("#end",), (109, "n"), "Enter", (109, "all", "")),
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
        hands = page_driver.Input(browser, touch=size != "desktop")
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
        hands = page_driver.Input(browser, touch=size != "desktop")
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
    return "%s: whole drills by %s and by keys are the core's" % (size, "clicks" if size == "desktop" else "taps")


# ---------------------------------------------------------------- the learner's history

NO_STORAGE = """
Object.defineProperty(window, 'localStorage', {get() { throw new DOMException('denied', 'SecurityError'); }});
"""


# Whether the page keeps the browser from opening a file dragged over it
# and dropped: the default of each event prevented.
DRAG_FILE_OVER = r"""
(() => {
  const data = new DataTransfer();
  data.items.add(new File(['#1,1,1'], 'other.txt'));
  return ['dragover', 'drop'].map(type => {
    const event = new DragEvent(type, {dataTransfer: data, bubbles: true, cancelable: true});
    document.dispatchEvent(event);
    return event.defaultPrevented;
  });
})()
"""


def reload_with(browser, page, method, params):
    """Opens the page at the phone's size, then loads it again after one
    DevTools call that changes how it runs."""
    width, height = page_driver.SIZES["phone"]
    browser.open(page, width, height)
    browser.call(method, params)
    browser.call("Page.reload")
    browser.wait_for_event("Page.loadEventFired")


def case_learner(web, web_trace, source, work):
    bank = os.path.join(source, "examples", "data.txt")
    with open(bank, "rb") as f:
        key = "morivane:" + fnv1a64(f.read())
    page = write_page(web, bank, os.path.join(work, "drill.html"))
    with chromium.Browser() as browser:
        open_page(browser, page)
        check(screen(browser)["notice"] is None, "a notice about storage while storage works")
        steps = same_drill(browser, web_trace, "sample", bank, 2024)
        missed = steps[-1][1]["missed"]
        kept = json.loads(browser.evaluate("localStorage.getItem(%s)" % json.dumps(key)) or "null")
        check(kept and sorted(int(n) for n in kept["misses"]) == sorted(missed),
              "the history under %s holds %r, missed %r" % (key, kept, missed))
        # The history survives a reload; the most missed deals them.
        browser.call("Page.reload")
        browser.wait_for_event("Page.loadEventFired")
        wait_ready(browser)
        check(not browser.evaluate("document.getElementById('most-missed').disabled"), "no most missed after a reload")
        check(str(len(missed)) in browser.evaluate("document.getElementById('history-line').textContent"),
              "the history line does not count %d misses" % len(missed))
        browser.evaluate("document.getElementById('most-missed').click()")
        dealt, _ = dealt_numbers(browser)
        check(sorted(dealt) == sorted(missed[:20]) or (len(missed) > 20 and len(dealt) == 20),
              "the most missed dealt %s, missed %s" % (dealt, missed))
        # A file dragged onto the page leaves the page and its drill where they are.
        before = screen(browser)
        kept_back = browser.evaluate(DRAG_FILE_OVER.strip())
        check(kept_back == [True, True], "a file dragged over and dropped would replace the page: %r" % kept_back)
        check(screen(browser) == before, "a file dropped onto the page changed its screen")
        # Fields: only the questions of the chosen tag.
        browser.evaluate("document.getElementById('restart').click()")
        tags = browser.evaluate("[...document.querySelectorAll('#field-list input')].map(b => b.value)")
        check(len(tags) > 1, "the sample's fields are not offered: %r" % tags)
        bank_json, _ = read_trace(web_trace, bank, 1, "n")
        field = tags[0]
        wanted = sorted(q["number"] for q in bank_json["questions"] if field in q["tags"] and q["shown"])
        browser.evaluate("document.querySelector('#field-list input').click(); document.getElementById('start-fields').click()")
        dealt, _ = dealt_numbers(browser)
        check(sorted(dealt) == wanted, "the field %s dealt %s, its questions are %s" % (field, dealt, wanted))
        # Forget: nothing kept, also after a reload.
        browser.evaluate("document.getElementById('end-forget').click()")
        check(browser.evaluate("localStorage.getItem(%s)" % json.dumps(key)) is None, "forget kept the history")
        browser.call("Page.reload")
        browser.wait_for_event("Page.loadEventFired")
        wait_ready(browser)
        check(browser.evaluate("document.getElementById('most-missed').disabled"), "most missed after forget")
        check_quiet(browser, "learner")

    # Where a preview runs no script (Mail's or Files' on an iPhone), the page
    # says why nothing is asked, in both languages.
    with chromium.Browser() as browser:
        reload_with(browser, page, "Emulation.setScriptExecutionDisabled", {"value": True})
        shown = browser.evaluate("(() => { const p = document.getElementById('needs-script');"
                                 " return p && p.getBoundingClientRect().height > 0 ? p.innerText : ''; })()")
        check("iPhone" in shown and "Safari" in shown and "ブラウザ" in shown,
              "without scripts the page does not say why it asks nothing: %r" % shown)

    # Storage switched off: a notice, and the drill as ever.
    with chromium.Browser() as browser:
        reload_with(browser, page, "Page.addScriptToEvaluateOnNewDocument", {"source": NO_STORAGE})
        check(wait_ready(browser) == "drill", "with storage off the page does not start")
        check(browser.evaluate("(() => { try { localStorage; return 'on'; } catch (e) { return 'off'; } })()") == "off",
              "storage is not off in this test")
        check(screen(browser)["notice"], "no notice that history is off")
        same_drill(browser, web_trace, "sample without storage", bank, 2024)
        check_quiet(browser, "storage off")
    return "learner: fields, history, most missed, forget and storage off"


# ---------------------------------------------------------------- the page without a bank

DROP_FILE = r"""
((name, base64) => {
  const bytes = Uint8Array.from(atob(base64), c => c.charCodeAt(0));
  const data = new DataTransfer();
  data.items.add(new File([bytes], name));
  document.dispatchEvent(new DragEvent('drop', {dataTransfer: data, bubbles: true, cancelable: true}));
})
"""


def choose_file(browser, path):
    document = browser.call("DOM.getDocument")
    node = browser.call("DOM.querySelector", {"nodeId": document["root"]["nodeId"], "selector": "#file"})
    browser.call("DOM.setFileInputFiles", {"nodeId": node["nodeId"], "files": [os.path.abspath(path)]})


def wait_for(browser, condition, what, timeout=20):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if browser.evaluate(condition):
            return True
        time.sleep(0.05)
    check(False, "%s: not within %d s" % (what, timeout))
    return False


def wait_opened(browser, path, what):
    """Until the page tells that it has opened the file, which it does once
    the file's drill is on screen."""
    told = "document.getElementById('live').textContent.includes(%s)" % json.dumps(os.path.basename(path))
    return wait_for(browser, told, what)


def case_files(web, web_trace, source, work):
    page = write_page(web, None, os.path.join(work, "Morivane.html"), "--empty")
    bank = os.path.join(source, "examples", "data.txt")
    photo = os.path.join(source, "docs", "screenshot.png")
    text = os.path.join(work, "utf8.txt")
    with open(text, "w", encoding="utf-8") as f:
        f.write("#1,2,1\n日本語の問題\n正しい\n誤り\n")
    huge = os.path.join(work, "huge.txt")
    with open(huge, "wb") as f:
        f.truncate(500 << 20)  # sparse: the page must refuse it by its size
    with chromium.Browser() as browser:
        check(open_page(browser, page) == "open", "the empty page does not offer to open a bank")
        # A bank chosen in the picker drills as the bank's own page does.
        choose_file(browser, bank)
        if wait_for(browser, "document.documentElement.dataset.state === 'drill'", "the chosen bank"):
            same_drill(browser, web_trace, "chosen sample", bank, 5)
        # Files that are no bank: the core reads them as the exe reads them.
        for name, path in (("photo", photo), ("utf-8 text", text)):
            choose_file(browser, path)
            wait_opened(browser, path, name)
            same_drill(browser, web_trace, name, path, 3)
        # 500 MB: a clear message at once, and the bank before stays.
        started = time.monotonic()
        choose_file(browser, huge)
        wait_for(browser, "document.getElementById('open-message').textContent !== ''", "the message about 500 MB", 10)
        message = browser.evaluate("document.getElementById('open-message').textContent")
        check("huge.txt" in message and "64" in message, "the message about a 500 MB file: %r" % message)
        check(time.monotonic() - started < 10, "500 MB took %.1f s" % (time.monotonic() - started))
        # A bank dropped onto the page.
        with open(bank, "rb") as f:
            browser.evaluate("(%s)(%s, %s)" % (DROP_FILE.strip(), json.dumps("data.txt"),
                                               json.dumps(base64.b64encode(f.read()).decode())))
        wait_opened(browser, bank, "the dropped bank")
        same_drill(browser, web_trace, "dropped sample", bank, 11)
        check_quiet(browser, "files")
    return "files: chosen, dropped, a photo, UTF-8 text and 500 MB"


def main():
    case, web, web_trace, source, work = sys.argv[1:6]
    os.makedirs(work, exist_ok=True)
    if case == "trace":
        passed = case_trace(web, web_trace, source, work)
    elif case in page_driver.SIZES:
        passed = case_size(case, web, web_trace, source, work)
    elif case == "learner":
        passed = case_learner(web, web_trace, source, work)
    elif case == "files":
        passed = case_files(web, web_trace, source, work)
    else:
        raise SystemExit("unknown case " + case)
    report(passed)


if __name__ == "__main__":
    main()

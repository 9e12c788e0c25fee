#!/usr/bin/env python3
"""The learner's drill page in headless Chromium, measured for scripts/bench:
each figure a ratio taken in one run, and never a test.

usage: page_bench.py WEB SOURCE_DIR WORK_DIR

On the sample bank (examples/data.txt), the time from the navigation to
the first question against the load of a static page of the same size,
each the median of alternating runs; and on a 999-question bank of about 1 MiB (Shift-JIS texts, a picture on every
third question, a field and an explanation on every record):
  - the time from the navigation to the first question on screen (the page
    ready, then "NEXT" pressed at once), against the load of a static page
    of the same size, each the median of alternating runs; and the time
    from the navigation to a drill resumed at its 501st question, kept as
    the page keeps it, against the same;
  - every "OK" and "NEXT" of a whole drill, from the press to the new
    screen laid out, at the 95th percentile, against one frame (16 ms);
  - the page's size against the bank, the pictures and the sounds plus
    200 KB;
and on a bank of 999 questions with 250 tags each (a quarter of a million
fields, about 1 MB), the time from the navigation to its fields drawn and
the page's longest task, against one second.
Prints a Markdown table.
"""

import glob
import json
import os
import random
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "support"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
import chromium  # noqa: E402
from page_view import many_fields_bank  # noqa: E402

RUNS = 9
FRAME_MS = 16
FIELDS_MS = 1000
ALLOWANCE = 200 * 1024
PICTURES = ["16SINNSU", "CARNOT", "HEIRETSU", "MM1", "PIPELINE", "ORDER"]

# Notes, before anything of the page runs, when its drill is ready, and
# presses "NEXT" at that moment: the first question's time is then known.
# At the address RESUME the page resumes the drill kept, whose screen is
# timed once it is laid out, and nothing is pressed.
RESUME = "#resume"
FIRST_QUESTION = """
new MutationObserver((changes, observer) => {
  if (!document.documentElement || document.documentElement.dataset.state !== 'drill') return;
  observer.disconnect();
  window.__ready = performance.now();
  if (location.hash === '%s') {
    document.body.offsetHeight;
    window.__resumed = performance.now();
    return;
  }
  document.getElementById('next').click();
  document.body.offsetHeight;
  window.__firstQuestion = performance.now();
}).observe(document, {attributes: true, subtree: true, attributeFilter: ['data-state']});
""" % RESUME

# Half the drill of seed 1, kept by the page itself: each of the first
# RESUMED_AT questions answered with the first row and left by "NEXT".
RESUMED_AT = 500
ANSWER_HALF = """
(() => {
  for (let k = 0; k < %d; ++k) {
    document.querySelector('#rows input').checked = true;
    document.getElementById('ok').click();
    document.getElementById('next').click();
  }
})()
""" % RESUMED_AT


def fnv1a64(data):
    """The bank's hash, under which the page keeps its drill."""
    value = 14695981039346656037
    for byte in data:
        value = ((value ^ byte) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return "%016x" % value


# A whole drill by the page's buttons: each press timed to the new screen
# laid out.
WHOLE_DRILL = r"""
(() => {
  const $ = id => document.getElementById(id);
  const times = {ok: [], next: []};
  const press = (id, kind) => {
    const start = performance.now();
    $(id).click();
    document.body.offsetHeight;
    times[kind].push(performance.now() - start);
  };
  for (let k = 0; k < 5000 && $('box').hidden; ++k) {
    const first = document.querySelector('#rows input');
    if (first) first.checked = k % 2 === 0;
    press('ok', 'ok');
    press('next', 'next');
  }
  return times;
})()
"""


# Notes, before anything of the page runs, when the fields are drawn, and
# every long task of the page until then.
FIELDS_DRAWN = """
window.__longest = 0;
new PerformanceObserver(list => {
  for (const task of list.getEntries()) window.__longest = Math.max(window.__longest, task.duration);
}).observe({type: 'longtask', buffered: true});
new MutationObserver((changes, observer) => {
  const list = document.getElementById('field-list');
  if (!list || !list.firstChild) return;
  observer.disconnect();
  window.__fieldsDrawn = performance.now();
}).observe(document, {childList: true, subtree: true});
"""


def many_fields(web, work):
    """The navigation to the fields of a quarter of a million drawn, and the
    longest task until then, in milliseconds."""
    bank = os.path.join(work, "many-fields.txt")
    many_fields_bank(bank)
    page = os.path.join(work, "many-fields.html")
    subprocess.run([web, bank, "-o", page, "--force"], capture_output=True)
    with chromium.Browser() as browser:
        browser.open(os.path.join(work, "static.html"), 1280, 800)
        browser.call("Page.addScriptToEvaluateOnNewDocument", {"source": FIELDS_DRAWN})
        navigate(browser, page)
        deadline = time.monotonic() + 60
        while browser.evaluate("window.__fieldsDrawn === undefined"):
            if time.monotonic() > deadline:
                raise SystemExit("the page never drew the fields")
            time.sleep(0.01)
        # The long tasks are told a moment after they end.
        browser.evaluate("new Promise(done => setTimeout(done, 100))")
        return browser.evaluate("window.__fieldsDrawn"), browser.evaluate("window.__longest")


def sample_first_question(web, source, work):
    """The navigation to the sample's first question and to the load of a
    static page of the same size, each the median of alternating runs, in
    milliseconds."""
    page = os.path.join(work, "sample.html")
    subprocess.run([web, os.path.join(source, "examples", "data.txt"), "-o", page, "--force"],
                   check=True, capture_output=True)
    static = os.path.join(work, "sample-static.html")
    static_page(static, os.path.getsize(page))
    first, loads = [], []
    with chromium.Browser() as browser:
        browser.open(static, 1280, 800)
        browser.call("Page.addScriptToEvaluateOnNewDocument", {"source": FIRST_QUESTION})
        for run in range(RUNS):
            browser.evaluate("localStorage.clear()")
            navigate(browser, page)
            wait_first_question(browser)
            first.append(browser.evaluate("window.__firstQuestion"))
            navigate(browser, static)
            loads.append(browser.evaluate("performance.getEntriesByType('navigation')[0].loadEventEnd"))
    return statistics.median(first), statistics.median(loads)


def bank_bytes():
    def record(n, fill):
        head = ("$%d,4,2,%s" % (n, PICTURES[n % 6])) if n % 3 == 0 else "#%d,4,2" % n
        return (head + " 基礎理論\r\n次のうち、正しい記述を選べ。 %d " % n + "あ" * fill +
                "\r\n記述ア,記述イ\r\n記述ウ,記述エ\r\n解説：記述アと記述イが正しい。\r\n・「記述ウ」：よくある誤り。\r\n\r\n").encode("cp932")
    bare = sum(len(record(n, 0)) for n in range(1, 1000))
    fill = ((1 << 20) - bare) // 2 // 999
    return b"".join(record(n, fill) for n in range(1, 1000))


def static_page(path, size):
    """A page that shows one line of text, of the given size: the rest is a
    data block, as the drill page carries its bank."""
    alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"
    head = '<!DOCTYPE html>\n<html lang="ja"><head><meta charset="utf-8"><title>static</title></head>\n<body><p>問題番号001</p>\n<script type="application/json">"'
    tail = '"</script>\n</body></html>\n'
    filler = "".join(random.Random(1).choice(alphabet) for _ in range(size - len(head.encode()) - len(tail)))
    with open(path, "w", encoding="utf-8") as f:
        f.write(head + filler + tail)


def navigate(browser, path, address="#seed=1"):
    """A new document each time: the two pages take turns."""
    browser.url = "file://" + os.path.abspath(path)
    browser.call("Page.navigate", {"url": browser.url + address})
    browser.wait_for_event("Page.loadEventFired")


def wait_resumed(browser):
    deadline = time.monotonic() + 30
    while browser.evaluate("window.__resumed === undefined"):
        if time.monotonic() > deadline:
            raise SystemExit("the page never resumed its drill")
        time.sleep(0.01)


def wait_first_question(browser):
    deadline = time.monotonic() + 30
    while browser.evaluate("window.__firstQuestion === undefined"):
        if time.monotonic() > deadline:
            raise SystemExit("the page never showed its first question")
        time.sleep(0.01)


def main():
    web, source, work = sys.argv[1:4]
    os.makedirs(work, exist_ok=True)
    bank = os.path.join(work, "data.txt")
    with open(bank, "wb") as f:
        f.write(bank_bytes())
    page = os.path.join(work, "drill.html")
    subprocess.run([web, bank, "-o", page, "--force"], check=True, capture_output=True)
    static = os.path.join(work, "static.html")
    static_page(static, os.path.getsize(page))

    with open(bank, "rb") as f:
        key = json.dumps("morivane:drill:" + fnv1a64(f.read()))

    first, resumed, loads = [], [], []
    with chromium.Browser() as browser:
        browser.open(static, 1280, 800)
        browser.call("Page.addScriptToEvaluateOnNewDocument", {"source": FIRST_QUESTION})
        browser.evaluate("localStorage.clear()")
        navigate(browser, page)
        wait_first_question(browser)
        browser.evaluate(ANSWER_HALF)
        kept_drill = "localStorage.setItem(%s, %s)" % (key, json.dumps(browser.evaluate("localStorage.getItem(%s)" % key)))
        navigate(browser, static)
        for run in range(RUNS):
            # A new drill each time: the page would resume the one before.
            browser.evaluate("localStorage.clear()")
            navigate(browser, page)
            wait_first_question(browser)
            first.append(browser.evaluate("window.__firstQuestion"))
            navigate(browser, static)
            loads.append(browser.evaluate("performance.getEntriesByType('navigation')[0].loadEventEnd"))
            browser.evaluate(kept_drill)
            navigate(browser, page, RESUME)
            wait_resumed(browser)
            resumed.append(browser.evaluate("window.__resumed"))
            caption = browser.evaluate("document.getElementById('caption').textContent")
            if "%d/" % (RESUMED_AT + 1) not in caption:
                raise SystemExit("the page resumed at %r, not at question %d" % (caption, RESUMED_AT + 1))
            navigate(browser, static)
        browser.evaluate("localStorage.clear()")
        navigate(browser, page)
        wait_first_question(browser)
        times = browser.evaluate(WHOLE_DRILL)
    fields_ms, longest_ms = many_fields(web, work)
    sample_ms, sample_load_ms = sample_first_question(web, source, work)

    def p95(values):
        return sorted(values)[int(0.95 * (len(values) - 1))]

    ok95, next95 = p95(times["ok"]), p95(times["next"])
    first_ms, load_ms = statistics.median(first), statistics.median(loads)
    resumed_ms = statistics.median(resumed)
    sizes = {
        "bank": os.path.getsize(bank),
        "pictures": sum(os.path.getsize(p) for p in glob.glob(os.path.join(source, "res", "*.bmp"))),
        "sounds": sum(os.path.getsize(os.path.join(source, "examples", n)) for n in ("seikai.wav", "miss.wav")),
    }
    allowed = sum(sizes.values()) + ALLOWANCE
    size = os.path.getsize(page)

    def met(value, goal):
        return "met" if value <= goal else "NOT met"

    print("| What | Value | Goal | |")
    print("|---|---:|---|---|")
    def spread(values):
        return "runs %.1f to %.1f ms" % (min(values), max(values))

    print("| the sample: navigation to the first question (median of %d) | %.1f ms | | |" % (RUNS, sample_ms))
    print("| the sample: navigation to the load of a static page of the same size | %.1f ms | | |" % sample_load_ms)
    print("| the sample: first question / static page | %.2f× | at most 1.5× | %s |"
          % (sample_ms / sample_load_ms, met(sample_ms / sample_load_ms, 1.5)))
    print("| navigation to the first question (median of %d) | %.1f ms | %s | |" % (RUNS, first_ms, spread(first)))
    print("| navigation to the load of a static page of the same size | %.1f ms | %s | |" % (load_ms, spread(loads)))
    print("| first question / static page | %.2f× | at most 1.5× | %s |" % (first_ms / load_ms, met(first_ms / load_ms, 1.5)))
    print("| navigation to a drill resumed at question %d of 999 (median of %d) | %.1f ms | %s | |"
          % (RESUMED_AT + 1, RUNS, resumed_ms, spread(resumed)))
    print("| resumed screen / static page | %.2f× | at most 1.5× | %s |"
          % (resumed_ms / load_ms, met(resumed_ms / load_ms, 1.5)))
    print('| "OK", 95th percentile of %d presses | %.2f ms | within %d ms | %s |' % (len(times["ok"]), ok95, FRAME_MS, met(ok95, FRAME_MS)))
    print('| "NEXT", 95th percentile of %d presses | %.2f ms | within %d ms | %s |' % (len(times["next"]), next95, FRAME_MS, met(next95, FRAME_MS)))
    print("| the page's size | %d bytes | at most %d (bank %d + pictures %d + sounds %d + 200 KB) | %s |"
          % (size, allowed, sizes["bank"], sizes["pictures"], sizes["sounds"], met(size, allowed)))
    print("| 250 tags on each of 999 questions: navigation to the fields drawn | %.0f ms | within %d ms | %s |"
          % (fields_ms, FIELDS_MS, met(fields_ms, FIELDS_MS)))
    print("| the same: the page's longest task | %.0f ms | within %d ms | %s |"
          % (longest_ms, FIELDS_MS, met(longest_ms, FIELDS_MS)))


if __name__ == "__main__":
    main()

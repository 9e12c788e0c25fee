"""The drill page's learner: the fields, the history across a reload, the
most missed, forget, the page without scripts and with storage switched
off.
"""

import json
import os

import page_driver
from page_driver import chromium, open_page, read_trace, screen, wait_ready, write_page
from page_checks import check_quiet, dealt_numbers, same_drill
from checks import check


def fnv1a64(data):
    value = 14695981039346656037
    for byte in data:
        value = ((value ^ byte) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return "%016x" % value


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
        browser.evaluate("document.querySelector('#field-list input').click(); document.getElementById('next').click()")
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

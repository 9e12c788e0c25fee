"""The drill page's learner: the fields, the record of the learner's
answers across a reload with skips kept apart from misses, "forget this
bank's record" and its undo by taps on a phone and by keys on a desktop,
the page without scripts and with storage switched off.
"""

import json
import os

import page_driver
from page_driver import chromium, open_page, read_trace, screen, wait_ready, write_page
from page_checks import check_quiet, dealt_numbers, same_drill, wait_for
from checks import check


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


# A question of another bank, kept in the same record, which forgetting
# this bank's record leaves alone.
OTHER_BANKS_QUESTION = {"key": "00000000000000aa", "number": 1,
                        "attempts": [{"at": 1767441600000, "chose": [1], "result": "right"}]}
OTHER_BANKS_RECORD = {"morivane": "record", "version": 1, "bank": {"name": "other.txt", "questions": 1},
                      "learner": "", "saved": 1767441600000, "questions": [OTHER_BANKS_QUESTION]}

WEAK_COUNT = "+/\\((\\d+)\\)/.exec(document.getElementById('drill-weak').textContent)[1]"


def kept(browser):
    return json.loads(browser.evaluate("localStorage.getItem('morivane-record')") or "null")


def reload(browser):
    browser.call("Page.reload")
    browser.wait_for_event("Page.loadEventFired")
    wait_ready(browser)
    wait_for(browser, "!document.getElementById('drills').hidden", "the record's drills after a reload")


def shown_control(browser, id):
    return browser.evaluate("(e => !e.hidden && e.getClientRects().length > 0)(document.getElementById(%s))"
                            % json.dumps(id))


def to_start(browser, hands):
    """From the drill's end, its box closed first, to the start screen."""
    if shown_control(browser, "box"):
        hands.press("#box-ok")
    hands.press("#restart")


def activate(browser, hands, id, by_keys):
    """A tap or a click on the control, or Enter on it once it has the focus."""
    if by_keys:
        browser.evaluate("document.getElementById(%s).focus()" % json.dumps(id))
        hands.key("Enter")
    else:
        hands.press("#" + id)


def check_forget(browser, web_trace, bank, page, size):
    """A drill recorded, its skips apart from its misses; the bank's record
    forgotten and brought back with "undo", by the hands of the size; and
    forgotten for good once the page is left."""
    touch = size in page_driver.TOUCH_SIZES
    open_page(browser, page, size)
    browser.evaluate("localStorage.setItem('morivane-record', %s)" % json.dumps(json.dumps(OTHER_BANKS_RECORD)))
    reload(browser)
    hands = page_driver.Input(browser, touch=touch)
    steps = same_drill(browser, web_trace, "sample", bank, 2024)
    last = steps[-1][1]
    skipped = set(last["skipped"])
    wrong = set(last["missed"]) - skipped
    check(skipped and wrong, "%s: the drill should both skip and miss: %r" % (size, last))
    before = kept(browser)
    results = {q["number"]: {a["result"] for a in q["attempts"]} for q in before["questions"] if q["key"] != "00000000000000aa"}
    check(all(results.get(n) == {"skipped"} for n in skipped), "%s: the skipped are kept as %r" % (size, results))
    check(all(results.get(n) == {"wrong"} for n in wrong), "%s: the missed are kept as %r" % (size, results))
    to_start(browser, hands)
    weak = browser.evaluate(WEAK_COUNT)
    check(weak == len(wrong), "%s: %d weak, but %d answered wrong (and %d skipped)" % (size, weak, len(wrong), len(skipped)))
    check(not shown_control(browser, "undo-forget"), "%s: undo before anything is forgotten" % size)

    activate(browser, hands, "forget-record", by_keys=not touch)
    check(kept(browser)["questions"] == [OTHER_BANKS_QUESTION],
          "%s: forgetting this bank's record kept %r" % (size, kept(browser)["questions"]))
    check(browser.evaluate(WEAK_COUNT) == 0, "%s: weak questions after forget" % size)
    said = browser.evaluate("document.getElementById('record-message').textContent")
    check("記録を消しました" in said and str(len(results)) in said, "%s: forget says %r" % (size, said))
    check(shown_control(browser, "undo-forget"), "%s: no undo after forget" % size)
    check(browser.evaluate("document.activeElement.id") == "undo-forget", "%s: the focus is not on undo" % size)

    # Undo, by the key where the focus already is, or by a tap.
    if touch:
        hands.press("#undo-forget")
    else:
        hands.key("Enter")
    check(kept(browser)["questions"] == before["questions"], "%s: undo did not bring the record back" % size)
    check(browser.evaluate(WEAK_COUNT) == len(wrong), "%s: undo did not bring the weak back" % size)
    check(not shown_control(browser, "undo-forget"), "%s: undo offered again once done" % size)

    # Forgotten, then the page left: nothing to undo, and the record stays forgotten.
    activate(browser, hands, "forget-record", by_keys=not touch)
    reload(browser)
    to_start(browser, hands)
    check(not shown_control(browser, "undo-forget"), "%s: undo offered after the page was left" % size)
    check(kept(browser)["questions"] == [OTHER_BANKS_QUESTION], "%s: the record forgotten came back" % size)
    check(browser.evaluate(WEAK_COUNT) == 0, "%s: weak questions after forget and a reload" % size)
    check_quiet(browser, size)


def case_learner(web, web_trace, source, work):
    bank = os.path.join(source, "examples", "data.txt")
    page = write_page(web, bank, os.path.join(work, "drill.html"))
    for size in ("phone", "desktop"):
        with chromium.Browser() as browser:
            check_forget(browser, web_trace, bank, page, size)
    with chromium.Browser() as browser:
        open_page(browser, page)
        check(screen(browser)["notice"] is None, "a notice about storage while storage works")
        # A file dragged onto the page leaves the page and its drill where they are.
        before = screen(browser)
        kept_back = browser.evaluate(DRAG_FILE_OVER.strip())
        check(kept_back == [True, True], "a file dragged over and dropped would replace the page: %r" % kept_back)
        check(screen(browser) == before, "a file dropped onto the page changed its screen")
        # Fields: only the questions of the chosen tag.
        tags = browser.evaluate("[...document.querySelectorAll('#field-list input')].map(b => b.value)")
        check(len(tags) > 1, "the sample's fields are not offered: %r" % tags)
        bank_json, _ = read_trace(web_trace, bank, 1, "n")
        field = tags[0]
        wanted = sorted(q["number"] for q in bank_json["questions"] if field in q["tags"] and q["shown"])
        browser.evaluate("document.querySelector('#field-list input').click(); document.getElementById('next').click()")
        dealt, _ = dealt_numbers(browser)
        check(sorted(dealt) == wanted, "the field %s dealt %s, its questions are %s" % (field, dealt, wanted))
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
        check(screen(browser)["notice"], "no notice that the record is not kept")
        same_drill(browser, web_trace, "sample without storage", bank, 2024)
        check_quiet(browser, "storage off")
    return "learner: fields, the record with skips apart, forget and undo by taps and keys, and storage off"

"""The drill that survives: a drill in progress comes back at the same
screen, with the same rows ticked and the same marks, after a reload, Back
and Forward, another fragment and a browser closed and started again; only
a new seed in the address or "start again" begins a new one; two banks
never mix; and what the page finds kept is checked before it is believed.
"""

import json
import os
import shutil

import page_driver
from page_driver import chromium, differences, open_page, read_trace, screen, start_seed, wait_ready, write_page
from page_checks import check_quiet, wait_for
from checks import check

# What a learner sees of a screen: everything the page reads, but the live
# region and the sounds, which tell of the press that led there.
SEEN = ("caption", "seed", "text", "rows", "picture", "box", "ended", "notes", "tags", "startPanel", "endPanel")


def seen(browser):
    shown = screen(browser)
    return {name: shown[name] for name in SEEN}


# The learner's steps, as web-trace spells them, and the rows ticked after
# the last without "OK" yet: a question answered, then one half answered.
STEPS = "n,o1,n,o6,n"
TICKED_AFTER = [1]


def give_steps(hands, keys, browser):
    for step in STEPS.split(","):
        if step == "n":
            hands.key("n") if keys else hands.press("#next")
        else:
            mask = int(step[1:])
            for row in range(len(screen(browser)["rows"])):
                if mask >> row & 1:
                    hands.key("1234567890"[row]) if keys else hands.press("#row-%d" % row)
            hands.key("Enter") if keys else hands.press("#ok")
    for row in TICKED_AFTER:
        hands.key("1234567890"[row]) if keys else hands.press("#row-%d" % row)


def reload(browser):
    browser.call("Page.reload")
    browser.wait_for_event("Page.loadEventFired")
    return wait_ready(browser)


def shows(element, text):
    """A condition that holds once the element shows the text; while the
    browser goes from one page to another there may be no element yet."""
    return "(document.getElementById(%s) || {}).textContent === %s" % (json.dumps(element), json.dumps(text))


def history_step(browser, offset):
    """Back (-1) or Forward (+1), as the browser's buttons go."""
    entries = browser.call("Page.getNavigationHistory")
    target = entries["entries"][entries["currentIndex"] + offset]
    browser.call("Page.navigateToHistoryEntry", {"entryId": target["id"]})


def same_screen(browser, before, what):
    after = seen(browser)
    problems = ["%s: %r, was %r" % (name, after[name], before[name]) for name in SEEN if after[name] != before[name]]
    check(not problems, "%s: not the screen left: %s" % (what, problems[:4]))


def check_way_back(browser, page, other, web_trace, bank, size, keys):
    hands = page_driver.Input(browser, touch=not keys and size != "desktop")
    how = "%s by %s" % (size, "keys" if keys else ("taps" if size != "desktop" else "clicks"))
    seed = 31 if keys else 32
    start_seed(browser, seed)
    give_steps(hands, keys, browser)
    left = seen(browser)
    _, trace = read_trace(web_trace, bank, seed, STEPS)
    core = trace[-1][1]
    check(not differences(screen(browser), core), "%s: the steps are not the core's: %s" %
          (how, differences(screen(browser), core)[:3]))
    check([r["checked"] for r in left["rows"]] == [row in TICKED_AFTER for row in range(len(left["rows"]))],
          "%s: the rows ticked before the reload: %r" % (how, left["rows"]))
    reload(browser)
    same_screen(browser, left, how + ", reloaded")
    check(not differences(screen(browser), core), "%s, reloaded: not the core's screen: %s" %
          (how, differences(screen(browser), core)[:3]))
    # Another fragment, and Back to the address before it: the same drill.
    browser.evaluate("location.hash = '#notes'")
    same_screen(browser, left, how + ", another fragment")
    browser.evaluate("new Promise(done => { addEventListener('hashchange', done, {once: true}); history.back(); })")
    same_screen(browser, left, how + ", Back to the seed")
    # Another page, then Back and Forward.
    browser.url = "file://" + os.path.abspath(other)
    browser.call("Page.navigate", {"url": browser.url})
    browser.wait_for_event("Page.loadEventFired")
    wait_ready(browser)
    other_screen = seen(browser)
    history_step(browser, -1)
    wait_for(browser, shows("caption", left["caption"]),
             how + ": Back to the drill")
    wait_ready(browser)
    same_screen(browser, left, how + ", Back")
    history_step(browser, +1)
    wait_for(browser, shows("seed", other_screen["seed"]),
             how + ": Forward to the other bank")
    wait_ready(browser)
    same_screen(browser, other_screen, how + ", Forward to the other bank, whose drill is its own")
    history_step(browser, -1)
    wait_for(browser, shows("caption", left["caption"]),
             how + ": Back again")
    wait_ready(browser)
    same_screen(browser, left, how + ", Back again")
    return left, seed


def check_new_drills(browser, web_trace, bank, seed):
    """A new seed in the address begins anew, and "start again" does too;
    either stays begun after a reload."""
    _, start = read_trace(web_trace, bank, seed + 100, "n")
    browser.evaluate("new Promise(done => { addEventListener('hashchange', done, {once: true});"
                     " location.hash = '#seed=%d'; })" % (seed + 100))
    check(not differences(screen(browser), start[0][1]), "a new seed did not begin anew: %s" %
          differences(screen(browser), start[0][1])[:3])
    reload(browser)
    check(not differences(screen(browser), start[0][1]), "the new drill did not stay after a reload")
    browser.evaluate("document.getElementById('next').click(); document.getElementById('end').click()")
    check(screen(browser)["endPanel"], "End shows no end panel")
    reload(browser)
    check(screen(browser)["endPanel"] and screen(browser)["ended"], "an ended drill is not ended after a reload")
    browser.evaluate("document.getElementById('restart').click()")
    fresh = seen(browser)
    check(fresh["startPanel"] and not differences(screen(browser), start[0][1]),
          '"start again" did not begin anew: %r' % fresh)
    reload(browser)
    same_screen(browser, fresh, '"start again", reloaded')


def check_box_kept(browser, web_trace, bank):
    """The summary's box comes back open until the learner closes it."""
    _, trace = read_trace(web_trace, bank, 41, "n")
    steps = trace[0][1]["count"] + 1
    _, trace = read_trace(web_trace, bank, 41, ",".join(["n"] * steps))
    start_seed(browser, 41)
    browser.evaluate("for (let k = 0; k < %d; ++k) document.getElementById('next').click()" % steps)
    check(screen(browser)["box"], "no summary box at the end")
    reload(browser)
    check(screen(browser)["box"] == trace[-1][1]["box"], "the summary box is not back after a reload: %r" %
          screen(browser)["box"])
    browser.evaluate("document.getElementById('box-ok').click()")
    reload(browser)
    shown = screen(browser)
    check(shown["box"] is None and shown["endPanel"], "the box closed came back: %r" % shown["box"])


# Kept drills that the page did not write as they are, each of which must
# begin the drill anew, as if nothing were kept.
DAMAGED = [
    "not json",
    "null",
    "[]",
    json.dumps({"seed": "31", "numbers": None, "verbs": [-1], "ticked": 0, "boxClosed": False}),
    json.dumps({"seed": 31, "numbers": None, "verbs": ["-1"], "ticked": 0, "boxClosed": False}),
    json.dumps({"seed": 31, "numbers": None, "verbs": [-1], "ticked": "1", "boxClosed": False}),
    json.dumps({"seed": 31, "numbers": [0], "verbs": [-1], "ticked": 0, "boxClosed": False}),
    json.dumps({"seed": 31, "numbers": None, "verbs": [-1, 1.5], "ticked": 0, "boxClosed": False}),
    json.dumps({"seed": 31, "numbers": None, "verbs": [-4], "ticked": 0, "boxClosed": False}),
    json.dumps({"seed": 31, "numbers": None, "verbs": [-1], "ticked": 0, "boxClosed": "no"}),
]


def check_damaged(browser, web_trace, bank):
    key = browser.evaluate("Object.keys(localStorage).find(k => k.startsWith('morivane:drill:'))")
    check(key, "no drill kept under morivane:drill:")
    if not key:
        return
    _, start = read_trace(web_trace, bank, 31, "n")
    browser.evaluate("new Promise(done => { addEventListener('hashchange', done, {once: true}); location.hash = '#seed=31'; })")
    for kept in DAMAGED:
        browser.evaluate("localStorage.setItem(%s, %s)" % (json.dumps(key), json.dumps(kept)))
        reload(browser)
        shown = screen(browser)
        check(not differences(shown, start[0][1]), "kept %s: not a new drill: %s" % (kept, differences(shown, start[0][1])[:2]))
        check(shown["notice"] is None, "kept %s: a notice %r" % (kept, shown["notice"]))


def case_resume(web, web_trace, source, work):
    bank = os.path.join(source, "examples", "data.txt")
    other_bank = os.path.join(source, "tests", "web", "banks", "notes.txt")
    page = write_page(web, bank, os.path.join(work, "drill.html"))
    other = write_page(web, other_bank, os.path.join(work, "other.html"))
    for size, keys in (("phone", False), ("desktop", True)):
        with chromium.Browser() as browser:
            open_page(browser, page, size)
            _, seed = check_way_back(browser, page, other, web_trace, bank, size, keys)
            check_new_drills(browser, web_trace, bank, seed)
            check_box_kept(browser, web_trace, bank)
            check_damaged(browser, web_trace, bank)
            check_quiet(browser, "resume at " + size, (page, other))
    # A browser closed and started again, with its profile.
    profile = os.path.join(work, "profile")
    shutil.rmtree(profile, ignore_errors=True)
    os.makedirs(profile)
    with chromium.Browser(profile) as browser:
        open_page(browser, page, "phone")
        start_seed(browser, 51)
        browser.evaluate("['next', 'ok', 'next'].forEach(id => document.getElementById(id).click());"
                         " document.getElementById('row-0').click()")
        left = seen(browser)
    with chromium.Browser(profile) as browser:
        open_page(browser, page, "phone")
        same_screen(browser, left, "a browser closed and started again")
    shutil.rmtree(profile, ignore_errors=True)
    return "resume: a reload, another fragment, Back and Forward, a closed browser; new seeds and damaged drills"

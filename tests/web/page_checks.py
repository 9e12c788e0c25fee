"""What the cases of the drill page's test share: the page's drill held
against the native core's, a whole drill walked with "NEXT", a wait for
the page, and the page kept quiet.
"""

import os
import re
import time

from page_driver import differences, read_trace, run_verbs, screen, start_seed
from checks import check  # tests/support, which page_driver puts on the path


def check_quiet(browser, what, pages=()):
    """No request but the page itself (and the other pages opened, by their
    paths), and no policy violation."""
    own = [browser.url] + ["file://" + os.path.abspath(page) for page in pages]
    requests = [url for url in browser.requests() if url.split("#")[0] not in own]
    check(not requests, "%s: the page made requests: %s" % (what, requests[:5]))
    violations = browser.evaluate("window.__violations")
    check(not violations, "%s: security policy violations: %s" % (what, violations))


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


def wait_for(browser, condition, what, timeout=20):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if browser.evaluate(condition):
            return True
        time.sleep(0.05)
    check(False, "%s: not within %d s" % (what, timeout))
    return False

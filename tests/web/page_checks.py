"""What the cases of the drill page's test share: the page's drill held
against the native core's, a whole drill walked with "NEXT", a wait for
the page, the page kept quiet, every control of a screen in sight, and
axe-core's rules.
"""

import os
import re
import subprocess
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


# Whether every control of the screen is within the window without the
# page scrolling: the page itself cannot scroll, a control outside the
# areas that scroll inside the page is in sight as it is, one inside such
# an area is in sight once that area is scrolled to it, and a tap at its
# middle lands on it. While a box is open, only its controls count.
FITS = r"""
(() => {
  const page = document.scrollingElement;
  const problems = [];
  if (page.scrollHeight > innerHeight || page.scrollWidth > innerWidth)
    problems.push('the page is ' + page.scrollWidth + 'x' + page.scrollHeight);
  const box = document.getElementById('box');
  const within = box.hidden ? document.body : box;
  const areas = '#question, #after, #field-list, #end-lists, .content, .panel';
  const kept = [...document.querySelectorAll(areas)].map(area => [area, area.scrollTop]);
  for (const control of within.querySelectorAll('button, input, label, [tabindex="0"]')) {
    if (!control.getClientRects().length || control.closest('.hidden-text')) continue;
    const name = control.id || control.textContent.trim().slice(0, 16);
    if (control.parentElement.closest(areas)) control.scrollIntoView({block: 'nearest', inline: 'nearest'});
    const r = control.getBoundingClientRect();
    if (r.left < 0 || r.top < 0 || r.right > innerWidth + 0.5 || r.bottom > innerHeight + 0.5) {
      problems.push(name + ' at ' + [r.left, r.top, r.right, r.bottom].map(Math.round));
      continue;
    }
    const hit = document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2);
    const label = control.closest('label');
    if (!hit || !(control.contains(hit) || hit.contains(control) || (label && label.contains(hit))))
      problems.push(name + ' is covered by ' + (hit ? hit.id || hit.tagName : 'nothing'));
  }
  if (page.scrollTop || page.scrollLeft) problems.push('the page scrolled to reach a control');
  for (const [area, top] of kept) area.scrollTop = top;
  return problems;
})()
"""


def check_fits(browser, what):
    problems = browser.evaluate(FITS)
    check(not problems, "%s: not every control is in sight: %s" % (what, problems[:5]))


def axe_source():
    """axe-core's script, from npm's global folder, where scripts/setup installs it."""
    root = subprocess.run(["npm", "root", "-g"], capture_output=True, text=True, check=True).stdout.strip()
    with open(os.path.join(root, "axe-core", "axe.min.js"), encoding="utf-8") as f:
        return f.read()


# Every rule of axe-core that is not experimental, best practice included.
RUN_AXE = r"""
axe.run(document, {resultTypes: ['violations']}).then(result => result.violations.map(v =>
  v.id + ' (' + v.impact + '): ' + v.nodes.slice(0, 3).map(n => n.target.join(' ')).join(', ')))
"""


def check_axe(browser, source, what):
    """axe-core's rules on the screen as it is, its script given to the page
    through DevTools, which the page's security policy leaves alone."""
    if not browser.evaluate("typeof axe !== 'undefined'"):
        browser.evaluate(source)
    violations = browser.evaluate(RUN_AXE)
    check(not violations, "%s: axe-core finds %s" % (what, violations))

"""The drill page in headless Chromium: the page written and opened, what
it shows, read from its DOM, and the learner's input, given as the
browser's own touch, mouse and key events or as clicks from the page's
script.

A trace is what web-trace prints for a bank, a seed and a script: each verb
("start SEED all", "next", "ok MASK", "end") and the screen after it, as the
native drill core gives it. The page is held against it field by field.
"""

import json
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import chromium  # noqa: E402,F401

SIZES = {"phone": (390, 844), "desktop": (1280, 800), "narrow": (320, 568), "laptop": (1366, 768)}
# The sizes of a phone, which a learner taps; at the others, a mouse clicks.
TOUCH_SIZES = ("phone", "narrow")

# What the page shows, as a learner and a screen reader meet it.
READ_SCREEN = r"""
(() => {
  const $ = id => document.getElementById(id);
  const shown = e => !e.hidden && !e.closest('[hidden]');
  const picture = $('picture');
  // What a screen reader names a control by: its label's text, less what
  // is hidden from it.
  const accessibleName = label => {
    const copy = label.cloneNode(true);
    copy.querySelectorAll('[aria-hidden="true"]').forEach(e => e.remove());
    return copy.textContent;
  };
  const listed = id => shown($(id)) ? [...$(id).children].map(li => li.textContent) : [];
  return {
    state: document.documentElement.dataset.state,
    caption: $('caption').textContent,
    title: document.title,
    seed: $('seed').textContent,
    text: $('question').textContent,
    questionShown: shown($('question')),
    refusal: shown($('refusal')) ? $('refusal').textContent : null,
    verdict: shown($('verdict')) ? $('verdict').textContent : null,
    rows: [...document.querySelectorAll('#rows li')].map(li => ({
      text: li.querySelector('.text').textContent,
      label: li.querySelector('label').textContent,
      mark: li.querySelector('.mark').textContent,
      name: accessibleName(li.querySelector('label')),
      checked: li.querySelector('input').checked,
    })),
    // The band as the drill holds it, also under the end panel.
    picture: !picture.hidden ? {name: picture.dataset.name, width: picture.width, height: picture.height} : null,
    box: shown($('box')) ? {caption: $('box-caption').textContent, text: $('box-text').textContent} : null,
    ended: $('next').disabled,
    // The explanation as the drill holds it, also under the end panel.
    notes: !$('after').hidden ? [...$('notes').children].map(p => p.textContent) : null,
    tags: !$('after').hidden ? $('tags').textContent : null,
    live: $('live').textContent,
    sound: $('drill').dataset.sound || '',
    sounds: Number($('drill').dataset.sounds || 0),
    notice: shown($('notice')) ? $('notice').textContent : null,
    startPanel: shown($('start-panel')),
    endPanel: shown($('end-panel')),
    endRefusal: shown($('end-refusal')) ? $('end-refusal').textContent : null,
    endLine: shown($('end-panel')) ? $('end-line').textContent : null,
    missedList: listed('missed-list'),
    skippedList: listed('skipped-list'),
    goOn: shown($('go-on')),
  };
})()
"""

# Runs verbs with the page's own buttons, each followed by a reading of the
# screen: many seeds in one call.
RUN_VERBS = r"""
((verbs) => {
  const read = () => (%s);
  const $ = id => document.getElementById(id);
  const screens = [];
  for (const verb of verbs) {
    if (verb.startsWith('ok ')) {
      const mask = Number(verb.slice(3));
      document.querySelectorAll('#rows input').forEach((box, row) => { box.checked = ((mask >>> row) & 1) === 1; });
      $('ok').click();
    } else if (verb === 'next') {
      $('next').click();
    } else if (verb === 'end') {
      $('end').click();
    } else if (verb === 'go') {
      $('go-on').click();
    }
    screens.push(read());
    if (!$('box').hidden) $('box-ok').click();
  }
  return screens;
})
""" % READ_SCREEN.strip()


def read_trace(web_trace, bank, seed, script="auto", numbers="all"):
    """The native core's trace: the bank JSON and a list of (verb, screen)."""
    result = subprocess.run([web_trace, bank, str(seed), script, numbers], capture_output=True, check=True)
    bank_json, steps = None, []
    for line in result.stdout.decode().splitlines():
        verb, _, screen = line.partition("\t")
        if verb == "bank":
            bank_json = json.loads(screen)
        else:
            steps.append((verb, json.loads(screen)))
    return bank_json, steps


def write_page(web, bank, page, *options, language="ja"):
    """The page that morivane-web writes of the bank (None: without one)."""
    result = subprocess.run([web, "--lang", language, *options] + ([bank] if bank else []) + ["-o", page, "--force"],
                            capture_output=True)
    if result.returncode not in (0, 1):
        raise SystemExit("morivane-web failed on %s:\n%s" % (bank, result.stderr.decode(errors="replace")))
    return page


def wait_ready(browser, timeout=20):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        state = browser.evaluate("document.documentElement && document.documentElement.dataset.state")
        # A drill reads the learner's record once its first screen is drawn.
        if state == "drill" and not browser.evaluate("document.documentElement.dataset.record"):
            state = None
        if state not in (None, "loading"):
            return state
        time.sleep(0.02)
    raise TimeoutError("the page never got ready")


def open_page(browser, page, size="desktop", address=""):
    """Opens the page, in the browser's one tab, as a new document."""
    width, height = SIZES[size]
    if browser.session:
        browser.url = "file://" + os.path.abspath(page)
        browser.call("Page.navigate", {"url": browser.url})
        browser.wait_for_event("Page.loadEventFired")
    else:
        browser.open(page, width, height)
    if address:
        browser.evaluate("location.hash = %s" % json.dumps(address))
    return wait_ready(browser)


def screen(browser):
    return browser.evaluate(READ_SCREEN)


def start_seed(browser, seed):
    """A new drill of every question, as the address fixes its seed."""
    browser.evaluate("location.hash = '#seed=%d'" % seed)
    deadline = time.monotonic() + 10
    while screen(browser)["seed"].split()[-1] != str(seed) or screen(browser)["state"] != "drill":
        if time.monotonic() > deadline:
            raise TimeoutError("the drill of seed %d never started" % seed)
        time.sleep(0.02)


def choose_file(browser, path):
    """Gives the file to the picker of the page without a bank."""
    document = browser.call("DOM.getDocument")
    node = browser.call("DOM.querySelector", {"nodeId": document["root"]["nodeId"], "selector": "#file"})
    browser.call("DOM.setFileInputFiles", {"nodeId": node["nodeId"], "files": [os.path.abspath(path)]})


def run_verbs(browser, verbs):
    return browser.evaluate("(%s)(%s)" % (RUN_VERBS.strip(), json.dumps(verbs)))


def differences(page, core):
    """Where the page's screen differs from the core's, as messages."""
    problems = []

    def compare(what, got, expected):
        if got != expected:
            problems.append("%s: page %r, core %r" % (what, got, expected))

    compare("caption", page["caption"], core["caption"])
    compare("question area", page["text"], core["text"])
    compare("rows", [r["text"] for r in page["rows"]], [r["text"] for r in core["rows"]])
    compare("marks", [r["mark"] for r in page["rows"]], [r["mark"] for r in core["rows"]])
    picture = core["picture"] if core["picture"] and core["picture"]["width"] else None
    compare("picture", page["picture"] and page["picture"]["name"], picture and picture["name"])
    if picture and page["picture"]:
        compare("picture size", (page["picture"]["width"], page["picture"]["height"]),
                (min(picture["width"], 585), picture["height"]))
    compare("box", page["box"], core["box"])
    # A refused question is told in place of the question area, which
    # would hold the question before.
    if core["refusal"]:
        compare("question area shown over a refusal", page["questionShown"], False)
    compare("refusal told", page["refusal"] is not None or page["endRefusal"] is not None, bool(core["refusal"]))
    compare("ended", page["ended"], core["ended"])
    compare("seed", page["seed"].split()[-1], str(core["seed"]))
    if core["checked"] and core["number"] and core["notes"]:
        compare("explanation", page["notes"], core["notes"])
    elif core["checked"] and core["number"]:
        compare("explanation lines", len(page["notes"] or []), 1)  # the page's own "no explanation"
    return problems


class Input:
    """The learner's hands: taps on a phone, a mouse on a desktop, keys."""

    def __init__(self, browser, touch):
        self.browser = browser
        self.touch = touch
        if touch:
            browser.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})

    def centre(self, selector):
        box = self.browser.evaluate(
            "(() => { const e = document.querySelector(%s); e.scrollIntoView({block: 'center'});"
            " const r = e.getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2, r.width, r.height]; })()"
            % json.dumps(selector))
        return box

    def press(self, selector, key=None):
        """A tap or a click at the middle of the element, then the key if one
        is given, as soon as the press has acted; gives the element's size."""
        x, y, width, height = self.centre(selector)
        if self.touch:
            point = [{"x": x, "y": y}]
            self.browser.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
            self.browser.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
            # The tap's click follows the touches, and a key sent with them
            # would come before it: the key waits for a call after them.
            self.browser.evaluate("0")
            self.browser.calls(self.key_events(key))
        else:
            # The key goes with the clicks, which the browser acts on in turn.
            self.browser.calls([("Input.dispatchMouseEvent",
                                 {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})
                                for kind in ("mousePressed", "mouseReleased")] + self.key_events(key))
        # A call flushes the events the press gave.
        self.browser.evaluate("0")
        return width, height

    def key(self, key):
        self.browser.calls(self.key_events(key))
        self.browser.evaluate("0")

    @staticmethod
    def key_events(key):
        if not key:
            return []
        codes = {"Enter": 13, "ArrowRight": 39}
        params = {"key": key, "windowsVirtualKeyCode": codes[key] if key in codes else ord(key.upper())}
        # The character the key types, by which Enter presses a focused button.
        text = {"Enter": "\r"}.get(key, key if len(key) == 1 else "")
        if text:
            params["text"] = text
        return [("Input.dispatchKeyEvent", dict(params, type=kind)) for kind in ("keyDown", "keyUp")]

"""The drill page without a bank: a bank by the file picker and by drop;
a bank in UTF-8 read into Shift-JIS with a notice; files that are no bank
(an empty file, a photo, binary data, text without a question, 500 MB)
refused with what was found, the drill before left as it was; a core
without memory for a file; the last bank offered after a reload and
forgotten, and with storage switched off; and a page whose packed bank is
500 MB refused at once.
"""

import base64
import json
import os
import re
import time
import zlib

import page_driver
from page_driver import chromium, choose_file, open_page, screen, wait_ready, write_page
from page_checks import check_quiet, same_drill, wait_for
from checks import check

BANK_LIMIT = 64 << 20


DROP_FILE = r"""
((name, base64) => {
  const bytes = Uint8Array.from(atob(base64), c => c.charCodeAt(0));
  const data = new DataTransfer();
  data.items.add(new File([bytes], name));
  document.dispatchEvent(new DragEvent('drop', {dataTransfer: data, bubbles: true, cancelable: true}));
})
"""

NO_INDEXED_DB = """
Object.defineProperty(window, 'indexedDB', {get() { throw new DOMException('denied', 'SecurityError'); }});
"""

# What the open panel says, and the offer of the last bank.
READ_OPEN_PANEL = r"""
(() => {
  const $ = id => document.getElementById(id);
  return {message: $('open-message').textContent, note: $('open-note').textContent,
          offer: $('last-bank').hidden ? null : $('last-bank-line').textContent};
})()
"""


def wait_opened(browser, path, what):
    """Until the page tells that it has opened the file, which it does once
    the file's drill is on screen."""
    told = "document.getElementById('live').textContent.includes(%s)" % json.dumps(os.path.basename(path))
    return wait_for(browser, told, what)


def open_panel(browser):
    return browser.evaluate(READ_OPEN_PANEL)


def check_refusals(browser, work, photo):
    """Each file that is no bank: a message that names it and what it
    holds, and the drill on screen as it was."""
    def write(name, data):
        path = os.path.join(work, name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    refused = [
        (write("empty.txt", b""), ["empty.txt", "0"]),
        (photo, ["screenshot.png", "PNG"]),
        (write("data.bin", b"#1,2,1\r\nq" + bytes(40) + b"\r\n"), ["data.bin", "9", "0x00"]),
        (write("notes.txt", "メモ\n二行目\n三行目\n".encode("cp932")), ["notes.txt", "3", "#", "$"]),
    ]
    for path, parts in refused:
        before = screen(browser)
        choose_file(browser, path)
        wait_for(browser, "document.getElementById('open-message').textContent.includes(%s)" %
                 json.dumps(os.path.basename(path)), "the refusal of " + os.path.basename(path))
        message = open_panel(browser)["message"]
        check(all(part in message for part in parts), "the refusal of %s: %r, wanted %r" % (path, message, parts))
        check(screen(browser) == before, "%s changed the drill on screen" % os.path.basename(path))


def check_utf8(browser, web_trace, work):
    """A bank in UTF-8 is drilled as its Shift-JIS form is, with a notice."""
    text = "#1,2,1\n日本語の問題 café\n正しい\n誤り\n#2,1,1\n二問目 😀\nはい\nいいえ\n"
    utf8 = os.path.join(work, "utf8.txt")
    with open(utf8, "w", encoding="utf-8") as f:
        f.write(text)
    # As the importer writes it: é in its close form, the emoji as the mark.
    shift_jis = os.path.join(work, "shift-jis.txt")
    with open(shift_jis, "wb") as f:
        f.write(text.replace("é", "e").replace("😀", "〓").encode("cp932"))
    choose_file(browser, utf8)
    wait_opened(browser, utf8, "the UTF-8 bank")
    note = open_panel(browser)["note"]
    check("UTF-8" in note and "utf8.txt" in note and "Shift-JIS" in note and "1" in note,
          "no notice that utf8.txt was read from UTF-8: %r" % note)
    same_drill(browser, web_trace, "utf-8 bank", shift_jis, 3)


def check_no_memory(browser, bank):
    """A core without memory for a file: a message, never a copy to address 0."""
    before = screen(browser)
    browser.evaluate("Morivane.page.core.exports = Object.assign({}, Morivane.page.core.exports,"
                     " {morivane_input: () => 0})")
    choose_file(browser, bank)
    wait_for(browser, "document.getElementById('open-message').textContent !== ''", "the message of no memory")
    message = open_panel(browser)["message"]
    check("data.txt" in message and ("メモリ" in message or "memory" in message), "no memory: %r" % message)
    check(screen(browser) == before, "a file without memory changed the drill on screen")


def check_last_bank(page, web_trace, bank, size):
    """The bank opened last is offered after a reload, by its name, and
    opens at the drill left; forgotten, it is offered no more."""
    with chromium.Browser() as browser:
        check(open_page(browser, page, size) == "open", "the empty page does not offer to open a bank")
        wait_for(browser, "document.documentElement.dataset.lastBank === 'none'", "the page finding no bank kept")
        check(open_panel(browser)["offer"] is None, "a bank is offered in a fresh browser")
        choose_file(browser, bank)
        wait_opened(browser, bank, "the chosen bank")
        browser.evaluate("new Promise(done => { addEventListener('hashchange', done, {once: true});"
                         " location.hash = '#seed=61'; })")
        browser.evaluate("['next', 'ok', 'next'].forEach(id => document.getElementById(id).click())")
        left = screen(browser)
        browser.call("Page.reload")
        browser.wait_for_event("Page.loadEventFired")
        wait_ready(browser)
        wait_for(browser, "document.documentElement.dataset.lastBank === 'offered'", "the offer of the last bank")
        offer = open_panel(browser)["offer"]
        check(offer and "data.txt" in offer, "the offer does not name the bank: %r" % offer)
        hands = page_driver.Input(browser, touch=size != "desktop")
        hands.press("#open-last")
        wait_for(browser, "document.documentElement.dataset.state === 'drill'", "the last bank opened")
        shown = screen(browser)
        for name in ("caption", "text", "rows", "seed"):
            check(shown[name] == left[name], "the last bank reopened at another %s: %r, was %r" %
                  (name, shown[name], left[name]))
        hands.press("#forget-last")
        wait_for(browser, "document.getElementById('last-bank').hidden", "the offer gone once forgotten")
        browser.call("Page.reload")
        browser.wait_for_event("Page.loadEventFired")
        wait_ready(browser)
        wait_for(browser, "document.documentElement.dataset.lastBank === 'none'", "the page finding no bank kept")
        check(open_panel(browser)["offer"] is None and screen(browser)["notice"] is None,
              "a forgotten bank is offered again: %r" % open_panel(browser))
        check_quiet(browser, "last bank")

    # Storage switched off: the bank opens and drills, and a notice tells
    # that it is not kept.
    with chromium.Browser() as browser:
        width, height = page_driver.SIZES[size]
        browser.open(page, width, height)
        browser.call("Page.addScriptToEvaluateOnNewDocument", {"source": NO_INDEXED_DB})
        browser.call("Page.reload")
        browser.wait_for_event("Page.loadEventFired")
        check(wait_ready(browser) == "open", "with storage off the empty page does not start")
        wait_for(browser, "document.documentElement.dataset.lastBank === 'off'", "the page finding storage off")
        choose_file(browser, bank)
        wait_opened(browser, bank, "the bank with storage off")
        wait_for(browser, "!document.getElementById('notice').hidden", "the notice that the bank is not kept")
        notice = screen(browser)["notice"] or ""
        check("次に開いたとき" in notice, "the notice with storage off: %r" % notice)
        same_drill(browser, web_trace, "the bank with storage off", bank, 8)


def packed_page(web, work):
    """A page whose packed bank unpacks to 500 MB: a few hundred kilobytes
    in the page, as no page of the tool's carries it."""
    page = write_page(web, None, os.path.join(work, "huge-bank.html"), "--empty")
    packer = zlib.compressobj(1, zlib.DEFLATED, -15)
    block = b" " * (1 << 20)
    packed = b"".join(packer.compress(block) for _ in range(500)) + packer.flush()
    with open(page, "rb") as f:
        html = f.read()
    html = re.sub(rb'"bank":null', b'"bank":"' + base64.b64encode(packed) + b'"', html, count=1)
    with open(page, "wb") as f:
        f.write(html)
    return page


def check_packed(web, work):
    page = packed_page(web, work)
    with chromium.Browser() as browser:
        started = time.monotonic()
        state = open_page(browser, page)
        took = time.monotonic() - started
        notice = screen(browser)["notice"] or ""
        check(state == "error" and "64" in notice, "a packed bank of 500 MB: state %r, notice %r" % (state, notice))
        check(took < 5, "a packed bank of 500 MB took %.1f s to refuse" % took)
        return took


def case_files(web, web_trace, source, work):
    page = write_page(web, None, os.path.join(work, "Morivane.html"), "--empty")
    bank = os.path.join(source, "examples", "data.txt")
    photo = os.path.join(source, "docs", "screenshot.png")
    huge = os.path.join(work, "huge.txt")
    with open(huge, "wb") as f:
        f.truncate(500 << 20)  # sparse: the page must refuse it by its size
    with chromium.Browser() as browser:
        check(open_page(browser, page) == "open", "the empty page does not offer to open a bank")
        # A bank chosen in the picker drills as the bank's own page does.
        choose_file(browser, bank)
        if wait_for(browser, "document.documentElement.dataset.state === 'drill'", "the chosen bank"):
            same_drill(browser, web_trace, "chosen sample", bank, 5)
        check_refusals(browser, work, photo)
        check_utf8(browser, web_trace, work)
        # 500 MB: a clear message at once, and the bank before stays.
        started = time.monotonic()
        choose_file(browser, huge)
        wait_for(browser, "document.getElementById('open-message').textContent !== ''", "the message about 500 MB", 10)
        message = open_panel(browser)["message"]
        check("huge.txt" in message and "64" in message, "the message about a 500 MB file: %r" % message)
        check(time.monotonic() - started < 10, "500 MB took %.1f s" % (time.monotonic() - started))
        # A bank dropped onto the page.
        with open(bank, "rb") as f:
            browser.evaluate("(%s)(%s, %s)" % (DROP_FILE.strip(), json.dumps("data.txt"),
                                               json.dumps(base64.b64encode(f.read()).decode())))
        wait_opened(browser, bank, "the dropped bank")
        same_drill(browser, web_trace, "dropped sample", bank, 11)
        check_no_memory(browser, bank)
        check_quiet(browser, "files")
    for size in ("phone", "desktop"):
        check_last_bank(page, web_trace, bank, size)
    took = check_packed(web, work)
    return ("files: chosen, dropped, UTF-8 read with a notice, refusals with what was found, no memory, "
            "the last bank offered and forgotten, a packed 500 MB refused in %.1f s" % took)

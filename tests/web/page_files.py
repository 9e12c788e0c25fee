"""The drill page without a bank: a bank by the file picker and by drop,
and files that are no bank (a photo, 500 MB, UTF-8 text).
"""

import base64
import json
import os
import time

from page_driver import chromium, choose_file, open_page, write_page
from page_checks import check_quiet, same_drill, wait_for
from checks import check


DROP_FILE = r"""
((name, base64) => {
  const bytes = Uint8Array.from(atob(base64), c => c.charCodeAt(0));
  const data = new DataTransfer();
  data.items.add(new File([bytes], name));
  document.dispatchEvent(new DragEvent('drop', {dataTransfer: data, bubbles: true, cancelable: true}));
})
"""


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

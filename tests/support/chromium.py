"""Debian's Chromium, headless, driven over its DevTools pipe.

The browser gets a fresh profile and no network of its own (no background
requests, no updates, no sync); every request the page makes is recorded,
and so is every request that the page's security policy blocks.
"""

import base64
import json
import os
import select
import shutil
import subprocess
import tempfile
import time

TIMEOUT_SECONDS = 60

# Runs before anything of the page: security policy violations are events
# that only a listener present from the start sees.
RECORD_VIOLATIONS = """
window.__violations = [];
document.addEventListener('securitypolicyviolation',
    e => window.__violations.push(e.blockedURI + ' ' + e.violatedDirective));
"""


def chromium_binary():
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    raise SystemExit("chromium is not installed (scripts/setup installs it)")


class Browser:
    def __init__(self, profile=None):
        """A browser with a fresh profile, or with the profile folder given,
        which outlives it: the next browser of that profile finds what this
        one stored, as a browser closed and started again does."""
        self.keeps_profile = profile is not None
        self.profile = profile or tempfile.mkdtemp(prefix="morivane-chromium-")
        to_browser_read, self._to_browser = os.pipe()
        self._from_browser, from_browser_write = os.pipe()
        arguments = [chromium_binary(), "--headless"]
        if os.geteuid() == 0:
            # Chromium's sandbox refuses to run as root.
            arguments.append("--no-sandbox")
        arguments += [
            "--disable-gpu", "--disable-background-networking",
            "--disable-component-update", "--no-first-run", "--disable-sync",
            "--disable-extensions", "--hide-scrollbars", "--mute-audio",
            "--force-device-scale-factor=1",
            "--user-data-dir=" + self.profile,
            "--remote-debugging-pipe", "about:blank"]

        def give_pipes():
            # The DevTools pipe is file descriptors 3 (in) and 4 (out). The
            # pipe ends are moved out of the way first: one of them may
            # already be 3 or 4, and dup2 onto itself would keep it closing
            # on exec.
            read_end, write_end = os.dup(to_browser_read), os.dup(from_browser_write)
            os.dup2(read_end, 3)
            os.dup2(write_end, 4)

        self.process = subprocess.Popen(
            arguments, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL, preexec_fn=give_pipes, close_fds=False)
        os.close(to_browser_read)
        os.close(from_browser_write)
        self._buffer = b""
        self._next_id = 0
        self.events = []
        self.session = None

    def close(self):
        try:
            self.call("Browser.close", session=False)
        except Exception:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self._to_browser)
        os.close(self._from_browser)
        if not self.keeps_profile:
            shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def _read_message(self, deadline):
        while b"\0" not in self._buffer:
            # A browser that says nothing more must not hold the read past
            # the deadline: a page stuck in a script never answers.
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self._from_browser], [], [], left)[0]:
                raise TimeoutError("no answer from chromium")
            chunk = os.read(self._from_browser, 1 << 20)
            if not chunk:
                raise RuntimeError("chromium closed its DevTools pipe")
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, params=None, session=True):
        return self.calls([(method, params)], session)[0]

    def calls(self, calls, session=True):
        """Sends the calls (method, params) at once, so that nothing comes
        between them but the browser's own work; gives their results in turn."""
        messages, methods = b"", {}
        for method, params in calls:
            self._next_id += 1
            message = {"id": self._next_id, "method": method, "params": params or {}}
            if session and self.session:
                message["sessionId"] = self.session
            messages += json.dumps(message).encode() + b"\0"
            methods[self._next_id] = method
        os.write(self._to_browser, messages)
        deadline = time.monotonic() + TIMEOUT_SECONDS
        results = {}
        while len(results) < len(methods):
            answer = self._read_message(deadline)
            if answer.get("id") in methods:
                if "error" in answer:
                    raise RuntimeError("%s: %s" % (methods[answer["id"]], answer["error"]))
                results[answer["id"]] = answer.get("result", {})
            else:
                self.events.append(answer)
        return [results[number] for number in sorted(results)]

    def wait_for_event(self, method):
        deadline = time.monotonic() + TIMEOUT_SECONDS
        for k, event in enumerate(self.events):
            if event.get("method") == method:
                return self.events.pop(k)
        while True:
            event = self._read_message(deadline)
            if event.get("method") == method:
                return event
            self.events.append(event)

    def open(self, path, width=1000, height=800):
        """Opens a local file in the browser's page, recording requests."""
        targets = self.call("Target.getTargets", session=False)["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self.session = self.call("Target.attachToTarget",
                                 {"targetId": page["targetId"], "flatten": True},
                                 session=False)["sessionId"]
        self.call("Page.enable")
        self.call("Network.enable")
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
        self.call("Page.addScriptToEvaluateOnNewDocument", {"source": RECORD_VIOLATIONS})
        self.url = "file://" + os.path.abspath(path)
        self.call("Page.navigate", {"url": self.url})
        self.wait_for_event("Page.loadEventFired")

    def allow_downloads(self, folder):
        """Saves what the pages download into the folder, under the names
        they suggest, and tells of each download as events."""
        os.makedirs(folder, exist_ok=True)
        self.call("Browser.setDownloadBehavior", {
            "behavior": "allow", "downloadPath": os.path.abspath(folder), "eventsEnabled": True}, session=False)

    def wait_for_download(self, folder):
        """Waits, to a deadline, for the next download to end in the folder
        given to allow_downloads; gives the path of the file, or None if the
        browser cancelled it."""
        begun = self.wait_for_event("Browser.downloadWillBegin")["params"]
        deadline = time.monotonic() + TIMEOUT_SECONDS

        def ours(event):
            return event.get("method") == "Browser.downloadProgress" and event["params"]["guid"] == begun["guid"]

        state = None
        while state not in ("completed", "canceled"):
            kept = [k for k, event in enumerate(self.events) if ours(event)]
            event = self.events.pop(kept[0]) if kept else self._read_message(deadline)
            if ours(event):
                state = event["params"]["state"]
            else:
                self.events.append(event)
        if state == "canceled":
            return None
        path = os.path.join(folder, begun["suggestedFilename"])
        # The browser tells of the end once the file has its name.
        while not os.path.exists(path):
            if time.monotonic() > deadline:
                raise TimeoutError("%s never appeared" % path)
            time.sleep(0.02)
        return path

    def requests(self):
        """The URLs of every request the page has made so far."""
        # A call flushes the events that arrived before its answer.
        self.call("Runtime.evaluate", {"expression": "0"})
        return [e["params"]["request"]["url"] for e in self.events
                if e.get("method") == "Network.requestWillBeSent"]

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", {
            "expression": expression, "returnByValue": True, "awaitPromise": True})
        if "exceptionDetails" in result:
            raise RuntimeError("script failed: %s" % json.dumps(result["exceptionDetails"]))
        return result["result"].get("value")

    def screenshot(self, clip=None):
        """PNG bytes of the page, or of a clip {x, y, width, height} of it."""
        params = {"format": "png", "captureBeyondViewport": True}
        if clip:
            params["clip"] = dict(clip, scale=1)
        return base64.b64decode(self.call("Page.captureScreenshot", params)["data"])

    def print_to_pdf(self):
        return base64.b64decode(self.call("Page.printToPDF", {
            "preferCSSPageSize": True, "printBackground": True})["data"])

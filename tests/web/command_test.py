#!/usr/bin/env python3
"""morivane-web as a teacher runs it: its options, where the page goes, what
it never overwrites, what it says about a bank with faults, and what the
page carries: the bank's very bytes, the sounds beside the bank or else the
sample's, every picture file, all within the size it may take.

usage: command_test.py WEB CHECK SOURCE_DIR WORK_DIR
"""

import base64
import glob
import json
import os
import re
import shutil
import subprocess
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from checks import check, report  # noqa: E402

SIZE_ALLOWANCE = 200 * 1024  # the page's code, over its bank, pictures and sounds
BANK_LIMIT = 64 << 20  # the largest bank that the page reads, opened or packed


def run(tool, arguments, cwd=None, stdin=None):
    # English messages whatever the locale of the run.
    env = dict(os.environ, LC_ALL="C.UTF-8", LANG="C.UTF-8", LANGUAGE="")
    return subprocess.run([tool] + arguments, cwd=cwd, input=stdin, env=env, capture_output=True, timeout=60)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def page_data(page):
    """The page's data block, its binaries unpacked."""
    data = {}
    for block in ("morivane-data", "morivane-assets"):
        match = re.search(rb'<script type="application/json" id="%s">(.*?)</script>' % block.encode(), page, re.S)
        data.update(json.loads(match.group(1)))

    def unpack(text):
        return zlib.decompress(base64.b64decode(text), -15)

    return {
        "bankLimit": data["bankLimit"],
        "opener": None if data["opener"] is None else unpack(data["opener"]),
        "bank": None if data["bank"] is None else unpack(data["bank"]),
        "core": unpack(data["core"]),
        "pictures": {name: unpack(text) for name, text in data["pictures"].items()},
        "sounds": {name: unpack(text) for name, text in data["sounds"].items()},
    }


def main():
    web, checker, source, work = sys.argv[1:5]
    web = os.path.abspath(web)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    sample = os.path.join(source, "examples", "data.txt")
    faults = os.path.join(source, "tests", "proof", "fixtures", "faults.txt")
    sounds = {name: read(os.path.join(source, "examples", name + ".wav")) for name in ("seikai", "miss")}
    pictures = {os.path.basename(p)[:-4]: read(p) for p in glob.glob(os.path.join(source, "res", "*.bmp"))}

    table = [
        (["--help"], 0, b"usage: morivane-web", b""),
        (["--verbose", sample], 2, b"", b"unknown option '--verbose'"),
        ([sample, faults], 2, b"", b"unexpected argument"),
        ([sample, "-o"], 2, b"", b"-o needs a value"),
        (["--empty", sample], 2, b"", b"--empty writes the page without a bank"),
        ([os.path.join(work, "no-such-bank.txt")], 2, b"", b"no-such-bank.txt: error: cannot open it"),
        ([work], 2, b"", b"error: it is a folder"),
        (["/dev/zero", "-o", os.path.join(work, "zero.html")], 2, b"", b"it is a device"),
        ([sample, "-o", os.path.join(work, "no-folder", "page.html")], 2, b"", b"page.html: error:"),
    ]
    for arguments, status, out_start, err_part in table:
        result = run(web, ["--lang", "en"] + arguments)
        where = " ".join(arguments)
        check(result.returncode == status, "%s: status %d, expected %d" % (where, result.returncode, status))
        check(result.stdout.startswith(out_start), "%s: output %r" % (where, result.stdout[:80]))
        check(err_part in result.stderr, "%s: no %r in %r" % (where, err_part, result.stderr))
    check(not os.path.exists(os.path.join(work, "zero.html")), "a page was written for /dev/zero")
    check("使い方: morivane-web".encode() in run(web, ["--lang", "ja", "--help"]).stdout, "no Japanese help")

    # Beside the bank, with the bank folder's own sounds.
    folder = os.path.join(work, "bank folder")
    os.makedirs(folder)
    shutil.copy(sample, os.path.join(folder, "data.txt"))
    own_sound = b"RIFF" + bytes(range(256)) * 4
    with open(os.path.join(folder, "miss.wav"), "wb") as f:
        f.write(own_sound)
    result = run(web, [os.path.join(folder, "data.txt")], cwd=work)
    page_path = os.path.join(folder, "drill.html")
    check(result.returncode == 0, "beside the bank: status %d %r" % (result.returncode, result.stderr))
    check(b"48 questions" in result.stderr, "the written page is not reported: %r" % result.stderr)
    page = read(page_path) if os.path.exists(page_path) else b""
    data = page_data(page)
    check(data["bank"] == read(sample), "the page does not carry the bank's bytes")
    check(data["sounds"] == {"seikai": sounds["seikai"], "miss": own_sound},
          "the page does not carry the folder's miss.wav and the sample's seikai.wav")
    check(data["pictures"] == pictures, "the page does not carry every picture file of res/")
    check(data["core"][:4] == b"\0asm", "the page does not carry the core's module")
    check(data["opener"] is None, "the bank's page carries the opener of the page without a bank")
    allowed = len(read(sample)) + sum(map(len, pictures.values())) + sum(map(len, sounds.values())) + SIZE_ALLOWANCE
    check(len(page) <= allowed, "the page has %d bytes, more than %d" % (len(page), allowed))
    check(b'<html lang="en"' in page, "the page is not in the tool's language")
    check(b"default-src 'none'" in page and b"connect-src 'none'" in page and b"'unsafe-inline'" not in page,
          "the page's policy does not forbid every request")

    # A bank with faults: the checker's findings, exit 1, and still a page.
    shutil.copy(faults, os.path.join(folder, "data.txt"))
    result = run(web, ["data.txt"], cwd=folder)
    checked = run(checker, ["data.txt"], cwd=folder)
    findings = [line for line in checked.stdout.splitlines() + checked.stderr.splitlines()
                if re.match(rb"data\.txt:\d+(:\d+)?: (error|warning): ", line)]
    check(result.returncode == 1, "a bank with faults: status %d" % result.returncode)
    check(findings and all(line in result.stderr.splitlines() for line in findings),
          "the findings are not the checker's: %r" % result.stderr[:400])
    check(page_data(read(page_path))["bank"] == read(faults), "its own page was not replaced")

    # What is not its page it never replaces without --force.
    other = os.path.join(work, "notes.html")
    with open(other, "wb") as f:
        f.write(b"<p>mine</p>\n")
    result = run(web, [sample, "-o", other])
    check(result.returncode == 2 and b"not a page that morivane-web wrote" in result.stderr,
          "another file was not refused: %d %r" % (result.returncode, result.stderr))
    check(read(other) == b"<p>mine</p>\n", "another file was changed")
    check(run(web, [sample, "-o", other, "--force"]).returncode == 0 and read(other).startswith(b"<!DOCTYPE html>"),
          "--force did not replace it")

    # The standard input: the page on the standard output, the sample's sounds.
    result = run(web, ["-"], stdin=read(sample))
    check(result.returncode == 0 and page_data(result.stdout)["bank"] == read(sample),
          "a bank from the standard input does not give its page on the standard output")
    check(page_data(result.stdout)["sounds"] == sounds, "a bank from the standard input has not the sample's sounds")

    # What the page would refuse the tool refuses: a bank of the page's
    # limit makes a page, one byte more none.
    for size, status in ((BANK_LIMIT, 1), (BANK_LIMIT + 1, 2)):
        bank = os.path.join(work, "large-%d.txt" % size)
        with open(bank, "wb") as f:
            f.truncate(size)
        large_page = os.path.join(work, "large-%d.html" % size)
        result = run(web, ["--lang", "en", bank, "-o", large_page])
        check(result.returncode == status, "a bank of %d bytes: status %d %r" % (size, result.returncode, result.stderr[-300:]))
        check(os.path.exists(large_page) == (status != 2), "a bank of %d bytes: page written %s" % (size, os.path.exists(large_page)))
        if status == 2:
            check(b"larger than 64 MB" in result.stderr, "the refusal of %d bytes: %r" % (size, result.stderr[-300:]))
        else:
            check(page_data(read(large_page))["bankLimit"] == BANK_LIMIT, "the page reads another limit than the tool's")
        os.remove(bank)

    # The page without a bank, by its own name where the tool runs.
    result = run(web, ["--empty"], cwd=work)
    empty = os.path.join(work, "Morivane.html")
    check(result.returncode == 0 and os.path.exists(empty), "--empty: %d %r" % (result.returncode, result.stderr))
    if os.path.exists(empty):
        data = page_data(read(empty))
        check(data["bank"] is None and data["sounds"] == sounds, "the empty page carries a bank or other sounds")
        check(data["opener"] and data["opener"][:4] == b"\0asm", "the empty page carries no opener's module")

    report("morivane-web: options, places, faults, overwrites, the standard input and the page's contents")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""morivane-stats as a teacher runs it: each kind of record file that it
leaves out, named once with its reason; folders, FIFOs and hostile input;
where the page and the table go, and what it never overwrites.

usage: command_test.py STATS SOURCE_DIR WORK_DIR
"""

import os
import shutil
import stat
import subprocess
import sys
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, HERE)
from checks import check, report  # noqa: E402
import records  # noqa: E402

PAGE_START = b"<!DOCTYPE html>\n<!-- morivane-stats"


def run(stats, arguments, cwd=None, timeout=120):
    # The expected messages are the English ones, whatever the locale.
    env = dict(os.environ, LC_ALL="C.UTF-8", LANG="C.UTF-8", LANGUAGE="")
    return subprocess.run([stats] + arguments, cwd=cwd, env=env, capture_output=True, timeout=timeout)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def learner_file(folder, name, questions, learner, chose_first=1, at=1000):
    path = os.path.join(folder, name)
    records.write_record(path, records.record(learner, [(q, [(at + q["number"], [chose_first], "right" if chose_first == 1 else "wrong")])
                                                       for q in questions]))
    return path


def main():
    stats, source, work = sys.argv[1:4]
    stats = os.path.abspath(stats)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    fixtures = os.path.join(source, "tests", "stats", "fixtures")
    bank = os.path.join(work, "data.txt")
    shutil.copy(os.path.join(fixtures, "class.txt"), bank)
    questions = records.read_simple_bank(bank)
    aoi = learner_file(work, "aoi.morivane-record.json", questions, "Aoi")
    ben = learner_file(work, "ben.morivane-record.json", questions, "Ben", chose_first=2, at=5000)
    page = os.path.join(work, "stats.html")

    def fixture(name):
        return os.path.join(fixtures, name)

    copy_of_aoi = os.path.join(work, "copy.morivane-record.json")
    data = records.record("Aoi's twin", [(q, [(1000 + q["number"], [1], "right")]) for q in questions])
    records.write_record(copy_of_aoi, data)

    # (extra record files after Aoi's and Ben's, exit status, what the
    # standard error says of them, what the page says)
    faults = [
        ([fixture("cut-short.morivane-record.json")], 1,
         b"cut-short.morivane-record.json:6:1: error: the JSON ends before it is complete",
         b"a damaged or foreign file, left out: 6:1: the JSON ends"),
        ([fixture("package.json")], 1, b"package.json: error: this is no Morivane record",
         b"package.json</span>: a damaged or foreign file"),
        ([fixture("other-bank.morivane-record.json")], 1,
         b"other-bank.morivane-record.json: error: a record of another bank, left out",
         b"a record of another bank"),
        ([aoi], 1, b"aoi.morivane-record.json: error: the same learner's as " + aoi.encode(),
         b"the same learner&#39;s as"),
        ([copy_of_aoi], 1, b"copy.morivane-record.json: error: holds attempts of " + aoi.encode(),
         b"holds attempts of"),
        ([fixture("item-outside.morivane-record.json")], 1,
         b"item-outside.morivane-record.json: error: a damaged record, left out: it has item 5 chosen in question 3",
         b"it has item 5 chosen in question 3"),
        ([fixture("edited.morivane-record.json")], 0,
         b"edited.morivane-record.json: warning: 1 of its questions were edited in the bank since",
         b"1 of its questions were edited in the bank since"),
        ([fixture("empty.morivane-record.json")], 0,
         b"empty.morivane-record.json: warning: a record without an attempt", b"a record without an attempt"),
    ]
    for extra, status, said, shown in faults:
        name = os.path.basename(extra[0])
        if os.path.exists(page):
            os.remove(page)
        result = run(stats, [bank, aoi, ben] + extra)
        check(result.returncode == status, "%s: status %d, expected %d: %s" % (name, result.returncode, status,
                                                                                 result.stderr.decode()))
        check(said in result.stderr, "%s: the standard error lacks %r: %s" % (name, said, result.stderr.decode()))
        check(result.stderr.count(b"error:") + result.stderr.count(b"warning:") == 1,
              "%s: not named once: %s" % (name, result.stderr.decode()))
        written = read(page) if os.path.exists(page) else b""
        check(shown in written, "%s: the page lacks %r" % (name, shown))
        counted = b"learners counted: %d" % (3 if status == 0 and "edited" in name else 2)
        check(counted in result.stderr, "%s: %s" % (name, result.stderr.decode()))

    # A folder: its *.json files read in the order of their names; any other
    # file, a folder in it and a FIFO passed over, and named on the page.
    folder = os.path.join(work, "hand-in")
    os.makedirs(os.path.join(folder, "old"))
    shutil.copy(aoi, os.path.join(folder, "2-aoi.morivane-record.json"))
    shutil.copy(ben, os.path.join(folder, "1-ben.json"))
    with open(os.path.join(folder, "notes.txt"), "w") as f:
        f.write("hand-in list\n")
    os.mkfifo(os.path.join(folder, "pipe.json"))
    result = run(stats, [bank, folder, "-o", page, "--force"])
    check(result.returncode == 0, "folder: status %d: %s" % (result.returncode, result.stderr.decode()))
    written = read(page).decode()
    for name in ("notes.txt", "old", "pipe.json"):
        check(os.path.join(folder, name) in written.split("passed-over")[-1], "folder: %s not named as passed over" % name)
    check(written.index("1-ben.json") < written.index("2-aoi.morivane-record.json"), "folder: not in name order")

    # A FIFO named on the command line is read, once.
    fifo = os.path.join(work, "fifo.json")
    os.mkfifo(fifo)
    writer = threading.Thread(target=lambda: open(fifo, "wb").write(read(aoi)))
    writer.start()
    result = run(stats, [bank, fifo, "-o", page])
    writer.join()
    check(result.returncode == 0 and b"learners counted: 1" in result.stderr,
          "FIFO: %d %s" % (result.returncode, result.stderr.decode()))

    # Hostile records are refused with their reason, quickly, and the page
    # names them: 500 MB, and 10^6 attempts (larger than any record too).
    huge = os.path.join(work, "huge.morivane-record.json")
    with open(huge, "wb") as f:
        f.truncate(500 * 1024 * 1024)
    many = os.path.join(work, "many.morivane-record.json")
    with open(many, "w") as f:
        f.write('{"morivane": "record", "version": 1, "bank": {"name": "data.txt", "questions": 6}, '
                '"learner": "", "saved": 0, "questions": [{"key": "%s", "number": 1, "attempts": [' % questions[0]["key"])
        f.write(",".join('{"at":%d,"chose":[],"result":"skipped"}' % k for k in range(10 ** 6)))
        f.write("]}]}")
    for path, said in [(huge, b"huge.morivane-record.json: error: it is larger than 16 MiB"),
                       (many, b"many.morivane-record.json: error: it is larger than 16 MiB")]:
        result = run(stats, [bank, aoi, path, "-o", page], timeout=60)
        check(result.returncode == 1 and said in result.stderr, "%s: %d %s" % (path, result.returncode, result.stderr.decode()))
    os.remove(huge)
    os.remove(many)

    # An input that cannot be read writes nothing, and leaves what is there.
    with open(page, "wb") as f:
        f.write(b"before")
    for arguments, said in [([bank, aoi, os.path.join(work, "missing.json")], b"missing.json: error: cannot open it"),
                            ([os.path.join(work, "no-bank.txt"), aoi], b"no-bank.txt: error: cannot open it"),
                            ([bank, aoi, "/dev/zero"], b"/dev/zero: error: it is a device")]:
        result = run(stats, arguments + ["-o", page, "--force"])
        check(result.returncode == 2 and said in result.stderr, "%s: %d %s" % (arguments, result.returncode,
                                                                               result.stderr.decode()))
        check(read(page) == b"before", "%s: the page was written" % arguments)

    # Only a page and a table of its own are replaced unasked; the table is
    # checked before the page is written.
    other = os.path.join(work, "other.html")
    with open(other, "wb") as f:
        f.write(b"<html>the teacher's own</html>")
    result = run(stats, [bank, aoi, "-o", other])
    check(result.returncode == 2 and b"not a page that morivane-stats wrote" in result.stderr, result.stderr.decode())
    check(read(other) == b"<html>the teacher's own</html>", "another page was replaced")
    table = os.path.join(work, "figures.csv")
    with open(table, "wb") as f:
        f.write(b"the teacher's own table\r\n")
    fresh = os.path.join(work, "fresh.html")
    result = run(stats, [bank, aoi, "-o", fresh, "--csv", table])
    check(result.returncode == 2 and b"not a table that morivane-stats wrote" in result.stderr, result.stderr.decode())
    check(not os.path.exists(fresh), "a page was written without its table")
    result = run(stats, [bank, aoi, "-o", fresh, "--csv", table, "--force"])
    check(result.returncode == 0 and read(fresh).startswith(PAGE_START) and read(table).startswith(b"\xef\xbb\xbf\"number\""),
          "--force: %s" % result.stderr.decode())
    result = run(stats, [bank, aoi, ben, "-o", fresh, "--csv", table])
    check(result.returncode == 0, "its own page and table are not replaced: %s" % result.stderr.decode())
    check(read(fresh).endswith(b"</html>\n"), "the page is not whole")

    # Beside the bank by default; the command line's refusals.
    os.remove(page)
    result = run(stats, [bank, aoi])
    check(result.returncode == 0 and read(page).startswith(PAGE_START), "beside the bank: %s" % result.stderr.decode())
    for arguments, said in [([bank], b"give the learners' record files, or a folder of them, after the bank"),
                            (["--csv"], b"--csv needs a value"),
                            (["--help"], b"")]:
        result = run(stats, arguments)
        check(result.returncode == (0 if not said else 2) and said in result.stderr, "%s: %d %s" % (
            arguments, result.returncode, result.stderr.decode()))
    result = run(stats, ["--help"])
    check(result.stdout.startswith(b"usage: morivane-stats [FILE] [-o OUT.html] [--force] [--lang ja|en]") and
          b"RECORD..." in result.stdout, result.stdout.decode())
    result = run(stats, ["--lang", "ja", bank, os.path.join(fixtures, "other-bank.morivane-record.json"), "-o", page])
    check(result.returncode == 1 and "別の問題集の記録なので数えません".encode() in result.stderr, result.stderr.decode())
    check(b'<html lang="ja">' in read(page), "--lang ja: the page is not Japanese")
    report("morivane-stats keeps the tools' conventions")


if __name__ == "__main__":
    main()

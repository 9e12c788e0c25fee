#!/usr/bin/env python3
"""morivane-proof as a user runs it: its options, where the page goes, what
it never overwrites, and what it reads.

usage: command_test.py PROOF SOURCE_DIR WORK_DIR
"""

import os
import shutil
import stat
import subprocess
import sys
import threading

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from checks import check, report  # noqa: E402

SIGNATURE = b"<!DOCTYPE html>\n<!-- morivane-proof"


def run(proof, arguments, cwd=None, stdin=None, timeout=60):
    # The expected messages are the English ones, whatever the locale of the
    # run (scripts/test runs everything in a Japanese one, for Wine).
    env = dict(os.environ, LC_ALL="C.UTF-8", LANG="C.UTF-8", LANGUAGE="")
    return subprocess.run([proof] + arguments, cwd=cwd, input=stdin, env=env, capture_output=True,
                          timeout=timeout)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def main():
    proof, source, work = sys.argv[1:4]
    proof = os.path.abspath(proof)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    sample = os.path.join(source, "examples", "data.txt")
    faults = os.path.join(source, "tests", "proof", "fixtures", "faults.txt")

    # (arguments, exit status, start of the standard output, text on the standard error)
    table = [
        (["--help"], 0, b"usage: morivane-proof", b""),
        (["--lang", "ja", "--help"], 0, "使い方: morivane-proof".encode(), b""),
        (["--verbose", sample], 2, b"", b"morivane-proof: error: unknown option '--verbose'"),
        ([sample, faults], 2, b"", b"unexpected argument"),
        ([sample, "-o"], 2, b"", b"-o needs a value"),
        (["--lang", "fr", sample], 2, b"", b"--lang takes ja or en"),
        ([os.path.join(work, "no-such-bank.txt")], 2, b"", b"no-such-bank.txt: error: cannot open it"),
        ([work], 2, b"", b"error: it is a folder"),
        (["/dev/zero", "-o", os.path.join(work, "zero.html")], 2, b"", b"it is a device"),
        ([sample, "-o", os.path.join(work, "no-folder", "page.html")], 2, b"", b"page.html: error:"),
    ]
    for arguments, status, out_start, err_part in table:
        result = run(proof, ["--lang", "en"] + arguments if "--lang" not in arguments else arguments)
        where = " ".join(arguments)
        check(result.returncode == status, "%s: status %d, expected %d" % (where, result.returncode, status))
        check(result.stdout.startswith(out_start), "%s: output %r" % (where, result.stdout[:80]))
        check(err_part in result.stderr, "%s: no %r in %r" % (where, err_part, result.stderr))
    check(not os.path.exists(os.path.join(work, "zero.html")), "a page was written for /dev/zero")

    # Without -o the page goes beside the bank, wherever the tool runs.
    folder = os.path.join(work, "bank folder")
    os.makedirs(folder)
    shutil.copy(sample, os.path.join(folder, "data.txt"))
    result = run(proof, ["--lang", "en", os.path.join(folder, "data.txt")], cwd=work)
    page_path = os.path.join(folder, "proof.html")
    check(result.returncode == 0, "beside the bank: status %d %r" % (result.returncode, result.stderr))
    check(os.path.exists(page_path) and read(page_path).startswith(SIGNATURE), "no page beside the bank")
    check(b"data.txt" in result.stderr and b"48 questions" in result.stderr,
          "the written page is not reported: %r" % result.stderr)
    # Its own page it replaces: the teacher runs it again after each fix.
    shutil.copy(faults, os.path.join(folder, "data.txt"))
    result = run(proof, [os.path.join(folder, "data.txt")], cwd=folder)
    check(result.returncode == 1, "a second run over its own page: status %d %r" % (result.returncode, result.stderr))
    check(b"faults" not in read(page_path) and "正解項目数".encode() in read(page_path),
          "its own page was not replaced")
    # Without a file argument it reads data.txt of the current folder.
    shutil.copy(sample, os.path.join(folder, "data.txt"))
    result = run(proof, [], cwd=folder)
    check(result.returncode == 0, "default bank: status %d %r" % (result.returncode, result.stderr))
    check("48 問".encode() in read(page_path) or b"48 questions" in read(page_path), "default bank not proofed")

    # Any other file stays as it is, unless --force.
    notes = os.path.join(work, "notes.html")
    with open(notes, "wb") as f:
        f.write(b"<p>my own notes</p>\n")
    result = run(proof, ["--lang", "en", sample, "-o", notes])
    check(result.returncode == 2, "over another file: status %d" % result.returncode)
    check(b"notes.html: error: it exists and is not a page that morivane-proof wrote" in result.stderr,
          "over another file: %r" % result.stderr)
    check(read(notes) == b"<p>my own notes</p>\n", "another file was changed")
    check(not any(name.startswith("notes.html.") for name in os.listdir(work)), "a temporary file was left")
    # A file that bears the temporary file's name is someone's too.
    with open(notes + ".part", "wb") as f:
        f.write(b"draft\n")
    result = run(proof, [sample, "-o", notes, "--force"])
    check(result.returncode == 0 and read(notes).startswith(SIGNATURE), "--force did not replace the file")
    check(read(notes + ".part") == b"draft\n", "the file named like the temporary one was changed")
    check([name for name in os.listdir(work) if name.startswith("notes.html.")] == ["notes.html.part"],
          "a temporary file was left")

    # Its own page is a file with the whole head of a page, up to the
    # generator's name, and the end of one. Nothing else is replaced unasked:
    # not a file that merely begins with the page's comment, nor a page that
    # was cut short or whose head was changed.
    result = run(proof, ["--lang", "ja", sample, "-o", os.path.join(work, "japanese.html")])
    page = read(os.path.join(work, "japanese.html"))
    check(result.returncode == 0 and page.startswith(SIGNATURE), "a page in Japanese: %r" % result.stderr)
    not_own = [
        ("commented.html", page[:page.index(b"-->\n") + 4] + b"<p>my own notes</p>\n"),
        ("cut.html", page[:len(page) // 2]),
        ("edited.html", page.replace(b'<meta name="generator" content="morivane-proof">\n', b"", 1)),
    ]
    for name, content in not_own:
        path = os.path.join(work, name)
        with open(path, "wb") as f:
            f.write(content)
        result = run(proof, ["--lang", "en", sample, "-o", path])
        check(result.returncode == 2 and b"is not a page that morivane-proof wrote" in result.stderr,
              "%s: status %d %r" % (name, result.returncode, result.stderr))
        check(read(path) == content, "%s was replaced" % name)
    # A page in the other language is its own page all the same.
    result = run(proof, ["--lang", "en", faults, "-o", os.path.join(work, "japanese.html")])
    check(result.returncode == 1 and b"faults" in read(os.path.join(work, "japanese.html")),
          "its page in the other language was not replaced: %r" % result.stderr)

    # A FIFO or the standard output as a path is no page to read, and none
    # that it replaces: it says so at once. (/dev/stdout only without
    # --force: a fault would replace the machine's own link.)
    fifo_page = os.path.join(work, "page-fifo.html")
    os.mkfifo(fifo_page)
    for path, message, forces in [(fifo_page, b"it is a device or a FIFO", [[], ["--force"]]),
                                  ("/dev/stdout", b"it is a symbolic link", [[]])]:
        for force in forces:
            where = " ".join([path] + force)
            try:
                result = run(proof, ["--lang", "en", sample, "-o", path] + force, timeout=20)
            except subprocess.TimeoutExpired:
                check(False, "-o %s hangs" % where)
                continue
            check(result.returncode == 2 and message in result.stderr,
                  "-o %s: status %d %r" % (where, result.returncode, result.stderr))
    check(stat.S_ISFIFO(os.lstat(fifo_page).st_mode), "the FIFO was replaced")

    # The standard input: the page goes to the standard output.
    result = run(proof, ["--lang", "ja", "-"], stdin=read(faults))
    check(result.returncode == 1, "standard input: status %d %r" % (result.returncode, result.stderr))
    check(result.stdout.startswith(SIGNATURE) and "<h1>標準入力</h1>".encode() in result.stdout,
          "standard input: %r" % result.stdout[:200])
    result = run(proof, ["--lang", "ja", "-", "-o", os.path.join(work, "from-stdin.html")], stdin=read(sample))
    check(result.returncode == 0 and read(os.path.join(work, "from-stdin.html")).startswith(SIGNATURE),
          "standard input to a file: %r" % result.stderr)

    # The same bank gives the same page, from a file, a pipe or a FIFO of
    # the same name; a data.txt is named by its folder too, so that the
    # proofs of several banks tell which is which.
    result = run(proof, ["--lang", "ja", sample, "-o", "-"])
    from_file = result.stdout
    check(result.returncode == 0 and from_file.startswith(SIGNATURE), "-o -: %r" % result.stderr)
    check("<title>examples/data.txt の校正刷り</title>".encode() in from_file,
          "the page's title: %r" % from_file[from_file.find(b"<title>"):][:80])
    os.makedirs(os.path.join(work, "examples"), exist_ok=True)
    fifo = os.path.join(work, "examples", "data.txt")
    os.mkfifo(fifo)
    writer = threading.Thread(target=lambda: open(fifo, "wb").write(read(sample)))
    writer.start()
    result = run(proof, ["--lang", "ja", fifo, "-o", "-"])
    writer.join()
    check(result.returncode == 0, "FIFO: status %d %r" % (result.returncode, result.stderr))
    check(result.stdout == from_file, "the page from a FIFO differs from the page from the file")

    # What the proof keeps grows with the questions, not with the lines: a
    # record followed by 200000 lines of notes (about 10 MB) gives a card
    # with the first 40 of them and a count of the rest.
    long_notes = os.path.join(work, "long-notes.txt")
    with open(long_notes, "wb") as f:
        f.write(b"#1,2,1\r\nQ\r\nA\r\nB\r\n")
        f.write(b"".join(b"note %06d " % k + b"x" * 40 + b"\r\n" for k in range(200000)))
    measured = subprocess.run(
        [sys.executable, "-c",
         "import resource, subprocess, sys; "
         "r = subprocess.run(sys.argv[1:], capture_output=True); "
         "sys.stdout.write('%d %d' % (r.returncode, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss))",
         proof, "--lang", "en", long_notes, "-o", os.path.join(work, "long-notes.html")],
        capture_output=True, text=True, check=True).stdout.split()
    status, peak_kib = int(measured[0]), int(measured[1])
    page = read(os.path.join(work, "long-notes.html")).decode()
    check(status == 0, "long notes: status %d" % status)
    check(page.count('class="note"') == 40, "long notes: %d note lines on the card" % page.count('class="note"'))
    check("199960 more lines of notes, up to line 200004" in page, "long notes: the rest is not counted")
    check(peak_kib < 16 * 1024, "long notes: %d KiB of memory for a bank of one question" % peak_kib)

    report("command: all checks passed")


if __name__ == "__main__":
    main()

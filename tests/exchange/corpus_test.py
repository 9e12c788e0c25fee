#!/usr/bin/env python3
"""Every file of the corpus imports in one command with its author's key.

Each row of corpus/corpus.txt names a file, the import's options, its exit
status and the key: the texts of each question's correct items; and, where
the file's fields are the point, the fields of each question. The bank
written must pass the checker with no finding, and its records, read as the
drill reads a header line's counts, must hold those items as the correct
ones, question by question. A file that the import must refuse whole has
"refused: " and the words of its error as its key, and no bank.

corpus_test.py IMPORT CHECK CORPUS WORK [EMULATOR...]
"""
import os
import re
import shutil
import subprocess
import sys

HEADER = re.compile(r"^([#$])\s*\d+,\s*(\d+),\s*(\d+)(.*)")
REFUSED = "refused: "


def read_table(path):
    with open(path, encoding="utf-8") as table:
        for line in table:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            name, options, status, key, *fields = line.split(" | ", 4)
            yield (name, [] if options == "-" else options.split(" "), int(status),
                   key if key.startswith(REFUSED) else [question.split(" + ") for question in key.split(" ; ")],
                   [question.split() for question in fields[0].split(" ; ")] if fields else None)


def records(bank):
    """The correct items and the fields of each record, in the order of the
    records; a picture question's header names its picture first."""
    lines = bank.split("\r\n")
    keys, fields = [], []
    for at, line in enumerate(lines):
        header = HEADER.match(line)
        if not header:
            continue
        correct = int(header.group(3))
        keys.append(lines[at + 2].split(",") if correct > 0 else [])
        words = header.group(4).lstrip(",").split() if header.group(1) == "$" else header.group(4).split()
        fields.append(words[1:] if header.group(1) == "$" else words)
    return keys, fields


def written_banks(folder, split):
    """The banks that the import wrote: out/data.txt, or, split by count,
    out-1/data.txt, out-2/data.txt ... in their order."""
    if not split:
        return [os.path.join("out", "data.txt")]
    numbered = [name for name in os.listdir(folder) if re.fullmatch(r"out-\d+", name)]
    return [os.path.join(name, "data.txt") for name in sorted(numbered, key=lambda name: int(name[4:]))]


def main():
    importer, checker, corpus, work = sys.argv[1:5]
    emulator = sys.argv[5:]
    failures = []
    rows = list(read_table(os.path.join(corpus, "corpus.txt")))
    for name, options, status, key, fields in rows:
        folder = os.path.join(work, name)
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        shutil.copy(os.path.join(corpus, name), folder)
        run = subprocess.run(emulator + [importer, name, "-o", "out", "--lang", "en"] + options,
                             cwd=folder, capture_output=True)
        report = run.stderr.decode("utf-8", "replace")
        if run.returncode != status:
            failures.append(f"{name}: exit status {run.returncode}, not {status}\n{report}")
            continue
        if isinstance(key, str):
            if os.path.exists(os.path.join(folder, "out", "data.txt")) or key[len(REFUSED):] not in report:
                failures.append(f"{name}: not refused with '{key[len(REFUSED):]}'\n{report}")
            continue
        got, got_fields = [], []
        for bank_path in written_banks(folder, "--split" in options):
            with open(os.path.join(folder, bank_path), "rb") as bank_file:
                bank = bank_file.read().decode("cp932")
            check = subprocess.run(emulator + [checker, bank_path, "--lang", "en"], cwd=folder, capture_output=True)
            if check.returncode != 0 or check.stderr:
                failures.append(f"{name}: the checker finds in {bank_path}\n{check.stderr.decode('utf-8', 'replace')}")
            keys, fields_of_bank = records(bank)
            got += keys
            got_fields += fields_of_bank
        if got != key:
            failures.append(f"{name}: the key is {got}, not {key}\n{report}")
        elif fields is not None and got_fields != fields:
            failures.append(f"{name}: the fields are {got_fields}, not {fields}\n{report}")
    for failure in failures:
        print(failure)
    print(f"{len(rows) - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


sys.exit(main())

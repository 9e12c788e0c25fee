#!/usr/bin/env python3
"""Write examples/class/, the record files of three learners who drilled
the bank of examples/template.csv, as the drill page's "Save my record"
saves them (docs/record-format.md): the README's teacher's way ends with
morivane-stats reading them.

Usage: tools/make-sample-records.py [--importer PATH] [--stats PATH] [OUTPUT]
       (defaults: build/host/morivane-import, build/host/morivane-stats and
       examples/class)

Each question's key is the tools' own: the template is imported, and
morivane-stats' CSV gives the keys of the bank it reads.
"""

import argparse
import csv
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SAVED = 1767528000000  # 2026-01-04 12:00 UTC
MINUTE = 60000

# learner -> [(question number, [(minutes after the first, items chosen, result)])]
CLASS = {
    "3-A 01 Aoi": [(1, [(0, [1], "right")]), (2, [(1, [1, 2], "right")]), (3, [(2, [1], "right")])],
    "3-A 02 Ben": [(1, [(0, [1], "right")]), (2, [(1, [1], "wrong"), (9, [1, 2], "right")]),
                   (3, [(2, [2], "wrong")])],
    "3-A 03 Chie": [(1, [(0, [2], "wrong"), (8, [1], "right")]), (2, [(1, [1, 3], "wrong")]),
                    (3, [(2, [2], "wrong")])],
}


def keys_of(importer, stats, folder):
    subprocess.run([importer, os.path.join(ROOT, "examples", "template.csv"), "-o", os.path.join(folder, "bank")],
                   check=True, stderr=subprocess.DEVNULL)
    empty = os.path.join(folder, "empty.json")
    with open(empty, "w") as f:
        json.dump({"morivane": "record", "version": 1, "bank": {"name": "data.txt", "questions": 3},
                   "learner": "", "saved": SAVED, "questions": []}, f)
    table = os.path.join(folder, "keys.csv")
    subprocess.run([stats, os.path.join(folder, "bank", "data.txt"), empty, "-o", os.path.join(folder, "s.html"),
                    "--csv", table], check=True, stderr=subprocess.DEVNULL)
    with open(table, encoding="utf-8-sig", newline="") as f:
        return {int(row["number"]): row["key"] for row in csv.DictReader(f)}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--importer", default=os.path.join(ROOT, "build", "host", "morivane-import"))
    parser.add_argument("--stats", default=os.path.join(ROOT, "build", "host", "morivane-stats"))
    parser.add_argument("output", nargs="?", default=os.path.join(ROOT, "examples", "class"))
    options = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="morivane-records-") as folder:
        keys = keys_of(options.importer, options.stats, folder)
    os.makedirs(options.output, exist_ok=True)
    for k, (learner, answers) in enumerate(CLASS.items()):
        start = SAVED - 86400000 + k * 3600000
        record = {"morivane": "record", "version": 1, "bank": {"name": "data.txt", "questions": len(keys)},
                  "learner": learner, "saved": SAVED,
                  "questions": [{"key": keys[number], "number": number,
                                 "attempts": [{"at": start + minutes * MINUTE, "chose": chose, "result": result}
                                              for minutes, chose, result in attempts]}
                                for number, attempts in answers]}
        path = os.path.join(options.output, "%s.morivane-record.json" % learner.split()[-1].lower())
        with open(path, "w", encoding="utf-8") as f:
            json.dump(record, f, ensure_ascii=False, indent=1)
            f.write("\n")
        print("wrote %s" % os.path.relpath(path, ROOT))


if __name__ == "__main__":
    sys.exit(main())

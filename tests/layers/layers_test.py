#!/usr/bin/env python3
"""Every include of the tree keeps the layers that the README's table gives.

The table is read from the README, where it is written once: each row names
folders (`bank/`) or files (`web/drill_session.cpp`) and what they may
include, as folders or files in backquotes, or "anything". A folder's files
may always include their own folder's; a file's own row adds to its
folder's. The test fails on any `#include "..."` of a C or C++ source or a
resource script that the table does not allow, on a source in a folder that
no row names, on a table whose rows reach round to themselves, and on a
table that would let any include of CROSSINGS through or keep any of
ALLOWED out.

layers_test.py README SOURCE_ROOT
"""
import os
import re
import sys

SOURCE_SUFFIXES = (".c", ".cpp", ".h", ".rc")
# Made by the builds, not part of the tree.
SKIPPED_FOLDERS = {"build"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
QUOTED = re.compile(r"`([^`]+)`")

# Includes that reach upward, or past the one exception: the table must
# refuse each. (including file, included file)
CROSSINGS = [
    ("text/cp932.cpp", "bank/bank_file.h"),
    ("bank/bank_file.cpp", "cli/tool.h"),
    ("bank/bank_file.cpp", "drill/drill_state.h"),
    ("bank/drill_view.cpp", "picture/picture_set.h"),
    ("bank/bank_walk.cpp", "web/opened_bank.h"),
    ("drill/drill_state.cpp", "cli/tool.h"),
    ("picture/paint.cpp", "check/bank_check.h"),
    ("app/main_window.cpp", "web/drill_session.h"),
    ("cli/tool.cpp", "check/bank_check.h"),
    ("cli/tool.cpp", "drill/drill_state.h"),
    ("check/bank_check.cpp", "proof/html.h"),
    ("check/bank_check.cpp", "drill/question.h"),
    ("assets/picture_lookup.cpp", "cli/tool.h"),
    ("assets/picture_lookup.cpp", "proof/html.h"),
    ("proof/proof_page.cpp", "web/drill_page.h"),
    ("proof/proof_page.cpp", "picture/paint.h"),
    ("exchange/exchange_tool.cpp", "proof/html.h"),
    ("web/drill_page.cpp", "exchange/exchange_tool.h"),
    ("web/opened_bank.cpp", "drill/drill_state.h"),
    ("web/drill_json.cpp", "drill/question.h"),
    ("web/drill_session.cpp", "app/ids.h"),
]

# Includes that the table must let through: the program as one layer, the
# tools' two tables of the program, and the session's exception.
ALLOWED = [
    ("drill/drill_commands.cpp", "app/ids.h"),
    ("picture/paint.cpp", "drill/drill_state.h"),
    ("app/main_window.cpp", "picture/paint.h"),
    ("cli/tool.cpp", "drill/box_texts.h"),
    ("check/bank_check.cpp", "picture/picture_set.h"),
    ("proof/proof_page.cpp", "check/bank_check.h"),
    ("web/drill_page.cpp", "assets/drill_sounds.h"),
    ("web/drill_session.cpp", "drill/drill_state.h"),
    ("tests/core/drill_start_test.cpp", "app/ids.h"),
    ("bench/bank_bench.cpp", "web/opened_bank.h"),
]


class Row:
    def __init__(self, names, allowed, anything):
        self.names = names      # the folders ("bank/") and files the row is for
        self.allowed = allowed  # the folders and files they may include
        self.anything = anything


def read_table(readme):
    """The rows of the table whose head is "| folder | may include |"."""
    rows = []
    lines = open(readme, encoding="utf-8").read().splitlines()
    for at, line in enumerate(lines):
        if re.match(r"^\|\s*folder\s*\|\s*may include\s*\|$", line):
            break
    else:
        sys.exit("%s: no table of layers (a row \"| folder | may include |\")" % readme)
    for line in lines[at + 2:]:
        if not line.startswith("|"):
            break
        cells = [cell.strip() for cell in line.strip("|").split("|")]
        if len(cells) != 2:
            sys.exit("%s: a row of the table of layers has not two cells: %s" % (readme, line))
        names = QUOTED.findall(cells[0])
        if not names:
            sys.exit("%s: a row of the table of layers names no folder: %s" % (readme, line))
        rows.append(Row(names, QUOTED.findall(cells[1]), cells[1] == "anything"))
    return rows


def within(path, name):
    """Whether a path lies in a row's folder or is its file."""
    return path.startswith(name) if name.endswith("/") else path == name


def top_folder(path):
    return path.split("/", 1)[0] + "/"


def rows_of(rows, path):
    """The row of the path's folder and, if it has one, the file's own."""
    folder = [row for row in rows if top_folder(path) in row.names]
    own = [row for row in rows if path in row.names]
    return folder, own


def allows(rows, path, included):
    folder, own = rows_of(rows, path)
    if top_folder(included) == top_folder(path):
        return True
    return any(row.anything or any(within(included, name) for name in row.allowed) for row in folder + own)


def reaches_round(rows):
    """A row that reaches itself through the rows that it may include, or None."""
    def reached(row):
        return [other for other in rows if other is not row and
                any(within(name, allowed) or within(allowed, name) for allowed in row.allowed
                    for name in other.names)]

    def visit(row, path):
        if row in path:
            return path[path.index(row):] + [row]
        for other in reached(row):
            loop = visit(other, path + [row])
            if loop:
                return loop
        return None

    for row in rows:
        if row.anything:
            continue
        loop = visit(row, [])
        if loop:
            return loop
    return None


def sources(root):
    for folder, subfolders, files in os.walk(root):
        if folder == root:
            subfolders[:] = [name for name in subfolders if name not in SKIPPED_FOLDERS]
        subfolders[:] = sorted(name for name in subfolders if not name.startswith("."))
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def included_path(root, path, include):
    """The tree's path of what a source includes: beside it, as the compiler
    looks first, or else from the root."""
    beside = os.path.normpath(os.path.join(os.path.dirname(path), include)).replace(os.sep, "/")
    if os.path.isfile(os.path.join(root, beside)):
        return beside
    return os.path.normpath(include).replace(os.sep, "/")


def main():
    readme, root = sys.argv[1], sys.argv[2]
    rows = read_table(readme)
    faults = []

    for row in rows:
        for name in row.names + row.allowed:
            if not os.path.exists(os.path.join(root, name)):
                faults.append("the table names %s, which the tree lacks" % name)
    loop = reaches_round(rows)
    if loop:
        faults.append("the table's rows reach round to themselves: %s" %
                      " -> ".join(", ".join(row.names) for row in loop))
    for path, included in CROSSINGS:
        if allows(rows, path, included):
            faults.append("the table lets %s include %s, which reaches upward" % (path, included))
    for path, included in ALLOWED:
        if not allows(rows, path, included):
            faults.append("the table keeps %s from including %s" % (path, included))

    counted = 0
    for path in sources(root):
        folder, _ = rows_of(rows, path)
        if not folder:
            faults.append("%s: its folder %s has no row in the table" % (path, top_folder(path)))
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                counted += 1
                included = included_path(root, path, match.group(1))
                if included.startswith("../"):
                    faults.append("%s:%d: includes \"%s\", outside the tree" % (path, number, match.group(1)))
                elif not allows(rows, path, included):
                    faults.append("%s:%d: includes \"%s\", which the table does not allow %s" %
                                  (path, number, match.group(1), top_folder(path)))

    for fault in faults:
        print(fault)
    if faults:
        print("%d faults against the layers of %s" % (len(faults), readme))
        return 1
    print("%d includes keep the layers of %s" % (counted, readme))
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The bank guide and the importer agree on a CSV's columns and answers.

Every column name in the guide's tables, English and Japanese, must be read
in the role the table gives it: a small CSV with the name in that role
imports, with --dry-run, to the bank that the role makes, without a
finding. Every example of the guide's answer styles must import with a
correct item and without an error.

csv_names_test.py IMPORT GUIDE
"""
import re
import subprocess
import sys

# The first cell of each row of the two tables, and its role.
ROLES = {
    "question text": "question", "問題文": "question",
    "items, one a column": "item", "選択肢（1 列に 1 つ）": "item",
    "items, all in one cell": "list", "選択肢（1 つのセルにすべて）": "list",
    "the answer": "answer", "正解": "answer",
    "one item's correctness": "correct", "選択肢ごとの正誤": "correct",
    "picture": "picture", "図": "picture",
    "tags": "tags", "分野": "tags",
    "explanation": "explanation", "解説": "explanation",
    "the author's numbering": "number", "作者の番号": "number",
}
STYLES = {"item numbers", "letters", "kana", "circled numbers", "an item's text",
          "選択肢番号", "文字", "カナ", "丸数字", "選択肢の文"}
CITIES = ["大阪", "東京", "京都", "札幌", "名古屋", "福岡", "仙台", "広島", "神戸", "横浜"]


def table_rows(guide):
    for line in guide.splitlines():
        cells = [cell.strip() for cell in re.split(r"(?<!\\)\|", line)[1:-1]]
        if len(cells) == 3:
            yield cells


def names_in(cell):
    return [name.replace("\\|", "|") for name in re.findall(r"`([^`]+)`", cell)]


def case_of(role, name):
    """The CSV for a name in its role, and the start of the bank it makes."""
    if role == "question":
        return f"{name},item1,answer\nq,x,1\n", "#1,1,1\nq\nx\n"
    if role == "item":
        return f"question,{name},answer\nq,x,x\n", "#1,1,1\nq\nx\n"
    if role == "list":
        return f"question,{name},answer\nq,x|y,y\n", "#1,2,1\nq\ny\nx\n"
    if role == "answer":
        return f"question,item1,item2,{name}\nq,x,y,2\n", "#1,2,1\nq\ny\nx\n"
    if role == "correct":
        item = re.sub(r"(正誤|正解|_is_correct|correct|_weight)$", "", name)
        # A weight is a number, correct above 0.
        mark = "100" if name.endswith("weight") else "○"
        return f"question,{item},{name}\nq,x,{mark}\n", "#1,1,1\nq\nx\n"
    if role == "picture":
        return f"question,item1,answer,{name}\nq,x,1,PIPELINE\n", "$1,1,1,PIPELINE\nq\nx\n"
    if role == "tags":
        return f"question,item1,answer,{name}\nq,x,1,word\n", "#1,1,1 word\nq\nx\n"
    if role == "explanation":
        return f"question,item1,answer,{name}\nq,x,1,note\n", "#1,1,1\nq\nx\nnote\n"
    return f"{name},question,item1,answer\n7,q,x,1\n", "#1,1,1\nq\nx\n"


def dry_run(importer, csv):
    return subprocess.run([importer, "-", "--format", "csv", "-o", "out", "--dry-run", "--lang", "en"],
                          input=csv.encode("utf-8"), capture_output=True)


def main():
    importer, guide_path = sys.argv[1:3]
    with open(guide_path, encoding="utf-8") as guide_file:
        guide = guide_file.read()
    failures, tried = [], 0
    seen_roles = set()
    for label, names, _ in table_rows(guide):
        role = ROLES.get(label)
        if role:
            seen_roles.add(label)
            for name in names_in(names):
                if role == "correct" and not re.search(r"[0-9]", name):
                    continue  # the endings, shown on their own
                tried += 1
                csv, bank = case_of(role, name)
                run = dry_run(importer, csv)
                shown = run.stdout.decode("utf-8", "replace")
                if run.returncode != 0 or run.stderr or not shown.startswith(bank):
                    failures.append(f"{label} '{name}': status {run.returncode}\n{shown}"
                                    f"{run.stderr.decode('utf-8', 'replace')}")
        elif label in STYLES:
            for example in names_in(names):
                tried += 1
                csv = "question," + ",".join(f"item{i + 1}" for i in range(10)) + ",answer\n"
                csv += "q," + ",".join(CITIES) + f',"{example}"\n'
                run = dry_run(importer, csv)
                shown = run.stdout.decode("utf-8", "replace")
                errors = run.stderr.decode("utf-8", "replace")
                if run.returncode != 0 or "error" in errors or shown.startswith("#1,10,0"):
                    failures.append(f"answer '{example}': status {run.returncode}\n{shown}{errors}")
    missing = set(ROLES) - seen_roles
    if missing:
        failures.append(f"the guide has no row for {sorted(missing)}")
    for failure in failures:
        print(failure)
    print(f"{tried - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


sys.exit(main())

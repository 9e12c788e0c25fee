"""Record files as the drill page writes them (docs/record-format.md), made
by the tests from a bank's questions: the question's key computed here
from the format's own words, independently of the tools."""
import json

FNV_OFFSET = 0xCBF29CE484222325
FNV_PRIME = 0x100000001B3


def question_key(text, items, picture=b""):
    """items: (correct, bytes) in the record's order, the correct ones first."""
    data = picture + b"\n" + text + b"\n"
    for correct, item in items:
        data += (b"1" if correct else b"0") + item + b"\n"
    value = FNV_OFFSET
    for byte in data:
        value = ((value ^ byte) * FNV_PRIME) & 0xFFFFFFFFFFFFFFFF
    return "%016x" % value


def read_simple_bank(path):
    """The questions of a bank whose records are a header line and three
    body lines each, blank lines between them, in code page 932:
    [{number, key, items, correct, tags}]."""
    lines = [line.rstrip(b"\r") for line in open(path, "rb").read().split(b"\n") if line.strip()]
    questions = []
    for at in range(0, len(lines) - 3, 4):
        header = lines[at]
        fields, _, tags = header[1:].partition(b" ")
        number, count, correct = (int(f) for f in fields.split(b",")[:3])
        right = lines[at + 2].split(b",")
        wrong = lines[at + 3].split(b",")
        assert len(right) == correct and len(right) + len(wrong) == count, header
        items = [(True, i) for i in right] + [(False, i) for i in wrong]
        questions.append({"number": number, "key": question_key(lines[at + 1], items),
                          "items": count, "correct": correct, "tags": tags.split()})
    return questions


def record(learner, entries, saved=1767528000000):
    """entries: [(question, [(at, [items chosen], result)])]."""
    return {
        "morivane": "record", "version": 1,
        "bank": {"name": "data.txt", "questions": 6},
        "learner": learner, "saved": saved,
        "questions": [
            {"key": q["key"], "number": q["number"],
             "attempts": [{"at": at, "chose": chose, "result": result} for at, chose, result in attempts]}
            for q, attempts in entries],
    }


def write_record(path, value):
    with open(path, "w", encoding="utf-8") as out:
        json.dump(value, out, ensure_ascii=False)

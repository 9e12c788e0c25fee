"""Following the checker's advice word for word on a teacher's first bank:
UTF-8 with a byte-order mark, blanks after commas, a full-width digit.
The command it gives must write the Shift-JIS data.txt that the drill reads,
keep the original, and leave the faults that remain for the next run.

usage: advice_test.py CHECKER FIRST_BANK"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

checker, first_bank = (os.path.abspath(p) for p in sys.argv[1:3])
env = dict(os.environ, LC_ALL="C.UTF-8", LANG="C.UTF-8")
with open(first_bank, "rb") as f:
    original = f.read()
# The drill's data.txt as Python's own code page 932 codec writes it.
expected = original[3:].decode("utf-8").encode("cp932")
failures = []


def check(folder, name):
    done = subprocess.run([checker, name], cwd=folder, env=env, capture_output=True, text=True)
    return done.stdout


for name in ["data.txt", "bank.txt"]:
    with tempfile.TemporaryDirectory() as folder:
        shutil.copy(first_bank, os.path.join(folder, name))
        report = check(folder, name)
        advice = re.search(r"the data\.txt that the drill reads with: (.*)$", report, re.M)
        if not advice or "byte-order mark" not in report:
            failures.append(f"{name}: no advice or no byte-order mark named:\n{report}")
            continue
        done = subprocess.run(["sh", "-c", advice.group(1)], cwd=folder, capture_output=True, text=True)
        if done.returncode != 0:
            failures.append(f"{name}: the advice '{advice.group(1)}' failed: {done.stderr}")
            continue
        with open(os.path.join(folder, "data.txt"), "rb") as f:
            if f.read() != expected:
                failures.append(f"{name}: the advice wrote another data.txt")
        kept = os.path.join(folder, "data-utf8.txt" if name == "data.txt" else name)
        with open(kept, "rb") as f:
            if f.read() != original:
                failures.append(f"{name}: the UTF-8 original is not kept as {os.path.basename(kept)}")
        again = check(folder, "data.txt")
        for gone in ["UTF-8", "byte-order mark", "bears number 1 "]:
            if gone in again:
                failures.append(f"{name}: after the advice the checker still says '{gone}':\n{again}")
        for named in ["begins with a blank", "full-width digits"]:
            if named not in again:
                failures.append(f"{name}: after the advice the checker does not name '{named}':\n{again}")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)

"""Following the checker's advice word for word on a teacher's first bank:
UTF-8 with a byte-order mark, blanks after commas, a full-width digit.
The command it gives must write the Shift-JIS data.txt that the drill reads,
keep the original, and leave the faults that remain for the next run. The
same holds for the bank saved as UTF-16 (Notepad's "Unicode"), and for a
bank read from the standard input, whose command reads it from there again.

usage: advice_test.py CHECKER FIRST_BANK"""
import os
import re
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


def check(folder, name, stdin=None):
    done = subprocess.run([checker, name], cwd=folder, env=env, input=stdin, capture_output=True)
    return done.stdout.decode("utf-8")


def follow(what, folder, report, pattern, stdin=None):
    """Runs the command that the report gives; false when there is none or it fails."""
    advice = re.search(pattern, report, re.M)
    if not advice:
        failures.append(f"{what}: no advice:\n{report}")
        return False
    done = subprocess.run(["sh", "-c", advice.group(1)], cwd=folder, input=stdin, capture_output=True)
    if done.returncode != 0:
        failures.append(f"{what}: the advice '{advice.group(1)}' failed: {done.stderr!r}")
        return False
    return True


def expect_data_txt(what, folder):
    """The data.txt that the advice wrote; gives what the checker says of it."""
    with open(os.path.join(folder, "data.txt"), "rb") as f:
        if f.read() != expected:
            failures.append(f"{what}: the advice wrote another data.txt")
    again = check(folder, "data.txt")
    for gone in ["UTF-8", "UTF-16", "byte-order mark", "bears number 1 "]:
        if gone in again:
            failures.append(f"{what}: after the advice the checker still says '{gone}':\n{again}")
    return again


def expect_kept(what, folder, name, saved, kept_name):
    """The original, kept under kept_name when it was data.txt itself."""
    kept = os.path.join(folder, kept_name if name == "data.txt" else name)
    with open(kept, "rb") as f:
        if f.read() != saved:
            failures.append(f"{what}: the original is not kept as {os.path.basename(kept)}")


UTF8_ADVICE = r"the data\.txt that the drill reads with: (.*)$"
UTF16_ADVICE = r"the file is UTF-16 \(it begins with the byte-order mark 0x.. 0x..\), not Shift-JIS.* reads with: (.*)$"
text = original[3:].decode("utf-8")
utf16 = {"little-endian": b"\xff\xfe" + text.encode("utf-16-le"), "big-endian": b"\xfe\xff" + text.encode("utf-16-be")}
saved_as = [("UTF-8", original, UTF8_ADVICE, "data-utf8.txt")] + [
    (f"UTF-16 {order}", saved, UTF16_ADVICE, "data-utf16.txt") for order, saved in utf16.items()]
for encoding, saved, pattern, kept_name in saved_as:
    for name in ["data.txt", "bank.txt"]:
        what = f"{encoding} {name}"
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, name), "wb") as f:
                f.write(saved)
            report = check(folder, name)
            if encoding == "UTF-8" and "byte-order mark" not in report:
                failures.append(f"{what}: no byte-order mark named:\n{report}")
            if not follow(what, folder, report, pattern):
                continue
            again = expect_data_txt(what, folder)
            expect_kept(what, folder, name, saved, kept_name)
            for named in ["begins with a blank", "full-width digits"]:
                if named not in again:
                    failures.append(f"{what}: after the advice the checker does not name '{named}':\n{again}")

# From the standard input: each command reads the bank from there again.
piped = {
    "UTF-8 with a byte-order mark": (original, UTF8_ADVICE),
    "Shift-JIS with a byte-order mark": (b"\xef\xbb\xbf" + expected, r"byte-order mark .*remove it with: (.*)$"),
    "UTF-16": (utf16["little-endian"], UTF16_ADVICE),
}
for what, (saved, pattern) in piped.items():
    with tempfile.TemporaryDirectory() as folder:
        if follow(f"{what} from the standard input", folder, check(folder, "-", saved), pattern, saved):
            expect_data_txt(f"{what} from the standard input", folder)

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)

"""The checks of a test script: a check that fails keeps its message and
lets the script go on, so that one run tells every fault; report() ends
the script with them.

A script loads this file, and the browser driver beside it, by putting
this folder first on its path:
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
"""

failures = []
# A page far from the core's drill fails thousands of checks; the first
# of them tell why.
SHOWN_FAILURES = 40


def check(condition, message):
    """Keeps the message unless the condition holds; gives the condition."""
    if not condition:
        failures.append(message)
    return condition


def report(passed):
    """Ends the script: with its failures and exit status 1, or with the line
    that tells what passed."""
    for failure in failures[:SHOWN_FAILURES]:
        print("FAIL: " + failure)
    if failures:
        raise SystemExit("%d checks failed" % len(failures))
    print(passed)

#!/usr/bin/env python3
"""Check the mathematics shown in the built-in pictures.

The question bank grades these pictures' choices, so a wrong sign or exponent
in a drawing would make the drill mark the right answer as a miss.  Where a
picture's numbers can be read back from its SVG source they are; the symbolic
choices are restated here and checked against values computed from first
principles.  Exits non-zero when anything is off.
"""

import ast
import itertools
import math
import operator
import os
import sys
import xml.etree.ElementTree as ET
from fractions import Fraction

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SVG = "{http://www.w3.org/2000/svg}"
failures = []


def check(condition, message):
    print(("ok    " if condition else "FAIL  ") + message)
    if not condition:
        failures.append(message)


def only(matches, expected, what):
    right = [label for label, hit in matches if hit]
    check(right == [expected], "%s: matching choices %s, want only %s"
          % (what, right or "none", expected))


def svg_texts(name):
    """Every <text> of a picture as a string; superscripts become ^(...)."""
    tree = ET.parse(os.path.join(ROOT, "res", "pictures", name + ".svg"))
    out = []
    for node in tree.iter(SVG + "text"):
        parts = [node.text or ""]
        for span in node:
            inner = span.text or ""
            if int(span.get("baseline-shift", "0")) > 0:
                inner = "^(" + inner + ")"
            parts.append(inner + (span.tail or ""))
        out.append(("".join(parts).strip(), node))
    return out


_OPS = {ast.Add: operator.add, ast.Sub: operator.sub, ast.Mult: operator.mul,
        ast.Div: operator.truediv, ast.Pow: operator.pow}


def exact(expression):
    """Evaluate a drawn arithmetic expression exactly, with Fractions."""
    source = (expression.replace("×", "*").replace("−", "-")
              .replace("^", "**").replace(" ", ""))

    def walk(node):
        if isinstance(node, ast.Expression):
            return walk(node.body)
        if isinstance(node, ast.Constant) and isinstance(node.value, int):
            return Fraction(node.value)
        if isinstance(node, ast.BinOp) and type(node.op) in _OPS:
            left, right = walk(node.left), walk(node.right)
            if isinstance(node.op, ast.Div):
                return left / right
            return _OPS[type(node.op)](left, right)
        raise ValueError("not plain arithmetic: %r" % expression)
    return walk(ast.parse(source, mode="eval"))


def fractions_after_labels(name, labels):
    """Group a picture's texts into choices: label, then its pieces."""
    choices, current = {}, None
    for text, _ in svg_texts(name):
        if text in labels:
            current = choices.setdefault(text, [])
        elif current is not None:
            current.append(text)
    return choices


def hex_fraction():
    value = Fraction(int("3A2B", 16), 16 ** 2)      # 3A.2B
    check(value == Fraction(14891, 256), "16SINNSU: 3A.2B = 14891/256")
    choices = fractions_after_labels("16SINNSU", ("ア", "イ", "ウ"))
    check(sorted(choices) == ["ア", "イ", "ウ"], "16SINNSU: three choices")
    matches = []
    for label in ("ア", "イ", "ウ"):
        numerator, denominator = choices.get(label, ["0", "1"])[:2]
        matches.append((label, exact("(%s)/(%s)" % (numerator, denominator))
                        == value))
    only(matches, "イ", "16SINNSU")


def karnaugh():
    def f(a, b, c, d):
        return (not a and c) or (b and not d)
    drawn = {}
    for _, node in svg_texts("CARNOT"):
        ident = node.get("id", "")
        if len(ident) == 5 and ident[0] == "k":
            drawn[ident[1:]] = int(node.text)
    check(len(drawn) == 16, "CARNOT: 16 map cells")
    gray = ["00", "01", "11", "10"]
    want = {"00": "0011", "01": "1011", "11": "1001", "10": "0000"}
    rows_ok = all("".join(str(drawn.get(ab + cd, "?")) for cd in gray)
                  == want[ab] for ab in gray)
    check(rows_ok, "CARNOT: map rows 0011, 1011, 1001, 0000")
    cells = {}
    for a, b, c, d in itertools.product((0, 1), repeat=4):
        cells[(a, b, c, d)] = drawn.get("%d%d%d%d" % (a, b, c, d))
    check(all(cells[v] == int(bool(f(*v))) for v in cells),
          "CARNOT: map is A'C + BD'")
    choices = [
        ("ア", lambda a, b, c, d: (a and b) or (c and not d)),
        ("イ", lambda a, b, c, d: (not a and c) or (b and not d)),
        ("ウ", lambda a, b, c, d: (a and not c) or (not b and d)),
        ("エ", lambda a, b, c, d: (not a and b) or (c and d)),
    ]
    only([(label, all(int(bool(g(*v))) == cells[v] for v in cells))
          for label, g in choices], "イ", "CARNOT")


def geometric_weighted_sum():
    total = sum(Fraction(25 * n, 26 ** n) for n in range(1, 11))
    choices = fractions_after_labels("TOUHIGUTAI", ("ア", "イ", "ウ"))
    check(sorted(choices) == ["ア", "イ", "ウ"], "TOUHIGUTAI: three choices")
    matches = []
    for label in ("ア", "イ", "ウ"):
        p = choices.get(label, [])
        # numerator, denominator, operator, numerator, denominator, ...
        expression = "(%s)/(%s)" % (p[0], p[1])
        for i in range(2, len(p) - 2, 3):
            expression += " %s (%s)/(%s)" % (p[i], p[i + 1], p[i + 2])
        matches.append((label, exact(expression) == total))
    only(matches, "ウ", "TOUHIGUTAI")


def geometric_series():
    choices = [
        ("ア", lambda a, r, n: a * (1 - r ** n) / (1 - r)),
        ("イ", lambda a, r, n: a * (1 - r ** (n + 1)) / (1 - r)),
    ]
    cases = [(Fraction(a), Fraction(r), n) for a in (1, 3, -2)
             for r in (2, Fraction(1, 2), -3) for n in (1, 2, 5, 10)]
    only([(label, all(g(a, r, n) == sum(a * r ** k for k in range(n))
                      for a, r, n in cases)) for label, g in choices],
         "ア", "TOUHIKOUSIKI")


def mm1_times(rho, es):
    """Mean waiting and response time of M/M/1 from its stationary law."""
    # P(N = k) = (1 - rho) rho^k; Little's law turns the mean number in the
    # system into the mean response time.
    number = sum(k * (1 - rho) * rho ** k for k in range(20000))
    response = number / (rho / es)
    return response - es, response


def queueing():
    cases = [(rho, es) for rho in (0.1, 0.5, 0.8, 0.9) for es in (1.0, 2.5)]
    close = math.isclose
    choices = [
        ("ア", lambda rho, es: rho / (1 - rho) * es),
        ("イ", lambda rho, es: rho / (1 + rho) * es),
        ("ウ", lambda rho, es: es / rho),
        ("エ", lambda rho, es: rho * es),
    ]
    only([(label, all(close(g(rho, es), mm1_times(rho, es)[0], rel_tol=1e-9)
                      for rho, es in cases)) for label, g in choices],
         "ア", "MM1")
    choices = [("ア", lambda tw, ts: tw - ts), ("イ", lambda tw, ts: tw + ts)]
    only([(label, all(close(g(mm1_times(rho, ts)[0], ts),
                            mm1_times(rho, ts)[1], rel_tol=1e-9)
                      for rho, ts in cases)) for label, g in choices],
         "イ", "AVERAGERESPONSE")


def index_table():
    numbers = [t for t, _ in svg_texts("INDEXREGISTER") if t.isdigit()]
    want = ["3", "100"] + [str(v) for pair in zip(
        range(100, 107), (102, 104, 105, 106, 107, 108, 110)) for v in pair]
    check(numbers == want, "INDEXREGISTER: register 3, address part 100, "
          "memory 100..106 = 102 104 105 106 107 108 110")


def main():
    hex_fraction()
    karnaugh()
    geometric_weighted_sum()
    geometric_series()
    queueing()
    index_table()
    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    print("all picture checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

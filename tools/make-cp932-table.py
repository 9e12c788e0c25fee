#!/usr/bin/env python3
"""Writes tests/text/cp932-table.txt, the expected code page 932 table that
both builds' codec is checked against, from Python's own cp932 codec, which
shares no code with glibc or Windows.

One line per character code: the code, the code point it decodes to, and the
code that this code point encodes back to. Python decodes as Windows does but
for two things, which are set right here as Windows does them:
- 0x80, 0xA0 and 0xFD-0xFF are no characters of a text (the codec refuses
  them in both builds);
- of the codes that decode to one character, Windows writes the JIS X 0208
  one first, then the NEC row 13 one, then the IBM extension one, and the
  NEC-selected IBM extension one last.
"""
import os


def is_lead(byte):
    return 0x81 <= byte <= 0x9F or 0xE0 <= byte <= 0xFC


def preference(code):
    lead = code[0]
    if lead == 0x87:
        return 1
    if 0xFA <= lead <= 0xFC:
        return 2
    if lead in (0xED, 0xEE):
        return 3
    return 0


def main():
    codes = [bytes([b]) for b in range(256) if not is_lead(b)]
    codes += [bytes([lead, trail]) for lead in range(256) if is_lead(lead)
              for trail in range(256)]
    decoded = []
    for code in codes:
        if code in (b"\x80", b"\xa0", b"\xfd", b"\xfe", b"\xff"):
            continue
        try:
            text = code.decode("cp932")
        except UnicodeDecodeError:
            continue
        if len(text) == 1:
            decoded.append((code, text))
    preferred = {}
    for code, text in decoded:
        best = preferred.get(text)
        if best is None or preference(code) < preference(best):
            preferred[text] = code
    here = os.path.dirname(os.path.abspath(__file__))
    path = os.path.join(here, "..", "tests", "text", "cp932-table.txt")
    with open(path, "w", encoding="ascii", newline="\n") as table:
        for code, text in decoded:
            table.write("%s %04X %s\n" % (code.hex().upper(), ord(text),
                                          preferred[text].hex().upper()))


if __name__ == "__main__":
    main()

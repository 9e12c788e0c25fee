#!/usr/bin/env python3
"""Writes the table by which names and answers are compared loosely.

Each character maps to its compatibility normalisation (NFKC) folded to
small letters, as Python's unicodedata gives them: full-width letters and
digits become ASCII, half-width katakana full-width, circled numbers their
digits, capitals small letters. Only the characters that change are listed.
A second table joins a kana and a voiced sound mark that follow each other
into the one character NFKC makes of them, since half-width katakana write
ガ as two characters.

make-name-fold-table.py OUTPUT
"""
import sys
import unicodedata


def cpp_string(text):
    return '"' + "".join("\\x%02X" % b for b in text.encode("utf-8")) + '"'


def main():
    output = sys.argv[1]
    folds = []
    for code in range(0x110000):
        if 0xD800 <= code <= 0xDFFF:
            continue
        character = chr(code)
        folded = unicodedata.normalize("NFKC", character).casefold()
        if folded != character:
            folds.append((code, folded))
    marks = []
    for code in range(0x3040, 0x3100):
        decomposed = unicodedata.normalize("NFD", chr(code))
        if len(decomposed) == 2 and decomposed[1] in "\u3099\u309A":
            marks.append((ord(decomposed[0]), ord(decomposed[1]), code))
    lines = [
        "// Written by cmake/make-name-fold-table.py from Python's Unicode %s data."
        % unicodedata.unidata_version,
        '#include "exchange/source_text/name_fold_table.h"',
        "",
        "namespace exchange {",
        "",
        "const NameFold NAME_FOLDS[] = {",
    ]
    lines += ["    {0x%X, %s}," % (code, cpp_string(folded)) for code, folded in folds]
    lines += [
        "};",
        "const std::size_t NAME_FOLD_COUNT = sizeof NAME_FOLDS / sizeof NAME_FOLDS[0];",
        "",
        "const VoicedKana VOICED_KANA[] = {",
    ]
    lines += ["    {0x%X, 0x%X, 0x%X}," % mark for mark in marks]
    lines += [
        "};",
        "const std::size_t VOICED_KANA_COUNT = sizeof VOICED_KANA / sizeof VOICED_KANA[0];",
        "",
        "}  // namespace exchange",
        "",
    ]
    with open(output, "w", encoding="ascii", newline="\n") as out:
        out.write("\n".join(lines))


main()

#!/usr/bin/env python3
"""Writes the C++ table of close forms, run by the build: for every character
that code page 932 lacks, the text that stands closest to it in code page 932,
with the character's Unicode name.

The close form is the character's compatibility decomposition (Unicode's
NFKD, from Python's unicodedata) with its combining marks taken off: é is e
and a combining acute accent, so e; µ is Greek μ; ™ is TM. A few everyday
characters have no decomposition at all; HAND_KEPT below gives theirs, and
is applied to the decompositions as well. A character counts only when its
close form is all in code page 932 (Python's cp932 codec here; the import
checks again with the platform's own conversion).

usage: make-close-letters.py OUTPUT.cpp
"""
import sys
import unicodedata

HAND_KEPT = {
    '\u2013': '\uFF0D',  # – en dash: the dash code page 932 has is －, the one Windows writes for a minus
    '\u2014': '\u2015',  # — em dash: code page 932 holds the long dash as ― (U+2015)
    '\u2022': '\u30FB',  # • bullet: ・ is the Japanese text's bullet
    '\u2023': '\u30FB',  # ‣ triangular bullet, as •
    '\u2043': '\u30FB',  # ⁃ hyphen bullet, as •
    '\u00A9': '(c)',     # © has no decomposition; (c) is how plain text writes it
    '\u00AE': '(R)',     # ®, as ©
    '\u2044': '/',       # ⁄ fraction slash, in the decompositions of ½ ¼ ¾
    '\u00DF': 'ss',      # ß is written ss where the letter is missing
    '\u00E6': 'ae', '\u00C6': 'AE',  # æ Æ: ligatures with no decomposition
    '\u0153': 'oe', '\u0152': 'OE',  # œ Œ, as æ
    '\u00F8': 'o', '\u00D8': 'O',    # ø Ø: the stroke is no combining mark in Unicode
    '\u0142': 'l', '\u0141': 'L',    # ł Ł, as ø
    '\u0111': 'd', '\u0110': 'D',    # đ Đ, as ø
    '\u0131': 'i',                   # ı dotless i
    '\u2039': '\uFF1C', '\u203A': '\uFF1E',  # ‹ › single guillemets, as the full-width < >
    '\u00AB': '\u226A', '\u00BB': '\u226B',  # « » guillemets: ≪ ≫ are code page 932's
    '\u201A': ',', '\u201E': '"',    # ‚ „ low quotation marks
}


def in_cp932(text):
    try:
        text.encode('cp932')
        return True
    except UnicodeEncodeError:
        return False


def close_form(character):
    if character in HAND_KEPT:
        return HAND_KEPT[character]
    decomposed = unicodedata.normalize('NFKD', character)
    kept = ''.join(HAND_KEPT.get(part, part) for part in decomposed if unicodedata.category(part) != 'Mn')
    # A spacing accent (˚, ΅) decomposes to a blank and its mark: no letter.
    if kept.strip() == '' and unicodedata.category(character) != 'Zs':
        return ''
    return kept if kept != character else ''


def cpp_string(text):
    return '"' + ''.join('\\x%02X' % byte for byte in text.encode('utf-8')) + '"'


def main():
    letters, names = [], []
    for code in range(0x80, 0x110000):
        if 0xD800 <= code <= 0xDFFF:
            continue
        character = chr(code)
        if in_cp932(character):
            continue
        form = close_form(character)
        if not form or not in_cp932(form):
            continue
        letters.append('    {0x%04X, %s},' % (code, cpp_string(form)))
        names.append('    "%s",' % unicodedata.name(character, ''))
    # The names in an array of their own, which a program that never
    # reports a letter leaves out when it is linked.
    lines = [
        '// Written by tools/make-close-letters.py at build time: do not edit.',
        '#include "text/close_letters.h"',
        '',
        'namespace text {',
        '',
        'const CloseLetter CLOSE_LETTERS[] = {',
    ] + letters + [
        '};',
        'const std::size_t CLOSE_LETTER_COUNT = %d;' % len(letters),
        '',
        'const char* const CLOSE_LETTER_NAMES[] = {',
    ] + names + [
        '};',
        '',
        '}  // namespace text',
        '',
    ]
    with open(sys.argv[1], 'w', encoding='utf-8') as output:
        output.write('\n'.join(lines))


main()

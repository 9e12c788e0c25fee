#!/usr/bin/env python3
"""Writes the C++ table of close forms, run by the build: for every character
that code page 932 lacks, the text that stands closest to it in code page 932,
with the character's Unicode name; and the canonical compositions, by which
decomposed text (e and a combining acute accent) is composed first (é).

The close form is the character's compatibility decomposition (Unicode's
NFKD, from Python's unicodedata) with its combining marks taken off: é is e
and a combining acute accent, so e; µ is Greek μ; ™ is TM. A few everyday
characters have no decomposition at all; HAND_KEPT below gives theirs, and
is applied to the decompositions as well. A character counts only when its
close form is all in code page 932 (Python's cp932 codec here; the import
checks again with the platform's own conversion).

Punctuation and symbols that still have none take the form that CLDR's
Latin-ASCII transform gives them (ICU's uconv -x Latin-ASCII): ¿ as ?, ¡ as
!, · as ., ‐ as -. The invisible format characters (zero-width space, soft
hyphen, the marks of direction) are left out. A kanji takes the first of
its variants in Unicode's Unihan database (Unihan_Variants.txt, and the
traditional forms of the Jōyō and Jinmeiyō kanji in Unihan_OtherMappings.txt)
that code page 932 holds: 𠮟 as 叱, 剝 as 剥, 頰 as 頬, 塡 as 填.

usage: make-close-letters.py OUTPUT.cpp
"""
import bz2
import os
import subprocess
import sys
import unicodedata

UNICODE_DATA = '/usr/share/unicode'
# The variants of a kanji, in the order in which one is taken: the same
# character in another glyph first, then one of the same meaning.
VARIANT_FIELDS = ['kZVariant', 'kJoyoKanji', 'kJinmeiyoKanji', 'kSemanticVariant',
                  'kSpecializedSemanticVariant', 'kSimplifiedVariant', 'kTraditionalVariant']

LETTER, INVISIBLE, VARIANT, NAMED = 'CLOSE_LETTER', 'CLOSE_INVISIBLE', 'CLOSE_VARIANT', 'CLOSE_NONE'
# The characters with no close form that a report still names, so that an
# error names the character as a warning does: the letters, marks and
# symbols of the alphabets teachers write, and the emoji. The ideographs of
# the other planes, which Unicode names by their code points alone, are not.
NAMED_RANGES = [(0x80, 0x3000), (0xFB00, 0x10000), (0x1F000, 0x1FB00)]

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
    '\u00B7': '\u30FB',  # · middle dot: ・ is the Japanese text's middle dot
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


def unihan_lines(name):
    path = os.path.join(UNICODE_DATA, name)
    text = open(path, encoding='utf-8').read() if os.path.exists(path) else \
        bz2.open(path + '.bz2', 'rt', encoding='utf-8').read()
    for line in text.splitlines():
        if line.startswith('U+'):
            code, field, value = line.split('\t', 2)
            yield int(code[2:], 16), field, value


def code_points(value):
    """The code points of a Unihan value: "U+5265" or "U+7AB4<kMatthews"."""
    return [int(part[2:].split('<')[0], 16) for part in value.split() if part.startswith('U+')]


def kanji_variants():
    variants = {}
    for code, field, value in unihan_lines('Unihan_Variants.txt'):
        if field in VARIANT_FIELDS:
            variants.setdefault(code, []).extend((field, target) for target in code_points(value))
    # The Jōyō and Jinmeiyō lists name, at the form they hold, the
    # traditional form it stands for: that form's variant is the one listed.
    for code, field, value in unihan_lines('Unihan_OtherMappings.txt'):
        if field in ('kJoyoKanji', 'kJinmeiyoKanji'):
            for traditional in code_points(value.replace(':', ' ')):
                variants.setdefault(traditional, []).append((field, code))
    order = {field: rank for rank, field in enumerate(VARIANT_FIELDS)}
    return {code: [target for _, target in sorted(found, key=lambda pair: order[pair[0]])]
            for code, found in variants.items()}


def latin_ascii(characters):
    """CLDR's Latin-ASCII forms of the characters, by ICU's uconv."""
    text = '\n'.join(characters) + '\n'
    run = subprocess.run(['uconv', '-f', 'utf-8', '-t', 'utf-8', '-x', 'Latin-ASCII'],
                         input=text.encode('utf-8'), capture_output=True, check=True)
    forms = run.stdout.decode('utf-8').split('\n')
    return dict(zip(characters, forms))


def compositions():
    """(first, second, composed) of every canonical composition that NFC makes."""
    pairs = []
    for code in range(0x80, 0x110000):
        decomposition = unicodedata.decomposition(chr(code))
        if not decomposition or decomposition.startswith('<'):
            continue
        parts = [int(part, 16) for part in decomposition.split()]
        if len(parts) == 2 and unicodedata.normalize('NFC', ''.join(map(chr, parts))) == chr(code):
            pairs.append((parts[0], parts[1], code))
    return sorted(pairs)


def cpp_string(text):
    return '"' + ''.join('\\x%02X' % byte for byte in text.encode('utf-8')) + '"'


def main():
    entries = {}
    marks = []
    for code in range(0x80, 0x110000):
        if 0xD800 <= code <= 0xDFFF:
            continue
        character = chr(code)
        if in_cp932(character):
            continue
        category = unicodedata.category(character)
        if category == 'Cf':
            entries[code] = ('', unicodedata.name(character, ''), INVISIBLE)
            continue
        form = close_form(character)
        if form and in_cp932(form):
            entries[code] = (form, unicodedata.name(character, ''), LETTER)
        elif category[0] in 'PS':
            marks.append(character)
    for character, form in latin_ascii(marks).items():
        if form and form != character and in_cp932(form):
            entries[ord(character)] = (form, unicodedata.name(character, ''), LETTER)
    for low, high in NAMED_RANGES:
        for code in range(low, high):
            if code not in entries and not 0xD800 <= code <= 0xDFFF and not in_cp932(chr(code)) \
                    and unicodedata.name(chr(code), ''):
                entries[code] = (None, unicodedata.name(chr(code)), NAMED)
    for code, targets in kanji_variants().items():
        if (code in entries and entries[code][2] != NAMED) or in_cp932(chr(code)):
            continue
        for target in targets:
            if in_cp932(chr(target)):
                # Unicode names a kanji by its code point only, which the
                # report shows anyway.
                entries[code] = (chr(target), '', VARIANT)
                break
    # The names in an array of their own, which a program that never
    # reports a character leaves out when it is linked.
    lines = [
        '// Written by tools/make-close-letters.py at build time: do not edit.',
        '#include "text/close_letters.h"',
        '',
        'namespace text {',
        '',
        'const CloseLetter CLOSE_LETTERS[] = {',
    ]
    for code in sorted(entries):
        form, name, kind = entries[code]
        form_text = 'nullptr' if form is None else cpp_string(form)
        lines.append('    {0x%04X, %s, %s},' % (code, form_text, kind))
    lines += [
        '};',
        'const std::size_t CLOSE_LETTER_COUNT = %d;' % len(entries),
        '',
        'const char* const CLOSE_LETTER_NAMES[] = {',
    ]
    lines += ['    "%s",' % entries[code][1] for code in sorted(entries)]
    pairs = compositions()
    lines += [
        '};',
        '',
        'const Composition COMPOSITIONS[] = {',
    ]
    lines += ['    {0x%04X, 0x%04X, 0x%04X},' % pair for pair in pairs]
    lines += [
        '};',
        'const std::size_t COMPOSITION_COUNT = %d;' % len(pairs),
        '',
        '}  // namespace text',
        '',
    ]
    with open(sys.argv[1], 'w', encoding='utf-8') as output:
        output.write('\n'.join(lines))


main()

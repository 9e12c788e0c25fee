#!/usr/bin/env python3
"""Writes the C++ table of HTML's character references, run by the build:
every named reference of WHATWG's table (Python's html.entities.html5, with
and without its semicolon where HTML allows both), sorted by name, and the
characters that a numeric reference to 0x80-0x9F stands for (windows-1252,
as HTML decodes them).

usage: make-html-entities.py OUTPUT.cpp
"""
import html.entities
import sys


def cpp_string(text):
    return '"' + ''.join('\\x%02X' % byte for byte in text.encode('utf-8')) + '"'


def windows_1252(byte):
    try:
        return ord(bytes([byte]).decode('cp1252'))
    except UnicodeDecodeError:
        # Five bytes that windows-1252 leaves empty: HTML keeps the code point.
        return byte


def main():
    names = sorted(html.entities.html5.items(), key=lambda entry: entry[0].encode('utf-8'))
    lines = [
        '// Written by tools/make-html-entities.py at build time: do not edit.',
        '#include "exchange/source_text/html_entities.h"',
        '',
        'namespace exchange {',
        '',
        'const HtmlEntity HTML_ENTITIES[] = {',
    ]
    lines += ['    {%s, %s},' % (cpp_string(name), cpp_string(text)) for name, text in names]
    lines += [
        '};',
        'const std::size_t HTML_ENTITY_COUNT = sizeof HTML_ENTITIES / sizeof HTML_ENTITIES[0];',
        'const std::size_t HTML_ENTITY_LONGEST = %d;' % max(len(name) for name, _ in names),
        '',
        'const char32_t HTML_C1_REFERENCES[32] = {',
    ]
    lines += ['    0x%04X,' % windows_1252(byte) for byte in range(0x80, 0xA0)]
    lines += ['};', '', '}  // namespace exchange', '']
    with open(sys.argv[1], 'w', encoding='utf-8') as output:
        output.write('\n'.join(lines))


main()

#!/bin/bash
# The import reads its input in one pass and keeps only the record it reads
# and the questions so far: tens of MB of empty lines through a pipe go
# through in less address space than the input takes, and every finding
# still names its line. A workbook's zip bomb and a sheet of a million
# columns are refused in as little. A device is refused.
#
# usage: bounded_memory_test.sh MORIVANE_IMPORT WORK
set -uo pipefail
# shellcheck source=tests/support/failures.sh
. "$(dirname "$0")/../support/failures.sh"

import="$1" work="$2"
rm -rf "$work"
mkdir -p "$work"
export LC_ALL=C.UTF-8
# Far less than the 40 MB of empty lines each input holds: a whole-file
# read cannot get by in it.
address_space_kib=16000
empty_lines=40000000

# expect NAME FORMAT LINE_END STATUS EXPECTED_ERRORS EXPECTED_QUESTIONS -- HEAD TAIL
# runs the import on HEAD, the empty lines and TAIL through a pipe.
expect() {
  local name="$1" format="$2" line_end="$3" status="$4" errors="$5" questions="$6"
  local head="$8" tail="$9"
  rm -rf "$work/out"
  (
    ulimit -v "$address_space_kib"
    { printf '%b' "$head"; yes "$(printf '%b' "$line_end")" | head -n "$empty_lines"; printf '%b' "$tail"; } |
      "$import" - --format "$format" -o "$work/out" --lang en >"$work/stdout" 2>"$work/stderr"
  )
  local got=$?
  [ "$got" -eq "$status" ] || fail "$name: exit status $got, expected $status: $(head -c 300 "$work/stderr")"
  [ "$(cat "$work/stderr")" = "$(printf '%b' "$errors")" ] || fail "$name: diagnostics: $(head -c 500 "$work/stderr")"
  local counted="$questions questions"
  [ "$questions" -ne 1 ] || counted="1 question"
  grep -q "^$counted written" "$work/stdout" || fail "$name: output: $(cat "$work/stdout")"
}

first=$((empty_lines + 2))  # the header line, then the empty lines
expect "CSV, LF" csv "" 1 "-:$((first + 1)):8: error: the answer names item 3, which the question does not have; the question is left out" 1 -- \
  'question,item1,item2,answer\n' 'q,a,b,1\nq2,a,b,3\n'
expect "CSV, CR LF" csv '\r' 1 "-:$((first + 1)):8: error: the answer names item 3, which the question does not have; the question is left out" 1 -- \
  'question,item1,item2,answer\r\n' 'q,a,b,1\r\nq2,a,b,3\r\n'
expect "GIFT" gift "" 0 "" 2 -- 'q1 {=a ~b}\n' 'q2 {=a ~b}\n'
expect "Aiken" aiken "" 1 "-:$((empty_lines + 8)):1: error: the answer 'C' is not the letter of an option; the question is left out" 1 -- \
  'q1\nA. a\nB. b\nANSWER: A\n' 'q2\nA. a\nB. b\nANSWER: C\n'
# A quote that never closes would take the rest of the file into its row.
# The question after it is not read.
expect "CSV quote never closed" csv "" 1 "-:3:1: error: this question goes on for more than 256 KiB, far more than a bank holds (a quote that is never closed?): the rest of the file is not read; the question is left out" 1 -- \
  'question,item1,item2,answer\nq,a,b,1\n"q,a,b,1\n' 'q,a,b,1\n'

# A zip bomb, a sheet of 65 MiB of blanks in a workbook of 64 KiB, and a
# spreadsheet whose one cell repeats over a million columns: each is refused
# with its own words, and the import stays within the address space.
python3 - "$work" <<'PY'
import sys
import zipfile
work = sys.argv[1]
main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
relationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
with zipfile.ZipFile(f"{work}/bomb.xlsx", "w", zipfile.ZIP_DEFLATED) as book:
    book.writestr("[Content_Types].xml", "<Types/>")
    book.writestr("xl/workbook.xml", f'<workbook xmlns="{main}" xmlns:r="{relationships}"><sheets>'
                  '<sheet name="s" sheetId="1" r:id="rId1"/></sheets></workbook>')
    book.writestr("xl/_rels/workbook.xml.rels", f'<Relationships><Relationship Id="rId1" '
                  f'Type="{relationships}/worksheet" Target="worksheets/sheet1.xml"/></Relationships>')
    book.writestr("xl/worksheets/sheet1.xml", f'<worksheet xmlns="{main}"><sheetData>' + " " * (65 << 20) +
                  "</sheetData></worksheet>")
with zipfile.ZipFile(f"{work}/columns.ods", "w", zipfile.ZIP_DEFLATED) as book:
    book.writestr("mimetype", "application/vnd.oasis.opendocument.spreadsheet")
    book.writestr("content.xml", '<document-content><body><spreadsheet><table><table-row>'
                  '<table-cell number-columns-repeated="1000000"><p>x</p></table-cell>'
                  "</table-row></table></spreadsheet></body></document-content>")
PY
refused() {
  local name="$1" expected="$2"
  (
    ulimit -v "$address_space_kib"
    "$import" - -o "$work/out" --lang en <"$work/$name" >"$work/stdout" 2>"$work/stderr"
  )
  local got=$?
  [ "$got" -eq 2 ] || fail "$name: exit status $got, expected 2: $(head -c 300 "$work/stderr")"
  [ "$(cat "$work/stderr")" = "$expected" ] || fail "$name: diagnostics: $(head -c 500 "$work/stderr")"
}
refused bomb.xlsx "-: error: the workbook's part xl/worksheets/sheet1.xml unpacks to more than 64 MiB, far more than a question table (a zip bomb?)"
refused columns.ods "-: error: the sheet has a cell beyond column XFD or row 1048576, the edges of a spreadsheet"

# A device never ends.
"$import" /dev/zero --format csv -o "$work/zero" --lang en >"$work/stdout" 2>"$work/stderr"
status=$?
[ "$status" -eq 2 ] || fail "/dev/zero: exit status $status"
grep -q "^/dev/zero: error: it is a device" "$work/stderr" || fail "/dev/zero: $(cat "$work/stderr")"
[ ! -e "$work/zero" ] || fail "/dev/zero: a folder was written"

report "the import stayed within $address_space_kib KiB on every input"

#!/bin/bash
# A tool that must report every one of a million faulty lines does so in
# the address space of a small bank: it keeps no list of the lines it
# reported, nor of the findings still to report, nor its report whole, each
# line of which names the file. Without that, a few MB of '#' lines or of
# one-cell CSV rows take hundreds of MB.
#
# usage: bounded_reports_test.sh BUILD WORK
set -uo pipefail
# shellcheck source=tests/support/failures.sh
. "$(dirname "$0")/../support/failures.sh"

build="$1" work="$2"
rm -rf "$work"
# The files lie some 250 characters deep, as in a checkout nested in many
# folders, so that a tool that kept the path for each finding would pass
# the bound.
for ((depth = 1; ${#work} < 250; ++depth)); do
  work+="/folder-$depth"
done
mkdir -p "$work"
export LC_ALL=C.UTF-8
# A list of 16 bytes a line, or a finding kept for each, takes far more than
# this for the inputs below; one record and the tool itself take far less.
address_space_kib=16000
lines=1000000

# One header line of the drill's form, then a million that bear no number.
{ printf '#1,2,1\r\nq\r\nA\r\nB\r\n'; yes '#' | head -n "$lines" | sed 's/$/\r/'; } >"$work/headers.txt"
# Question 1 and a million header lines of number 1 again, each with the tag
# 分野, in code page 932 as a bank holds it.
tag="$(printf '分野' | iconv -f UTF-8 -t CP932)"
{ printf '#1,2,1 %s\r\nq\r\nA\r\nB\r\n' "$tag"; yes "#1,2,1 $tag" | head -n "$lines" | sed 's/$/\r/'; } >"$work/tagged.txt"
# A header row, a question, then a million rows of one cell each.
{ printf 'question,item1,item2,answer\r\nq,A,B,1\r\n'; yes 'x' | head -n "$lines" | sed 's/$/\r/'; } >"$work/rows.csv"
last_header=$((lines + 4))
last_row=$((lines + 2))

# run_within NAME STATUS STREAM REPORTED TOOL ARGUMENTS...: the tool within
# the address space, its exit status and the count of the lines of STREAM
# (stdout or stderr).
run_within() {
  local name="$1" status="$2" stream="$3" reported="$4"
  shift 4
  (
    ulimit -v "$address_space_kib"
    "$@" --lang en >"$work/stdout" 2>"$work/stderr"
  )
  local got=$?
  [ "$got" -eq "$status" ] || fail "$name: exit status $got, expected $status: $(head -c 300 "$work/stderr")"
  local count
  count="$(wc -l <"$work/$stream")"
  [ "$count" -eq "$reported" ] || fail "$name: $count lines on the $stream, expected $reported"
}

# expect NAME STATUS REPORTED FIRST LAST -- TOOL ARGUMENTS...: as run_within,
# of the standard error, and its first and last lines.
expect() {
  local name="$1" status="$2" reported="$3" first="$4" last="$5"
  shift 6
  run_within "$name" "$status" stderr "$reported" "$@"
  [ "$(head -n 1 "$work/stderr")" = "$first" ] || fail "$name: first line: $(head -n 1 "$work/stderr")"
  [ "$(tail -n 1 "$work/stderr")" = "$last" ] || fail "$name: last line: $(tail -n 1 "$work/stderr")"
}

no_number="error: this header line bears no question number, so the drill never shows its record: left out (see morivane-check)"
expect export 1 "$lines" "$work/headers.txt:5: $no_number" "$work/headers.txt:$last_header: $no_number" -- \
  "$build/morivane-export" "$work/headers.txt" -o "$work/export.gift"
cmp -s "$work/export.gift" <(printf 'q {\n\t=A\n\t~B\n}\n') || fail "export: question 1 is not the export"
# The pick names only the lines it was asked for; it must still walk past
# the others without keeping them.
expect pick 0 0 "" "" -- "$build/morivane-pick" "$work/headers.txt" --numbers 1 -o "$work/picked"
cmp -s "$work/picked/data.txt" <(printf '#1,2,1\r\nq\r\nA\r\nB\r\n') || fail "pick: question 1 is not the picked bank"
# Picked by a tag that every line carries, the pick names each of them.
again="error: the drill never shows this record of question 1: it asks for questions 1 to 999, each from the first header line that bears its number; left out (see morivane-check)"
expect pick_tag 1 "$lines" "$work/tagged.txt:5: $again" "$work/tagged.txt:$last_header: $again" -- \
  "$build/morivane-pick" "$work/tagged.txt" --tag 分野 -o "$work/picked-tag"
cmp -s "$work/picked-tag/data.txt" <(printf '#1,2,1 %s\r\nq\r\nA\r\nB\r\n' "$tag") ||
  fail "pick: question 1 is not the bank picked by its tag"

empty_row="warning: no item is correct: the right answer is to select none"
no_items="error: the question has no items; the question is left out"
expect import 1 $((2 * lines)) "$work/rows.csv:3:1: $empty_row" "$work/rows.csv:$last_row:1: $no_items" -- \
  "$build/morivane-import" "$work/rows.csv" -o "$work/imported"
grep -q "^1 question written to $work/imported/data.txt, $lines left out$" "$work/stdout" ||
  fail "import: summary: $(cat "$work/stdout")"

# The checker sorts its report by line, so it keeps what it names until the
# end: the first findings of each message, and a count of the rest.
# A million records of which the drill shows the first 999: the others bear
# their numbers again.
awk -v count="$lines" 'BEGIN { for (n = 0; n < count; ++n) printf "#%d,2,1\r\nq\r\nA\r\nB\r\n", n % 999 + 1 }' \
  >"$work/records.txt"
# expect_report NAME STATUS LINES SECOND_LAST LAST -- TOOL ARGUMENTS...: as
# expect, of a report on the standard output.
expect_report() {
  local name="$1" status="$2" reported="$3" second_last="$4" last="$5"
  shift 6
  run_within "$name" "$status" stdout "$reported" "$@"
  [ "$(tail -n 2 "$work/stdout" | head -n 1)" = "$second_last" ] || fail "$name: $(tail -n 2 "$work/stdout" | head -n 1)"
  [ "$(tail -n 1 "$work/stdout")" = "$last" ] || fail "$name: last line: $(tail -n 1 "$work/stdout")"
}
named=10000
expect_report "check of header lines" 1 $((2 + named + 2)) \
  "$work/headers.txt:$((named + 5)): warning: ... and $((lines - named)) more findings like the one on line $((named + 4)), from this line on, not named one by one" \
  "$((lines + 1)) questions, 2 errors, $lines warnings" -- "$build/morivane-check" "$work/headers.txt"
again_from=$((999 * 4 + 1))
expect_report "check of records" 1 $((1 + named + 2)) \
  "$work/records.txt:$((again_from + 4 * named)): warning: ... and $((lines - 999 - named)) more findings like the one on line $((again_from + 4 * (named - 1))), from this line on, not named one by one" \
  "$lines questions, 1 error, $((lines - 999)) warnings" -- "$build/morivane-check" "$work/records.txt"

# The proof shows the records that the drill can reach and counts the rest in
# one line: its page stays the size of the questions' pages.
for bank in headers records; do
  rm -f "$work/$bank.html"
  (
    ulimit -v "$address_space_kib"
    "$build/morivane-proof" "$work/$bank.txt" -o "$work/$bank.html" --lang en >/dev/null 2>"$work/stderr"
  )
  got=$?
  [ "$got" -eq 1 ] || fail "proof of $bank: exit status $got, expected 1: $(tail -c 300 "$work/stderr")"
  size="$(stat -c %s "$work/$bank.html" 2>/dev/null || echo 0)"
  [ "$size" -gt 0 ] && [ "$size" -lt 4000000 ] || fail "proof of $bank: a page of $size bytes"
done
grep -q "data-count=\"$lines\"" "$work/headers.html" || fail "proof of header lines: the page does not count $lines of them"
grep -q "data-count=\"$((lines - 999))\"" "$work/records.html" ||
  fail "proof of records: the page does not count the $((lines - 999)) that the drill never shows"
[ "$(grep -c '<article' "$work/records.html")" -eq 999 ] || fail "proof of records: not one card for each of 999 questions"

report "every tool reported each faulty line within $address_space_kib KiB"

#!/bin/bash
# The bank tools on input that a file system or a user can hand them: pipes,
# FIFOs, devices, folders, endless input, a full disk, a reader that goes
# away, too little memory. Each must end with the right verdict, or with
# exit status 2 and a message, and never hang or crash.
#
# usage: hostile_input_test.sh TOOLS_FOLDER FIXTURES WORK
set -uo pipefail
# shellcheck source=tests/support/failures.sh
. "$(dirname "$0")/../support/failures.sh"

tools="$1" fixtures="$2" work="$3"
rm -rf "$work"
mkdir -p "$work"
check="$tools/morivane-check"
# expect NAME STATUS OUTPUT_PATTERN ERROR_PATTERN -- COMMAND...
expect() {
  local name="$1" status="$2" output="$3" errors="$4"
  shift 5
  timeout 60 "$@" >"$work/out" 2>"$work/err"
  local got=$?
  [ "$got" -eq "$status" ] || fail "$name: exit status $got, expected $status; stderr: $(head -c 300 "$work/err")"
  [ -z "$output" ] || grep -q -- "$output" "$work/out" || fail "$name: stdout lacks '$output': $(head -c 300 "$work/out")"
  [ -z "$errors" ] || grep -q -- "$errors" "$work/err" || fail "$name: stderr lacks '$errors': $(head -c 300 "$work/err")"
}

export LC_ALL=C.UTF-8
bank="$fixtures/faults.txt"
verdict="10 questions, 5 errors, 6 warnings"

# A pipe, through standard input and through /dev/stdin: the same verdict
# as the file gives, though the input cannot be rewound.
expect "a pipe on -" 1 "$verdict" "" -- bash -c "cat '$bank' | '$check' -"
expect "a pipe on /dev/stdin" 1 "$verdict" "" -- bash -c "cat '$bank' | '$check' /dev/stdin"

# A FIFO that is written once.
mkfifo "$work/fifo"
(cat "$bank" >"$work/fifo") &
expect "a FIFO written once" 1 "$verdict" "" -- "$check" "$work/fifo"
wait

# Devices never end, and a folder is no bank.
ln -s /dev/zero "$work/zero-link.txt"
for tool in morivane-check morivane-proof morivane-export morivane-pick; do
  options=()
  case "$tool" in
    morivane-proof) options=(-o "$work/proof.html") ;;
    morivane-export) options=(-o "$work/export.gift") ;;
    morivane-pick) options=(--numbers 1 -o "$work/pick") ;;
  esac
  expect "$tool on /dev/zero" 2 "" "device" -- "$tools/$tool" /dev/zero "${options[@]}"
  expect "$tool on a link to /dev/zero" 2 "" "device" -- "$tools/$tool" "$work/zero-link.txt" "${options[@]}"
  expect "$tool on a folder" 2 "" "folder" -- "$tools/$tool" "$work" "${options[@]}"
done
expect "the checker on /dev/zero as standard input" 2 "" "device" -- bash -c "'$check' - </dev/zero"

# Endless input through a pipe stops at the size limit.
expect "endless input" 2 "" "larger than 512 MiB" -- \
  bash -c "yes \"\$(head -c 1000 /dev/zero | tr '\\0' x)\" | '$check' -"

# A report that cannot be written.
expect "a full disk" 2 "" "cannot write the output" -- bash -c "'$check' '$bank' >/dev/full"
# A reader that goes away before the report: a report far larger than a
# pipe holds, read by nobody.
for number in $(seq 1 3000); do echo "#x$number"; done >"$work/many-warnings.txt"
expect "a closed pipe" 0 "" "closed pipe" -- \
  bash -c "'$check' '$work/many-warnings.txt' | true; exit \$(( \${PIPESTATUS[0]} == 2 ? 0 : 1 ))"

# Too little memory for the findings that a huge bank names: the tool says
# so. The checker itself starts in far less; what it names of a bank takes
# a few MB however long the bank.
awk 'BEGIN { for (i = 0; i < 4000000; ++i) print "#1" }' >"$work/headers.txt"
expect "out of memory" 2 "" "out of memory" -- bash -c "ulimit -v 9000; '$check' '$work/headers.txt'"

report "every hostile input ended cleanly"

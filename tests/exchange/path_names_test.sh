#!/bin/bash
# Every bank tool on a table of folder and file names that Japanese teachers
# give: names whose last letter has 0x5C ('\') as its second Shift-JIS byte
# (表 ソ 能 予 十), a name with a space, one with 𠮷 (which code page 932
# lacks) and a path deeper than Windows' 260 letters. For each name: import
# NAME.csv into its default folder NAME, import into -o NAME, then check,
# proofread, make the drill page of, export and pick NAME/data.txt; each
# must write exactly where it is told, and nothing beside the folder.
#   path_names_test.sh TOOL_FOLDER WORK_FOLDER [EMULATOR]
# With an emulator (scripts/wine-run) the tools are the Windows build: they
# are given paths with '\', and their messages are code page 932, in which
# 𠮷 is written U+20BB7.
set -uo pipefail
# shellcheck source=tests/support/failures.sh
. "$(dirname "$0")/../support/failures.sh"

mkdir -p "$2"
tools="$(cd "$1" && pwd)" work="$(cd "$2" && pwd)" emulator="${3:-}"
csv="$(cd "$(dirname "$0")" && pwd)/cases/csv-japanese.csv"
if [ -n "$emulator" ]; then
  emulator="$(realpath "$emulator")"
  suffix=.exe separator='\'
else
  suffix="" separator=/
fi

# run LOG TOOL ARGUMENT...: the tool's status; its output (as UTF-8) in LOG.
run() {
  local log=$1 tool=$2
  shift 2
  ${emulator:+"$emulator"} "$tools/morivane-$tool$suffix" "$@" --lang en >"$log.bytes" 2>&1
  local status=$?
  if [ -n "$emulator" ]; then iconv -f CP932 -t UTF-8 "$log.bytes" >"$log"; else cp "$log.bytes" "$log"; fi
  return $status
}

# The name as the tool is given it, and as its messages show it.
given() { local path="$1"; echo "${path//\//$separator}"; }
shown() {
  local path
  path="$(given "$1")"
  if [ -n "$emulator" ]; then echo "${path//𠮷/U+20BB7}"; else echo "$path"; fi
}

# Only the expected names, and what is in them, are in the folder.
expect_only() {
  local name=$1 folder=$2
  shift 2
  local found expected
  found="$(cd "$folder" && find . -mindepth 1 -maxdepth 1 -printf '%f\n' | sort)"
  expected="$(printf '%s\n' "$@" | sort)"
  [ "$found" = "$expected" ] || fail "$name: ${folder#"$work/"} holds [$(echo $found)], not [$(echo $expected)]"
}

deep="深い階層の成績表"
for level in $(seq 2 25); do deep="$deep/深い階層の成績表"; done

# NAME, the case's name: the folder NAME and the file NAME.csv.
cases=(
  "成績表"
  "予定表"
  "ソフトのソ"
  "性能"
  "十"
  "予定 表"
  "𠮷野の成績表"
  "$deep"
)

# Each step of a case, up to the first that fails, for the case's NUMBER
# and NAME: in the folder default/, import NAME.csv into its default folder;
# in given/, import -o NAME, then the tools on NAME/data.txt.
start_case() {
  number=$1 name=$2 place="$work/$1/$3"
  last="$(basename "$name")"
  parent="$(dirname "$name")"
  label="case $number ($last, $3)" log="$work/$1/$3.log"
  mkdir -p "$place/$parent"
  cd "$place" || exit 1
}

# The default folder is the file's name without its extension.
try_default_folder() {
  start_case "$1" "$2" default
  cp "$csv" "$name.csv"
  run "$log" import "$(given "$name.csv")" || fail "$label: import into the default folder failed: $(cat "$log")" || return
  expect_only "$label" "$place/$parent" "$last.csv" "$last" || return
  expect_only "$label" "$place/$name" data.txt seikai.wav miss.wav || return
  grep -qF "3 questions written to $(shown "$name/data.txt")," "$log" ||
    fail "$label: the import names another file: $(cat "$log")"
}

try_given_folder() {
  start_case "$1" "$2" given
  cp "$csv" bank.csv
  local beside_bank=()
  if [ "$parent" = . ]; then beside_bank=(bank.csv); fi
  run "$log" import bank.csv -o "$(given "$name")" || fail "$label: import -o failed: $(cat "$log")" || return
  expect_only "$label" "$place/$parent" "$last" "${beside_bank[@]}" || return
  expect_only "$label" "$place/$name" data.txt seikai.wav miss.wav || return

  local bank
  bank="$(given "$name/data.txt")"
  run "$log" check "$bank" || fail "$label: check failed: $(cat "$log")" || return
  grep -qx "3 questions, 0 errors, 0 warnings" "$log" || fail "$label: check read another bank: $(cat "$log")" || return
  run "$log" proof "$bank" || fail "$label: proof failed: $(cat "$log")" || return
  grep -qF "to $(shown "$name/proof.html")" "$log" || fail "$label: the proof names another page: $(cat "$log")" || return
  run "$log" web "$bank" || fail "$label: web failed: $(cat "$log")" || return
  grep -qF "to $(shown "$name/drill.html")" "$log" || fail "$label: the drill page names another page: $(cat "$log")" || return
  run "$log" export "$bank" -o "$(given "$name/$last.csv")" || fail "$label: export failed: $(cat "$log")" || return
  run "$log" pick "$bank" --numbers 1 -o "$(given "$name/picked")" || fail "$label: pick failed: $(cat "$log")" || return
  expect_only "$label" "$place/$parent" "$last" "${beside_bank[@]}" || return
  expect_only "$label" "$place/$name" data.txt seikai.wav miss.wav proof.html drill.html "$last.csv" picked || return
  expect_only "$label" "$place/$name/picked" data.txt seikai.wav miss.wav || return
  [ "$(grep -c '^[#$]' "$place/$name/picked/data.txt")" = 1 ] || fail "$label: the pick holds not 1 question" || return
  [ -s "$place/$name/$last.csv" ] || fail "$label: the export is empty"
}

rm -rf "$work"
number=0
for name in "${cases[@]}"; do
  number=$((number + 1))
  try_default_folder "$number" "$name"
  try_given_folder "$number" "$name"
done
cd / || exit 1

report "every tool wrote where it was told, for ${#cases[@]} names"

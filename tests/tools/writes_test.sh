#!/bin/bash
# Every bank tool that writes a file, where writing is hard: a file system
# without hard links (a USB stick, a network drive), a target that is no
# file, a write that fails, a tool stopped halfway, a file that appears
# while the tool works, and two tools writing one folder at once. A write
# either puts the whole new file in place or leaves what was there, says
# why with exit status 2, and never leaves its temporary file behind.
#
# usage: writes_test.sh TOOLS_FOLDER WRITE_FAULTS_SHIM SOURCE_DIR WORK
set -uo pipefail
# shellcheck source=tests/support/failures.sh
. "$(dirname "$0")/../support/failures.sh"

tools="$1" shim="$2" source="$3" work="$4"
rm -rf "$work"
mkdir -p "$work"
cases="$source/tests/exchange/cases"
csv="$cases/csv-japanese.csv" csv_bank="$cases/csv-japanese.bank"
gift="$cases/gift-moodle.gift" gift_bank="$cases/gift-moodle.bank"
bank="$cases/tagged.bank"
export LC_ALL=C.UTF-8

# expect NAME STATUS ERROR_PATTERN -- COMMAND...: a hang is a failure too.
expect() {
  local name="$1" status="$2" errors="$3"
  shift 4
  timeout 30 "$@" >"$work/out" 2>"$work/err" </dev/null
  local got=$?
  [ "$got" -eq "$status" ] || fail "$name: exit status $got, expected $status; stderr: $(head -c 300 "$work/err")"
  [ -z "$errors" ] || grep -q -- "$errors" "$work/err" || fail "$name: stderr lacks '$errors': $(head -c 300 "$work/err")"
}

# No temporary file is left in a folder, whatever happened.
expect_no_leftovers() {
  local name="$1" folder="$2" left
  left="$(find "$folder" -name '*.part*')"
  [ -z "$left" ] || fail "$name: left behind: $left"
}

expect_same() {
  cmp -s "$2" "$3" || fail "$1: $2 is not $3"
}

expect_absent() {
  [ -e "$2" ] && fail "$1: $2 was written"
}

# A drill folder as the import writes it: the bank, and the sample's sounds.
expect_drill_folder() {
  local name="$1" folder="$2" wanted="$3"
  expect_same "$name" "$folder/data.txt" "$wanted"
  for sound in seikai.wav miss.wav; do expect_same "$name" "$folder/$sound" "$source/examples/$sound"; done
}

import=("$tools/morivane-import" --lang en)
export=("$tools/morivane-export" --lang en)
pick=("$tools/morivane-pick" --lang en)
proof=("$tools/morivane-proof" --lang en)

# --- A file system without hard links, where link() fails with EPERM.
fat="$work/fat"
mkdir -p "$fat"
touch "$fat/a"
without_links=(env NO_HARD_LINKS=1 LD_PRELOAD="$shim")
"${without_links[@]}" ln "$fat/a" "$fat/b" 2>/dev/null && fail "the shim lets link() through"
rm -f "$fat/a" "$fat/b"
expect "import without hard links" 0 "" -- "${without_links[@]}" "${import[@]}" "$csv" -o "$fat/import"
expect_drill_folder "import without hard links" "$fat/import" "$csv_bank"
# --force over a folder that has a bank but not its sounds: they are added.
mkdir -p "$fat/forced"
echo "old bank" >"$fat/forced/data.txt"
expect "import --force without hard links" 0 "" -- "${without_links[@]}" "${import[@]}" "$gift" -o "$fat/forced" --force
expect_drill_folder "import --force without hard links" "$fat/forced" "$gift_bank"
for force in "" --force; do
  expect "pick $force without hard links" 0 "" -- \
    "${without_links[@]}" "${pick[@]}" "$bank" --numbers 3,2 -o "$fat/pick" $force
  expect_drill_folder "pick $force without hard links" "$fat/pick" "$cases/pick-numbers.bank"
  expect "export $force without hard links" 0 "" -- \
    "${without_links[@]}" "${export[@]}" "$bank" -o "$fat/tagged.gift" $force
  expect_same "export $force without hard links" "$fat/tagged.gift" "$cases/tagged.gift"
  # The second run replaces the page of the first, with or without --force.
  expect "proof $force without hard links" 0 "" -- "${without_links[@]}" "${proof[@]}" "$bank" -o "$fat/proof.html" $force
  grep -q "morivane-proof" "$fat/proof.html" || fail "proof $force without hard links: no page"
done
echo "<p>notes</p>" >"$fat/notes.html"
expect "proof --force over a file without hard links" 0 "" -- \
  "${without_links[@]}" "${proof[@]}" "$bank" -o "$fat/notes.html" --force
grep -q "morivane-proof" "$fat/notes.html" || fail "proof --force without hard links: the file is not replaced"
expect_no_leftovers "without hard links" "$fat"

# --- Only a file is ever replaced, with --force too: not a FIFO, a folder,
# a link to a folder, to a device or to a file, nor the link itself.
special="$work/special"
mkdir -p "$special/folder"
echo "a file of mine" >"$special/file"
mkfifo "$special/fifo"
ln -s "$special/folder" "$special/folder-link"
ln -s /dev/null "$special/null-link"
ln -s "$special/file" "$special/file-link"
# What each is, by its inode, its kind and where it links to.
what_is_there() { (cd "$special" && stat -c '%i %F %N %s' fifo folder folder-link null-link file-link file) && stat -c '%F %t %T' /dev/null; }
before="$(what_is_there)"
# the target | what the error says of it
kinds=(
  "fifo|it is a device or a FIFO, not a file"
  "folder|it is a folder, not a file"
  "folder-link|it is a symbolic link"
  "null-link|it is a symbolic link"
  "file-link|it is a symbolic link"
)
for entry in "${kinds[@]}"; do
  target="${entry%%|*}" message="${entry#*|}"
  for force in "" --force; do
    expect "export -o $target $force" 2 "$target: error: $message" -- \
      "${export[@]}" "$bank" --format gift -o "$special/$target" $force
    expect "proof -o $target $force" 2 "$target: error: $message" -- "${proof[@]}" "$bank" -o "$special/$target" $force
    # The import's and the pick's file is data.txt in the folder.
    for tool in import pick; do
      drill="$work/drill-$tool"
      rm -rf "$drill"
      mkdir -p "$drill"
      case "$target" in
        fifo) mkfifo "$drill/data.txt" ;;
        folder) mkdir "$drill/data.txt" ;;
        *) ln -s "$(readlink "$special/$target")" "$drill/data.txt" ;;
      esac
      kept="$(stat -c '%i %F %N' "$drill/data.txt")"
      if [ "$tool" = import ]; then
        expect "import into a data.txt that is a $target $force" 2 "data.txt: error: $message" -- \
          "${import[@]}" "$csv" -o "$drill" $force
      else
        expect "pick into a data.txt that is a $target $force" 2 "data.txt: error: $message" -- \
          "${pick[@]}" "$bank" --numbers 1 -o "$drill" $force
      fi
      [ "$(stat -c '%i %F %N' "$drill/data.txt")" = "$kept" ] || fail "$tool into a data.txt that is a $target: replaced"
      expect_no_leftovers "$tool into a data.txt that is a $target" "$drill"
    done
    [ "$(what_is_there)" = "$before" ] || fail "-o $target $force: replaced: $(what_is_there)"
  done
done
# The import's and the pick's -o is the drill folder: what is there and is
# no folder is named as such, and left as it is.
for target in file fifo null-link /dev/null; do
  case "$target" in /*) given="$target" ;; *) given="$special/$target" ;; esac
  for force in "" --force; do
    expect "import -o $target $force" 2 "$target: error: it is there and is no folder" -- \
      "${import[@]}" "$csv" -o "$given" $force
    expect "pick -o $target $force" 2 "$target: error: it is there and is no folder" -- \
      "${pick[@]}" "$bank" --numbers 1 -o "$given" $force
  done
done
[ "$(what_is_there)" = "$before" ] || fail "-o a drill folder that is no folder: replaced: $(what_is_there)"
[ "$(cat "$special/file")" = "a file of mine" ] || fail "the linked file was changed"
expect_no_leftovers "special files" "$special"

# --- A failed write says why: files past the size limit fail as on a full
# disk, while the tool's few diagnostics stay below it.
limited=(bash -c "trap '' XFSZ; ulimit -f 8; exec \"\$@\"" limited)
full="$work/full"
mkdir -p "$full/old"
echo "old bank" >"$full/old/data.txt"
too_large="error: cannot write the output: File too large"
expect "import past the size limit" 2 "$too_large" -- "${limited[@]}" "${import[@]}" "$csv" -o "$full/new"
expect_absent "import past the size limit, its sounds first" "$full/new/data.txt"
expect "import --force past the size limit" 2 "$too_large" -- "${limited[@]}" "${import[@]}" "$csv" -o "$full/old" --force
[ "$(cat "$full/old/data.txt")" = "old bank" ] || fail "import --force past the size limit: the old bank is lost"
expect "pick past the size limit" 2 "$too_large" -- "${limited[@]}" "${pick[@]}" "$bank" --numbers 1 -o "$full/pick"
expect_absent "pick past the size limit, its sounds first" "$full/pick/data.txt"
expect "export past the size limit" 2 "sample.csv: $too_large" -- \
  "${limited[@]}" "${export[@]}" "$source/examples/data.txt" -o "$full/sample.csv"
expect_absent "export past the size limit" "$full/sample.csv"
expect "proof past the size limit" 2 "page.html: $too_large" -- "${limited[@]}" "${proof[@]}" "$bank" -o "$full/page.html"
expect_absent "proof past the size limit" "$full/page.html"
expect_no_leftovers "past the size limit" "$full"

# --- A tool stopped while it writes leaves what was there, and no
# temporary file, and the signal still ends it; a stop that the caller
# ignores stays ignored.
stops="$work/stops"
mkdir -p "$stops"
for number in 2 15; do
  stopped=(env --default-signal=INT,TERM WRITE_FAULT="signal $number" LD_PRELOAD="$shim")
  rm -rf "$stops/drill"
  expect "import stopped by signal $number" $((128 + number)) "" -- \
    "${stopped[@]}" WRITE_FAULT_FILE=data.txt.part "${import[@]}" "$csv" -o "$stops/drill"
  expect_absent "import stopped by signal $number" "$stops/drill/data.txt"
  echo "old bank" >"$stops/drill/data.txt"
  expect "import --force stopped by signal $number" $((128 + number)) "" -- \
    "${stopped[@]}" WRITE_FAULT_FILE=data.txt.part "${import[@]}" "$csv" -o "$stops/drill" --force
  [ "$(cat "$stops/drill/data.txt")" = "old bank" ] || fail "import --force stopped by signal $number: the old bank is lost"
  expect "export stopped by signal $number" $((128 + number)) "" -- \
    "${stopped[@]}" WRITE_FAULT_FILE=tagged.csv.part "${export[@]}" "$bank" -o "$stops/tagged.csv"
  expect_absent "export stopped by signal $number" "$stops/tagged.csv"
  expect "proof stopped by signal $number" $((128 + number)) "" -- \
    "${stopped[@]}" WRITE_FAULT_FILE=page.html.part "${proof[@]}" "$bank" -o "$stops/page.html"
  expect_absent "proof stopped by signal $number" "$stops/page.html"
done
# A stop just as the temporary file is made, and just before it takes the
# path's name: no temporary file stays, and the path holds the old file or
# the new one whole.
stopped_at=(env --default-signal=TERM WRITE_FAULT="signal 15" WRITE_FAULT_FILE=tagged.gift.part LD_PRELOAD="$shim")
expect "export stopped as its temporary file is made" 143 "" -- \
  "${stopped_at[@]}" WRITE_FAULT_AT=open "${export[@]}" "$bank" -o "$stops/tagged.gift"
expect_absent "export stopped as its temporary file is made" "$stops/tagged.gift"
expect "export stopped as its file is renamed into place" 143 "" -- \
  "${stopped_at[@]}" WRITE_FAULT_AT=rename "${export[@]}" "$bank" -o "$stops/tagged.gift"
expect_same "export stopped as its file is renamed into place" "$stops/tagged.gift" "$cases/tagged.gift"
expect_no_leftovers "stopped as the temporary file is made or renamed" "$stops"
# Two stops in a row, as timeout sends them, again and again: the second
# must not end the tool before the first has removed its temporary file.
for round in $(seq 1 100); do
  expect "export stopped twice, round $round" 143 "" -- \
    env --default-signal=TERM WRITE_FAULT="signals 15" WRITE_FAULT_FILE=tagged.csv.part LD_PRELOAD="$shim" \
    "${export[@]}" "$bank" -o "$stops/tagged.csv"
  left="$(find "$stops" -name '*.part*')"
  [ -z "$left" ] || { fail "export stopped twice, round $round: left behind: $left"; break; }
done
expect "a stop that the caller ignores" 0 "" -- \
  env --ignore-signal=INT WRITE_FAULT="signal 2" WRITE_FAULT_FILE=page.html.part LD_PRELOAD="$shim" \
  "${proof[@]}" "$bank" -o "$stops/page.html"
grep -q "morivane-proof" "$stops/page.html" || fail "a stop that the caller ignores: no page"
expect_no_leftovers "stopped writes" "$stops"

# --- What is at the path just before the rename counts: a file that
# appeared meanwhile is kept without --force, and a FIFO even with it.
late="$work/late"
mkdir -p "$late"
expect "export onto a file that appears" 2 "tagged.gift: error: it exists already" -- \
  env WRITE_FAULT_FILE=tagged.gift.part WRITE_FAULT="file $late/tagged.gift" LD_PRELOAD="$shim" \
  "${export[@]}" "$bank" -o "$late/tagged.gift"
[ "$(cat "$late/tagged.gift")" = "someone else's" ] || fail "export onto a file that appears: it was replaced"
expect "import onto a bank that appears" 2 "data.txt: error: it exists already" -- \
  env WRITE_FAULT_FILE=data.txt.part WRITE_FAULT="file $late/drill/data.txt" LD_PRELOAD="$shim" \
  "${import[@]}" "$csv" -o "$late/drill"
[ "$(cat "$late/drill/data.txt")" = "someone else's" ] || fail "import onto a bank that appears: it was replaced"
expect "proof --force onto a FIFO that appears" 2 "page.html: error: it is a device or a FIFO" -- \
  env WRITE_FAULT_FILE=page.html.part WRITE_FAULT="fifo $late/page.html" LD_PRELOAD="$shim" \
  "${proof[@]}" "$bank" -o "$late/page.html" --force
[ -p "$late/page.html" ] || fail "proof --force onto a FIFO that appears: it was replaced"
expect_no_leftovers "files that appear" "$late"

# --- Two imports with --force into one folder at once, again and again:
# neither has cause to fail, and the folder holds one of the two banks
# whole, with its sounds.
race="$work/race"
failures_before_race="$failures"
for round in $(seq 1 150); do
  rm -rf "$race"
  "${import[@]}" "$csv" -o "$race" --force >/dev/null 2>"$work/race-csv.err" &
  csv_pid=$!
  "${import[@]}" "$gift" -o "$race" --force >/dev/null 2>"$work/race-gift.err" &
  gift_pid=$!
  wait "$csv_pid" || fail "race $round: the CSV import failed: $(cat "$work/race-csv.err")"
  wait "$gift_pid" || fail "race $round: the GIFT import failed: $(cat "$work/race-gift.err")"
  cmp -s "$race/data.txt" "$csv_bank" || cmp -s "$race/data.txt" "$gift_bank" ||
    fail "race $round: the folder holds neither bank"
  for sound in seikai.wav miss.wav; do expect_same "race $round" "$race/$sound" "$source/examples/$sound"; done
  expect_no_leftovers "race $round" "$race"
  [ "$failures" -eq "$failures_before_race" ] || break
done

report "every write ended whole or left what was there"

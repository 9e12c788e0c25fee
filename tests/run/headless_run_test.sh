#!/bin/bash
# scripts/run without a display, on a table of banks. Whatever the bank and
# whatever the deal, the run must end with exit code 0 once the program has
# ended by itself after its own box, name that box, leave a PNG screenshot
# of every step, box included, and leave the bank's folder as it was. The
# output goes into a pipe, which must see its end with the run, whether or
# not a Wine server was running before.
#
# The banks are made so that the deal cannot change the expected lines:
# questions whose items are all correct, so that the tour's first answer
# (the first row) is right wherever the shuffle puts it, and the second,
# first wrong with nothing selected, costs exactly one miss. The sample bank
# and the picture question first run twice, in different seconds; the
# sample's deal decides its misses, 0 to 3, for one of its questions has no
# correct item, and selecting nothing answers it right.
set -uo pipefail
# shellcheck source=tests/support/failures.sh
. "$(dirname "$0")/../support/failures.sh"

root="$(cd "$(dirname "$0")/../.." && pwd)"
shots="$root/build/demo"
scratch="$(mktemp -d)"
own_run_folder=false
cleanup() {
  rm -rf "$scratch"
  if $own_run_folder; then rm -rf "$root/build/run"; fi
}
trap cleanup EXIT
mkdir "$scratch/tmp"

# shellcheck source=scripts/wine-env
. "$root/scripts/wine-env"
# shellcheck source=scripts/virtual-display
. "$root/scripts/virtual-display"

wine_server_runs() { wineserver -k0 2>/dev/null; }

# Every name, kind, size and time in the folder, and every file's bytes.
snapshot() {
  (cd "$1" && find . -printf '%p %y %s %T@\n' | sort &&
    find . -type f -print0 | sort -z | xargs -0 -r sha256sum)
}

# A bank folder: the bank's lines (CR LF added) or none, and the sounds or not.
make_bank() {
  local folder=$1 sounds=$2
  shift 2
  mkdir -p "$folder"
  if [ $# -gt 0 ]; then printf '%s\r\n' "$@" >"$folder/data.txt"; fi
  if [ "$sounds" = sounds ]; then cp "$root/examples/seikai.wav" "$root/examples/miss.wav" "$folder/"; fi
}

# run_case NAME FOLDER PATTERN...: scripts/run FOLDER (the sample bank when
# FOLDER is empty) into a pipe; every grep pattern must match a line of its
# output. A pattern starting with ! must match none.
run_case() {
  local name=$1 folder=$2
  shift 2
  local before="" log="$scratch/$name.log" status pattern
  if [ -n "$folder" ]; then before="$(snapshot "$folder")"; fi
  echo "== $name"
  # Longer than the tour's own limit in scripts/run, which names the hang.
  TMPDIR="$scratch/tmp" timeout 360 bash -c 'set -o pipefail; env -u DISPLAY "$@" 2>&1 | cat' \
    run "$root/scripts/run" ${folder:+"$folder"} >"$log"
  status=$?
  cat "$log"
  if [ "$status" -eq 124 ]; then
    fail "$name: the run or its pipe did not end within 360 s"
  elif [ "$status" -ne 0 ]; then
    fail "$name: scripts/run ended with exit code $status"
  fi
  for pattern in "$@"; do
    if [ "${pattern:0:1}" = "!" ]; then
      if grep -q -- "${pattern:1}" "$log"; then fail "$name: the output has '${pattern:1}'"; fi
    elif ! grep -q -- "$pattern" "$log"; then
      fail "$name: no line of the output matches '$pattern'"
    fi
  done
  if [ -n "$folder" ] && [ "$(snapshot "$folder")" != "$before" ]; then
    fail "$name: the folder changed"
  fi
  # Wine keeps files of its own there; a copy of the bank has the sounds.
  local left
  left="$(find "$scratch/tmp" -name '*.wav')"
  if [ -n "$left" ]; then
    fail "$name: a temporary copy is left: $left"
    find "$scratch/tmp" -name "*.wav" -delete
  fi
  local shot count=0 box_shot=false
  for shot in "$shots"/*.png; do
    [ -e "$shot" ] || break
    if [ "$(head -c 8 "$shot" | od -An -tx1 | tr -d ' \n')" != "89504e470d0a1a0a" ]; then
      fail "$name: $shot is no PNG"
    fi
    count=$((count + 1))
    case "$shot" in *-summary.png | *-error.png) box_shot=true ;; esac
  done
  if ! $box_shot; then fail "$name: no screenshot of the program's last box in $shots ($count PNGs)"; fi
}

box() { printf "box '%s' '%s'" "$1" "$2"; }
summary() { box "全問終了しました" "$1"; }
picture_step='under a picture'
no_picture='(the bank has no picture question)'
in_a_copy='runs in a temporary copy'

# No Wine server before: the run starts one of its own and must end it, or
# the pipe would wait for it.
server_before=false
if wine_server_runs; then
  server_before=true
  wineserver -k
  wineserver -w
fi

run_case sample "" "$picture_step" \
  "$(summary '問題数   48 : 誤答数    [0-3]: 無回答数   4[56]')" "!$in_a_copy"
if wine_server_runs; then fail "sample: the Wine server that the run started still runs"; fi

# After the first command every path that the README names is there, but
# those that it names as what a later command makes: the teacher's folder,
# a proof page, a drill page, a table of figures, the package and the copy of the checkout-path
# test.
# A path is one that starts with a folder of the checkout, not in the
# middle of a word.
folders="$(find "$root" -mindepth 1 -maxdepth 1 -type d ! -name .git -printf '%f\n' | sed 's/\./\\./g' | paste -sd '|')"
for named in $(grep -oE "(^|[^A-Za-z0-9_.-])($folders)/[A-Za-z0-9_./<>*-]*" "$root/README.md" | sed -E 's/^[^A-Za-z.]//' |
  grep -vE '^build/my-bank|^build/proof.html|^build/drill.html|^build/figures.csv|<version>|^build/path-' | sort -u); do
  compgen -G "$root/$named" >/dev/null || fail "the README names $named, which is not there after scripts/run"
done

make_bank "$scratch/no picture" none '#1,1,1' q1 R1 '#2,1,1' q2 R2 '#3,1,1' q3 R3
run_case no-picture "$scratch/no picture" "$in_a_copy" "!$picture_step" \
  "$no_picture" "$(summary '問題数    3 : 誤答数    1: 無回答数    1')"

make_bank "$scratch/picture first" none '$1,1,1,PIPELINE' q1 R1 '#2,1,1' q2 R2
for round in 1 2; do
  run_case "picture-first.$round" "$scratch/picture first" "$picture_step" "!$no_picture" \
    "$(summary '問題数    2 : 誤答数    1: 無回答数    0')"
done

# A Wine process of an earlier tour that still holds the tour's log writes
# on into it, zero bytes and bytes of no encoding among its lines: the run
# prints its own lines, verdict included, all the same.
exec 7<>"$shots/tour.log"
(while :; do printf 'ALSA lib late\0\377\n' >&7; sleep 0.05; done) </dev/null >/dev/null 2>&1 &
late_writer=$!
run_case late-writer-in-the-log "$scratch/no picture" "!$picture_step" "$no_picture" \
  "$(summary '問題数    3 : 誤答数    1: 無回答数    1')" "!binary"
kill "$late_writer"
wait "$late_writer" 2>/dev/null
exec 7>&-

make_bank "$scratch/one" none '#1,1,1' q1 R1
run_case one-question "$scratch/one" "$no_picture" \
  "$(summary '問題数    1 : 誤答数    0: 無回答数    0')"

make_bank "$scratch/one picture" none '$1,1,1,MM1' q1 R1
run_case one-picture-question "$scratch/one picture" "$picture_step" \
  "$(summary '問題数    1 : 誤答数    0: 無回答数    0')"

make_bank "$scratch/refused" none '#1,3,2' q A B
run_case refused-at-first "$scratch/refused" "^data.txt:3: .*正解項目数がデータと一致しません" \
  "the drill starts all the same" \
  "$(box 'エラー' '正解項目数がデータと一致しません')" "!全問終了しました"

make_bank "$scratch/no bank" none
echo "not a bank" >"$scratch/no bank/notes.txt"
run_case no-data.txt "$scratch/no bank" "holds no data.txt" \
  "$(box 'エラー' 'ファイルオープンエラー')"

japanese="$scratch/問題 集 の成績表"
make_bank "$japanese" sounds '#1,1,1' 問1 正解 '#2,1,1' 問2 正解 '#3,1,1' 問3 正解
mkdir "$japanese/古い 版"
echo "メモ" >"$japanese/メモ.txt"
cp "$japanese/data.txt" "$japanese/古い 版/data.txt"
run_case blanks-and-japanese "$japanese" "!$in_a_copy" \
  "$(summary '問題数    3 : 誤答数    1: 無回答数    1')"

# build/run is where the script once copied the sample to: a folder of the
# user's now, which the run must leave as it is.
if [ -e "$root/build/run" ]; then
  run_case build-run "$root/build/run"
else
  own_run_folder=true
  make_bank "$root/build/run" sounds '#1,1,1' 'edited by hand' R1
  echo "a file of the user's" >"$root/build/run/notes.txt"
  run_case build-run "$root/build/run" "!$in_a_copy" \
    "$(summary '問題数    1 : 誤答数    0: 無回答数    0')"
fi

# A Wine server that runs before the run belongs to someone else: the run
# must leave it running, and its pipe must still end.
start_wine_server
run_case sample-beside-a-server "" "$(summary '問題数   48 : 誤答数    [0-3]: 無回答数   4[56]')"
if ! wine_server_runs; then fail "sample-beside-a-server: the run ended a Wine server that it had not started"; fi
if ! $server_before; then stop_wine_server; fi

report "every bank of the table ran to the program's own end"

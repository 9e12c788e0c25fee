#!/bin/bash
# The Windows package as a teacher gets it, unpacked: each template, the
# spreadsheet's and the GIFT one, imported with the packaged importer into
# the very bytes of EXPECTED_BANK (the importer's own hand-written
# expectation for the CSV template), checked and proofread with the
# packaged tools, exported and picked from, and drilled by the packaged
# program to its summary; every file that a read-me names is in the kit,
# and the guide is a rendered page whose paths are in the kit or said to be
# in the sources. Runs on a display, each program through WINE_RUN, which
# runs it under Wine in the project's environment.
#
#   kit_test.sh WINE_RUN UNPACKED DEMO_EXE EXPECTED_BANK CLASS_FIXTURES
set -uo pipefail
# shellcheck source=tests/support/failures.sh
. "$(dirname "$0")/../support/failures.sh"

wine_run=$1
unpacked=$2
demo=$3
expected_bank=$4
class_fixtures=$5
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cp -R "$unpacked" "$scratch/kit"
cd "$scratch/kit" || exit 1

# run NAME PROGRAM ARGUMENTS...: the program under Wine, its output kept in
# NAME.log and shown; gives the program's exit status.
run() {
  local name=$1
  shift
  "$wine_run" "$@" </dev/null >"$scratch/$name.log" 2>&1
  local status=$?
  echo "== $name: exit status $status"
  grep -av "^ALSA lib" "$scratch/$name.log"
  return "$status"
}

for readme in README.txt README-English.txt; do
  for name in $(grep -aoE '[A-Za-z0-9_-]+\.(exe|txt|html|wav|csv|gift)' "$readme" | sort -u); do
    [ -e "$name" ] || fail "$readme names $name, which the kit lacks"
  done
done

if ! grep -q '<table' bank-format.html || ! grep -q 'id="日本語"' bank-format.html ||
  grep -q '^|---' bank-format.html; then
  fail "bank-format.html is not the guide rendered with its tables and headings"
fi
# The guide is read in the kit as well as in the sources: a path that its
# text gives in code (a name with a slash, such as examples/data.txt) is in
# the kit, or the guide writes it right after "in the sources" (ソースの),
# so that a teacher with the kit knows not to look for it. The page's lines
# are joined first, as pandoc wraps them anywhere between words; the code
# blocks, whose paths are the reader's own files, are left out.
guide_codes=$(tr '\n' ' ' <bank-format.html | tr -s ' ' |
  LC_ALL=C grep -oP '(?<!<pre>)(?:(?:in the sources|ソースの) ?)?<code>[^<]*</code>')
while IFS= read -r code; do
  case "$code" in "in the sources"* | ソースの*) continue ;; esac
  code=${code#<code>}
  read -ra words <<<"${code%</code>}"
  for word in "${words[@]}"; do
    # A fraction such as 1/2, a spreadsheet's key, is no path.
    if [[ $word =~ ^[A-Za-z0-9_.-]+/([A-Za-z0-9_.-]+/?)*$ && $word =~ [A-Za-z] ]] && [ ! -e "$word" ]; then
      fail "bank-format.html names $word, which the kit lacks, without saying it is in the sources"
    fi
  done
done <<<"$guide_codes"

if ! grep -q 'data.txt' proof.html || ! grep -q '</html>' proof.html; then
  fail "proof.html is not a whole proof sheet of the sample bank"
fi

# The learners' pages: the sample's drill, and the one without a bank.
for page in drill.html Morivane.html; do
  if ! grep -q 'name="generator" content="morivane-web"' "$page" || ! grep -q '</html>' "$page"; then
    fail "$page is not a whole drill page of morivane-web"
  fi
done
grep -q '"bank":null' drill.html && fail "drill.html carries no bank"
grep -q '"bank":null' Morivane.html || fail "Morivane.html carries a bank"

for template in template.csv template-moodle.gift; do
  folder="${template%.*}"
  run "import $template" morivane-import.exe "$template" || fail "the import of $template failed"
  if ! cmp -s "$folder/data.txt" "$expected_bank"; then
    fail "$folder/data.txt is not the bank of the templates"
  fi
  for sound in seikai.wav miss.wav; do
    [ -f "$folder/$sound" ] || fail "the import of $template gave no $sound"
  done
  run "check $folder" morivane-check.exe "$folder/data.txt" || fail "the checker refused $folder/data.txt"
  run "proof $folder" morivane-proof.exe "$folder/data.txt" || fail "no proof sheet of $folder/data.txt"
  if ! grep -q 'PIPELINE' "$folder/proof.html" 2>/dev/null; then
    fail "$folder/proof.html does not show the picture question"
  fi
  run "web $folder" morivane-web.exe "$folder/data.txt" || fail "no drill page of $folder/data.txt"
  [ -f "$folder/drill.html" ] || fail "morivane-web.exe wrote no $folder/drill.html"
done

# The read-mes' way to import a corrected file again: the import keeps the
# bank that is there, and imports once its data.txt is deleted.
echo "edited by hand" >template/data.txt
if run "import template.csv again" morivane-import.exe template.csv; then
  fail "a second import of template.csv did not refuse to replace template/data.txt"
fi
[ "$(cat template/data.txt)" = "edited by hand" ] || fail "a second import of template.csv replaced template/data.txt"
rm template/data.txt
run "import template.csv once data.txt is deleted" morivane-import.exe template.csv ||
  fail "the import of template.csv into its folder without data.txt failed"
cmp -s template/data.txt "$expected_bank" || fail "template/data.txt, imported again, is not the bank of the templates"

# The other two tools on the imported bank: a GIFT export that imports back
# to the same bytes, and the sub-bank of one field, which is the picture
# question renumbered 1.
run "export template" morivane-export.exe template/data.txt -o exported.gift ||
  fail "the export of template/data.txt failed"
run "import exported.gift" morivane-import.exe exported.gift || fail "the import of exported.gift failed"
cmp -s exported/data.txt "$expected_bank" || fail "the bank exported to GIFT does not import back the same"
run "pick template" morivane-pick.exe template/data.txt --tag コンピュータ構成要素 -o picked ||
  fail "the pick of a field failed"
LC_ALL=C sed -n '/^\$3,/,$p' "$expected_bank" | LC_ALL=C sed '1s/^\$3,/$1,/' >"$scratch/picked.txt"
cmp -s picked/data.txt "$scratch/picked.txt" || fail "picked/data.txt is not the picture question alone"

# A class's records handed in, in a folder beside the bank, and dropped
# onto the packaged morivane-stats.exe: the report beside the bank names
# each learner.
mkdir -p class/提出
cp "$class_fixtures/class.txt" class/data.txt
cp "$class_fixtures"/aoi.morivane-record.json "$class_fixtures"/ben.morivane-record.json \
  "$class_fixtures"/chie.morivane-record.json class/提出/
run "stats class" morivane-stats.exe class/data.txt class/提出 || fail "morivane-stats.exe failed on the class's records"
grep -q 'Aoi 青井' class/stats.html 2>/dev/null || fail "class/stats.html does not name the learner Aoi 青井"

mkdir shots
if MORIVANE_EXE='Morivane.exe' run "drill template" "$demo" template shots; then
  grep -q "under a picture" "$scratch/drill template.log" ||
    fail "the drill of the imported bank showed no picture question"
  grep -q "'問題数    3 : " "$scratch/drill template.log" ||
    fail "the drill of the imported bank did not end at the summary of its 3 questions"
else
  fail "the packaged program did not drill the imported bank to its end"
fi

report "the kit takes a teacher from each template to a drill"

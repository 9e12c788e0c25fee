#!/bin/bash
# examples/data.txt must be what morivane-import makes of the sample's source
# examples/sample.csv, and tests/blackbox/sample-key.txt the key that
# tools/make-sample-bank.py writes from that source: the script re-computes
# the answers, holds the imported bank against the source and lets
# morivane-check pass it, and stops otherwise. A bank edited by hand, or not
# written again after a change of the source, the importer or the checker,
# differs. Sources with one cell changed then show that the script stops, and
# writes neither bank nor key, at a key that a computation disagrees with and
# at a bank that does not say what the source says.
# Usage: sample_bank_test.sh CHECKER IMPORTER SCRATCH_FOLDER
set -uo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
checker="$1"
importer="$2"
scratch="$3"
source="$root/examples/sample.csv"
mkdir -p "$scratch"

# generate SOURCE BANK KEY: the script's status; its messages go to BANK.log.
generate() {
  rm -f "$2" "$3"
  PYTHONIOENCODING=utf-8 python3 "$root/tools/make-sample-bank.py" --checker "$checker" --importer "$importer" \
    --source "$1" --key "$3" "$2" >"$2.log" 2>&1
}

status=0
written="$scratch/data.txt"
key="$scratch/sample-key.txt"
if ! generate "$source" "$written" "$key"; then
  cat "$written.log"
  echo "FAIL: tools/make-sample-bank.py stopped"
  exit 1
fi
if ! cmp "$written" "$root/examples/data.txt"; then
  echo "FAIL: examples/data.txt is not what morivane-import makes of examples/sample.csv; run tools/make-sample-bank.py again"
  status=1
fi
if ! cmp "$key" "$root/tests/blackbox/sample-key.txt"; then
  echo "FAIL: tests/blackbox/sample-key.txt is not what tools/make-sample-bank.py writes; run it again"
  status=1
fi

# question | the cell as the source has it | the cell changed (\n a line break) | what the script says
cases=(
  "1|1|2|answer check: '2進数 1011.01' marks ['11.01'], computed ['11.25']"
  "27|機密性|機密,性|question 27: the bank that morivane-import writes has the correct ['可用性', '完全性', '機密，性'], the source ['可用性', '完全性', '機密,性']"
  "27|JIS Q 27000 で定義される情報セキュリティの3要素（CIA）に当たるものをすべて選べ。|JIS Q 27000 で定義される\n情報セキュリティの3要素（CIA）に当たるものをすべて選べ。|question 27: the bank that morivane-import writes has the text 'JIS Q 27000 で定義される 情報セキュリティ"
)
for case in "${cases[@]}"; do
  IFS='|' read -r number cell changed said <<<"$case"
  edited="$scratch/edited.csv"
  if ! python3 - "$source" "$edited" "$number" "$cell" "$changed" <<'EOF'
import csv, sys
source, edited, number, cell, changed = sys.argv[1:]
with open(source, encoding="utf-8-sig", newline="") as f:
    rows = list(csv.reader(f))
row = rows[int(number)]
if row.count(cell) != 1:
    sys.exit("question %s has %d cells %r" % (number, row.count(cell), cell))
row[row.index(cell)] = changed.replace("\\n", "\n")
with open(edited, "w", encoding="utf-8-sig", newline="") as f:
    csv.writer(f, lineterminator="\r\n").writerows(rows)
EOF
  then
    echo "FAIL: the case of question $number no longer fits examples/sample.csv"
    status=1
    continue
  fi
  bank="$scratch/edited-data.txt"
  edited_key="$scratch/edited-key.txt"
  if generate "$edited" "$bank" "$edited_key"; then
    echo "FAIL: question $number with $changed for $cell: the script wrote the bank"
    status=1
  elif ! grep -qF -- "$said" "$bank.log"; then
    echo "FAIL: question $number with $changed for $cell: the script said, not \"$said\":"
    cat "$bank.log"
    status=1
  fi
  if [ -e "$bank" ] || [ -e "$edited_key" ]; then
    echo "FAIL: question $number with $changed for $cell: a bank or key was left behind"
    status=1
  fi
done
exit $status

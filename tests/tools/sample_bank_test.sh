#!/bin/bash
# examples/data.txt must be what tools/make-sample-bank.py writes: the
# generator re-computes the answers and lets morivane-check pass the bank, and
# stops otherwise; a bank edited by hand, or not written again after a change
# of the generator or the checker, differs.
# Usage: sample_bank_test.sh CHECKER SCRATCH_FOLDER
set -uo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
written="$2/data.txt"
key="$2/sample-key.txt"
rm -f "$written" "$key"
if ! python3 "$root/tools/make-sample-bank.py" --checker "$1" --key "$key" "$written"; then
  echo "FAIL: tools/make-sample-bank.py stopped"
  exit 1
fi
if ! cmp "$written" "$root/examples/data.txt"; then
  echo "FAIL: examples/data.txt is not what tools/make-sample-bank.py writes; run it again"
  exit 1
fi
if ! cmp "$key" "$root/tests/blackbox/sample-key.txt"; then
  echo "FAIL: tests/blackbox/sample-key.txt is not what tools/make-sample-bank.py writes; run it again"
  exit 1
fi

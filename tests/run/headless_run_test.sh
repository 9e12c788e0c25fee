#!/bin/bash
# scripts/run without a display: its tour of the sample bank must end with
# exit code 0 and leave a PNG screenshot of every step, a picture question
# among them.
set -uo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
shots="$root/build/demo"
rm -rf "$shots"

log="$(mktemp)"
env -u DISPLAY "$root/scripts/run" >"$log" 2>&1
status=$?
cat "$log"
rm -f "$log"
if [ "$status" -ne 0 ]; then
  echo "FAIL: scripts/run ended with exit code $status"
  exit 1
fi

count=0
for shot in "$shots"/*.png; do
  [ -e "$shot" ] || break
  if [ "$(head -c 8 "$shot" | od -An -tx1 | tr -d ' \n')" != "89504e470d0a1a0a" ]; then
    echo "FAIL: $shot is no PNG"
    exit 1
  fi
  count=$((count + 1))
done
if [ "$count" -lt 5 ]; then
  echo "FAIL: $count screenshots in $shots, expected a tour of at least 5 steps"
  exit 1
fi
if ! ls "$shots"/*picture*.png >/dev/null 2>&1; then
  echo "FAIL: no screenshot of a picture question in $shots"
  exit 1
fi
echo "$count screenshots in $shots"

#!/bin/bash
# The README's teacher's way, command by command as it stands there, in a
# fresh copy of the checkout in which only the README's first command,
# scripts/run, has run: whatever a later command takes from build/ must be
# built by that one. The copy's own build folder is made anew each time,
# without a display, as on a new user's machine; it shares the checkout's
# Wine prefix, which a fresh one would only repeat.
set -uo pipefail
# shellcheck source=tests/support/failures.sh
. "$(dirname "$0")/../support/failures.sh"

root="$(cd "$(dirname "$0")/../.." && pwd)"
clone="$root/build/readme-clone"

rm -rf "$clone"
mkdir -p "$clone/build"
tar -C "$root" --exclude=./build --exclude=./.git -cf - . | tar -C "$clone" -xf -
ln -s "$root/build/wineprefix" "$clone/build/wineprefix"
cd "$clone" || exit 1

# run NAME COMMAND...: the command without a display, its output in NAME.log
# and shown when it fails.
run() {
  local name=$1
  shift
  if ! env -u DISPLAY "$@" >"build/$name.log" 2>&1; then
    cat "build/$name.log"
    fail "$name: $* failed"
    return 1
  fi
}

sed -n "/^A teacher's way/,/^\`\`\`\$/p" README.md | sed '1,3d;$d' | sed 's/  *# .*//' >build/teacher.sh
cat build/teacher.sh
if [ "$(grep -c . build/teacher.sh)" -lt 5 ]; then
  fail "the README shows no teacher's way of import, check, proofreading, drill, drill page and figures"
elif run first-run scripts/run && run teacher bash -e build/teacher.sh; then
  grep -q "box '全問終了しました' '問題数    3 : " build/teacher.log ||
    fail "the teacher's way did not end in a drill of the template's 3 questions: $(cat build/teacher.log)"
  grep -q 'content="morivane-web"' build/my-bank/drill.html 2>/dev/null ||
    fail "the teacher's way gave learners no build/my-bank/drill.html"
  [ -s build/my-bank/proof.html ] || fail "the teacher's way made no build/my-bank/proof.html"
  grep -q '3-A 03 Chie' build/my-bank/stats.html 2>/dev/null ||
    fail "the teacher's way gave no build/my-bank/stats.html of the three learners' records"
fi

if [ "$failures" -eq 0 ]; then rm -rf "$clone"; else echo "the copy stays in $clone"; fi
report "the README's teacher's way ran as written after scripts/run"

#!/bin/bash
# A checkout whose path holds letters that code page 932 lacks, é and 𠮷 (one
# beyond the 16-bit range), must build, and its tests must find their files:
# no path may go through the Shift-JIS texts, and under Wine a path must not
# pass through the ANSI code page either. The sources are copied into
# build/path-é𠮷/ and built there with the host, Windows and WebAssembly
# presets; the copy's builds stay
# for the next run, so only what changed is built again.
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
copy="$root/build/path-é𠮷"

mkdir -p "$copy/build"
find "$copy" -mindepth 1 -maxdepth 1 ! -name build -exec rm -rf {} +
tar -C "$root" --exclude=./build --exclude=./.git -cf - . | tar -C "$copy" -xf -
# The copy's Windows tests run in the checkout's Wine prefix and server.
ln -sfn "$root/build/wineprefix" "$copy/build/wineprefix"

cd "$copy"
log="$copy/build/build.log"
for preset in host win32 wasm; do
  if ! { cmake --preset "$preset" && cmake --build --preset "$preset" -j 2; } >"$log" 2>&1; then
    cat "$log"
    echo "FAIL: the $preset build in $copy"
    exit 1
  fi
done

# The tests that read files of the checkout and of the build.
ctest --test-dir build/host --output-on-failure \
  -R '^(core_tests|check_tests|text_tests)\.native$|^picture_files_tests$'
ctest --test-dir build/win32 --output-on-failure \
  -R '^(core_tests|check_tests|text_tests)\.wine$|^check_command\.wine\.faults$|^window_tests$|^blackbox_tests$'
ctest --test-dir build/wasm --output-on-failure -R '^(core_tests|text_tests)\.wasm$'

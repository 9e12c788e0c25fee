#!/bin/bash
# A checkout must build and pass its tests wherever it lies. Under a path
# with letters that code page 932 lacks, é and 𠮷 (one beyond the 16-bit
# range), no path may go through the Shift-JIS texts, and under Wine a path
# must not pass through the ANSI code page either. Under a path of over 200
# characters, nothing may grow with the path: a tool that names a million
# faulty lines, each with the path, must still keep within the address space
# of bounded_reports. The sources are copied into a folder under build/ for
# each path and built there with the host, Windows and WebAssembly presets;
# the copies' builds stay for the next run, so only what changed is built
# again.
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"

# The tests that read files of the checkout and of the build.
host_file_tests='^(core_tests|check_tests|text_tests)\.native$|^picture_files_tests$'
wine_file_tests='^(core_tests|check_tests|text_tests)\.wine$|^check_command\.wine\.faults$|^window_tests$|^blackbox_tests$'
wasm_file_tests='^(core_tests|text_tests)\.wasm$'
# A checkout path of just over 200 characters, whatever the checkout's own:
# folders nested in folders, each a few characters long. Any longer, and the
# Windows build's test folders (build/win32/tests/blackbox, 26 characters
# more) and the files in them would pass the 260 characters (MAX_PATH) of the
# ANSI file functions that the program and its tests call, so Windows itself
# would fail them.
long_copy="$root/build/path-long"
for ((depth = 1; ${#long_copy} <= 200; ++depth)); do
  long_copy+="/nested-folder-$depth"
done

# Each copy: its folder, then the tests of its host build to run there, as a
# ctest pattern ("." runs them all); of its Windows and WebAssembly builds,
# the tests that read files run everywhere.
copies=(
  "$root/build/path-é𠮷" "$host_file_tests"
  "$long_copy"           "."
)

# test_copy FOLDER HOST_TESTS: one row of the table.
test_copy() {
  local copy="$1"
  local -A tests=([host]="$2" [win32]="$wine_file_tests" [wasm]="$wasm_file_tests")
  mkdir -p "$copy/build"
  find "$copy" -mindepth 1 -maxdepth 1 ! -name build -exec rm -rf {} +
  tar -C "$root" --exclude=./build --exclude=./.git -cf - . | tar -C "$copy" -xf -
  # The copy's Windows tests run in the checkout's Wine prefix and server.
  ln -sfn "$root/build/wineprefix" "$copy/build/wineprefix"

  local log="$copy/build/build.log" preset
  for preset in host win32 wasm; do
    if ! (cd "$copy" && cmake --preset "$preset" && cmake --build --preset "$preset" -j 2) >"$log" 2>&1; then
      cat "$log"
      echo "FAIL: the $preset build in $copy"
      exit 1
    fi
  done
  # A pattern that no test matches, as after a suite is renamed, fails.
  for preset in host win32 wasm; do
    ctest --test-dir "$copy/build/$preset" --output-on-failure --no-tests=error -R "${tests[$preset]}"
  done
}

for ((row = 0; row < ${#copies[@]}; row += 2)); do
  test_copy "${copies[@]:row:2}"
done

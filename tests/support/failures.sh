# The failures of a shell test, which goes on past each one to tell them all.
#   fail MESSAGE...  prints "FAIL: MESSAGE" and counts it; its status is 1,
#                    so that "check || fail ... || return" ends a case there
#   report PASSED    ends the test: with the count of failures and exit
#                    status 1, or with the line PASSED
# A test sources it before it changes folders:
#   . "$(dirname "$0")/../support/failures.sh"
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
  return 1
}

report() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures failures"
    exit 1
  fi
  echo "$1"
}

#!/usr/bin/env bash
# The status of a test run apart reaches the caller exactly, however soon the test ends: its namespace's
# first process (apart_init.sh) returns the test's own status for a test that ends at once, fails, skips
# or is killed, also where the test ended before the first process began to wait for it (a loaded
# machine: the wait is put off here, on a copy of the script).
# Usage: apart_status.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
# shellcheck source=../e2e/checks.sh
source "$source_dir/tests/e2e/checks.sh"
work=$(mktemp -d) || exit 1
trap 'rm -rf "${work:?}"' EXIT

late=$work/apart_init_late.sh
sed 's/^while :; do$/sleep 0.3\n&/' "$source_dir/tests/apart_init.sh" >"$late"
grep -q '^sleep 0.3$' "$late" || { echo "apart_status: the wait of apart_init.sh was not found" >&2; exit 1; }

status_of() {
  local status=0
  bash "$1" -- "${@:2}" >/dev/null 2>&1 || status=$?
  echo "$status"
}

while read -r expected command; do
  for init in "$source_dir/tests/apart_init.sh" "$late"; do
    when="waited for at once"
    [[ $init != "$late" ]] || when="ended before the wait"
    check "$command, $when: exit $expected" equals "$(status_of "$init" sh -c "$command")" "$expected"
  done
done <<'CASES'
0 true
1 false
77 exit 77
143 kill -TERM $$
1 sleep 0.5; false
CASES
finish_checks

#!/usr/bin/env bash
# Runs the screen reader test N times (20 unless told) on a machine kept busy beside it, as a slow laptop
# is: stress-ng keeps every core and some memory working for the whole run. Prints each run's result and
# then "failures/N", and fails when any run did. Each run's record (Orca's debug log, the accessibility
# bus's traffic, what the program wrote) is kept under build/by-ear/, in a folder that the output names.
# Installs what is missing and builds the test build first, or the sanitizer build when asked (asan);
# the test runs through ctest, as the test command runs it.
# Usage: by-ear-under-load.sh [N] [ci|asan]
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1

runs=${1:-20}
preset=${2:-ci}
[[ $runs =~ ^[1-9][0-9]*$ && $preset =~ ^(ci|asan)$ ]] || { echo "usage: $0 [N] [ci|asan]" >&2; exit 2; }

bash scripts/setup.sh test >/dev/null || exit 1
bash scripts/install-packages.sh stress-ng || exit 1
{ cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" --parallel "$(nproc)" >/dev/null; } ||
  { echo "by-ear-under-load: the $preset build failed" >&2; exit 1; }

mkdir -p build/by-ear
records=$(mktemp -d "build/by-ear/$(date +%Y%m%d-%H%M%S).XXXX") || exit 1
stress-ng --quiet --cpu "$(nproc)" --vm 1 --vm-bytes 256M &
load_pid=$!
trap 'kill "$load_pid" 2>/dev/null; wait "$load_pid" 2>/dev/null' EXIT

failures=0
for run in $(seq "$runs"); do
  mkdir "$records/$run"
  if ORACULON_BY_EAR_RECORD="$PWD/$records/$run" ctest --preset "$preset" -R '^program_by_ear$' --output-on-failure \
    >"$records/$run/test.txt" 2>&1; then
    echo "run $run: passed"
  else
    failures=$((failures + 1))
    echo "run $run: FAILED: $(grep -m 1 '^FAILED' "$records/$run/test.txt")"
  fi
done
echo "records: $records"
echo "$failures/$runs"
((failures == 0))

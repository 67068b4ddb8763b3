#!/usr/bin/env bash
# Installs what is missing, then builds with warnings as errors and runs every test, again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs the fuzz targets. --no-sanitizers runs the
# first build alone.
set -euo pipefail
cd "$(dirname "$0")/.."

presets=(ci asan fuzz)
case "${1:-}" in
  "") ;;
  --no-sanitizers) presets=(ci) ;;
  *) echo "usage: $0 [--no-sanitizers]" >&2; exit 2 ;;
esac

bash scripts/setup.sh test
log=$(mktemp)
trap 'rm -f "$log"' EXIT
total=0
for preset in "${presets[@]}"; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" --parallel "$(nproc)"
  ctest --preset "$preset" --parallel "$(nproc)" | tee "$log"
  total=$((total + $(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$log")))
done
echo "total: $total passed, 0 failed"

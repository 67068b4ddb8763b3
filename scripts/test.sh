#!/usr/bin/env bash
# Installs what is missing, then builds with warnings as errors and runs every test of this machine's
# program, again under AddressSanitizer and UndefinedBehaviorSanitizer, and runs the fuzz targets. Every
# preset runs even when an earlier one failed; each prints its tally, and the last line is the total.
# --no-sanitizers runs the first build alone. --windows instead builds the Windows program on Debian 12
# and runs its tests under Wine, making the static Qt that it needs first when it is missing (a
# quarter of an hour on two cores the first time).
set -uo pipefail
cd "$(dirname "$0")/.."

presets=(ci asan fuzz)
packages=test
case "${1:-}" in
  "") ;;
  --no-sanitizers) presets=(ci) ;;
  --windows)
    if [[ "$(. /etc/os-release && echo "${VERSION_CODENAME:-}")" != bookworm ]]; then
      echo "windows: the Windows program is made on Debian 12, whose Qt the static Qt is built from; not here" >&2
      exit 2
    fi
    presets=(windows)
    packages=windows
    ;;
  *) echo "usage: $0 [--no-sanitizers | --windows]" >&2; exit 2 ;;
esac

bash scripts/setup.sh "$packages" || exit 1
log=$(mktemp)
trap 'rm -f "$log"' EXIT
passed=0
failed=0
tallies=()
# The Windows build has a script of its own, which first makes the static Qt when it is missing.
build_preset() {
  if [[ $1 == windows ]]; then
    bash scripts/windows-build.sh
  else
    cmake --preset "$1" >/dev/null && cmake --build --preset "$1" --parallel "$(nproc)"
  fi
}
for preset in "${presets[@]}"; do
  echo "== $preset build"
  if ! build_preset "$preset"; then
    failed=$((failed + 1))
    tallies+=("$preset: the build failed")
    continue
  fi
  ctest --preset "$preset" --parallel "$(nproc)" | tee "$log"
  # CTest closes with "N% tests passed, F tests failed out of T".
  read -r preset_failed preset_total < <(sed -n 's/.*tests passed, \([0-9]*\) tests* failed out of \([0-9]*\).*/\1 \2/p' "$log")
  if [[ -z "${preset_total:-}" || "$preset_total" -eq 0 ]]; then
    failed=$((failed + 1))
    tallies+=("$preset: no test ran")
    continue
  fi
  passed=$((passed + preset_total - preset_failed))
  failed=$((failed + preset_failed))
  tallies+=("$preset: $((preset_total - preset_failed)) passed, $preset_failed failed")
done
printf '%s\n' "${tallies[@]}"
echo "total: $passed passed, $failed failed"
((failed == 0))

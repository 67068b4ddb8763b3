#!/usr/bin/env bash
# Installs what is missing, then builds with warnings as errors and runs every test of this machine's
# program, again under AddressSanitizer and UndefinedBehaviorSanitizer, and runs the fuzz targets. Every
# preset runs even when an earlier one failed; each prints its tally of passed, failed and skipped tests
# with each skip's reason, and the last line is the total. A skip fails nothing and passes nothing.
# --no-sanitizers runs the first build alone. --windows instead builds the Windows program on Debian 12
# and runs its tests under Wine, making the static Qt that it needs first when it is missing (a
# quarter of an hour on two cores the first time).
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1

presets=(ci asan fuzz)
packages="test"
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
# The builds and the tests run in a session of their own (they need no terminal, where the set-up's sudo
# may), which a signal to this script ends whole.
# shellcheck source=process_group.sh
source scripts/process_group.sh
log=$(mktemp) || exit 1
trap 'rm -f "$log"' EXIT
passed=0
failed=0
skipped=0
tallies=()
skips=()
# skip_reasons CTEST_OUTPUT BUILD_FOLDER: "NAME: REASON" for each test that this ctest skipped. A test
# script says why in a line "skipped: REASON"; GoogleTest writes the reason on the line after "Skipped".
skip_reasons() {
  local names
  names=$(sed -n '/^The following tests did not run:/,/^$/s/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$1")
  [[ -n "$names" ]] || return 0
  awk -v names="$names" '
    BEGIN { n = split(names, list, "\n"); for (i = 1; i <= n; i++) wanted[list[i]] = 1 }
    /^[0-9]+\/[0-9]+ Testing: / { name = $3; next }
    !(name in wanted) || (name in reason) { next }
    after_skip { reason[name] = $0; after_skip = 0; next }
    /^skipped: / { reason[name] = substr($0, 10); next }
    /: Skipped$/ { after_skip = 1 }
    END { for (i = 1; i <= n; i++) print list[i] ": " (list[i] in reason ? reason[list[i]] : "no reason given") }
  ' "$2/Testing/Temporary/LastTest.log"
}
# The Windows build has a script of its own, which first makes the static Qt when it is missing.
# shellcheck disable=SC2016 # the step's own shell expands its script
build_preset=('bash' '-c' 'if [[ $1 == windows ]]; then bash scripts/windows-build.sh; else
  cmake --preset "$1" >/dev/null && cmake --build --preset "$1" --parallel "$(nproc)"; fi' build_preset)
for preset in "${presets[@]}"; do
  echo "== $preset build"
  if ! in_step_group "${build_preset[@]}" "$preset"; then
    failed=$((failed + 1))
    tallies+=("$preset: the build failed")
    continue
  fi
  # shellcheck disable=SC2016 # the step's own shell expands its script
  in_step_group bash -c 'ctest --preset "$1" --parallel "$2" | tee "$3"' _ "$preset" "$(nproc)" "$log"
  # CTest closes with "N% tests passed, F tests failed out of T".
  read -r preset_failed preset_total < <(sed -n 's/.*tests passed, \([0-9]*\) tests* failed out of \([0-9]*\).*/\1 \2/p' "$log")
  if [[ -z "${preset_total:-}" || "$preset_total" -eq 0 ]]; then
    failed=$((failed + 1))
    tallies+=("$preset: no test ran")
    continue
  fi
  mapfile -t preset_skips < <(skip_reasons "$log" "build/$preset")
  preset_skipped=${#preset_skips[@]}
  for skip in "${preset_skips[@]}"; do skips+=("$preset: $skip"); done
  passed=$((passed + preset_total - preset_failed - preset_skipped))
  failed=$((failed + preset_failed))
  skipped=$((skipped + preset_skipped))
  tallies+=("$preset: $((preset_total - preset_failed - preset_skipped)) passed, $preset_failed failed, $preset_skipped skipped")
done
printf '%s\n' "${tallies[@]}"
for skip in "${skips[@]}"; do echo "skipped: $skip"; done
echo "total: $passed passed, $failed failed, $skipped skipped"
((failed == 0))

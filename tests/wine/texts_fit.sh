#!/usr/bin/env bash
# Runs the widget tests that judge what a user sees at a scale (every text whole, each picture sharp,
# each control in its place) on Qt's Windows platform under Wine, on a private X display with openbox,
# at each scale Windows offers: LogPixels 96 (100 %) to 192 (200 %), as Windows' display settings set it.
# Windows draws text with an engine of its own, wider than FreeType for the same face; the other widget
# tests run on Qt's offscreen platform, which draws with FreeType on Windows too.
# Usage: texts_fit.sh PATH_TO_WINDOWS_TESTS_EXE GTEST_FILTER
set -uo pipefail
here=$(dirname "$0")
# shellcheck source=../e2e/x_session.sh
source "$here/../e2e/x_session.sh"
# shellcheck source=windows_session.sh
source "$here/windows_session.sh"

# Room for the windows at 200 %, as a desktop at that scale has.
x_screen=2048x1536
start_windows_session || exit 1
tests=$(winepath_of "$1")
failed=()
for dpi in 96 120 144 168 192; do
  bash "$wine_run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  echo "== LogPixels $dpi ($((dpi * 100 / 96)) %)"
  ORACULON_TEST_SCALE=$(awk -v dpi="$dpi" 'BEGIN {print dpi / 96}') run_on_windows "$tests" -platform windows "--gtest_filter=$2" --gtest_brief=1 2>&1 |
    tr -d '\r' | grep -v '^This plugin does not support'
  ((PIPESTATUS[0] == 0)) || failed+=("$dpi")
done
if ((${#failed[@]})); then
  echo "failed at LogPixels ${failed[*]}" >&2
  exit 1
fi

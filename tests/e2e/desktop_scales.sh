#!/usr/bin/env bash
# Runs the widget tests that judge what a user sees at a scale (every text whole, each picture sharp,
# each control in its place) on a real X server with openbox, at each scale a desktop offers, set as
# desktops set it: the Xft.dpi resource (96 is 100 %, 192 is 200 %).
# Usage: desktop_scales.sh PATH_TO_WIDGET_TESTS GTEST_FILTER
set -uo pipefail
tests=$1
filter=$2
# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"

trap stop_x_session EXIT
# shellcheck disable=SC2119 # its arguments are keys to bind, and this test binds none
x_screen=2048x1536 start_x_session || exit 1
failed=()
for dpi in 96 120 144 168 192; do
  echo "Xft.dpi: $dpi" | xrdb -nocpp -merge
  echo "== Xft.dpi $dpi ($((dpi * 100 / 96)) %)"
  ORACULON_TEST_SCALE=$(LC_ALL=C awk -v dpi="$dpi" 'BEGIN {print dpi / 96}') "$tests" -platform xcb --gtest_filter="$filter" --gtest_brief=1 || failed+=("$dpi")
done
if ((${#failed[@]})); then
  echo "failed at Xft.dpi ${failed[*]}" >&2
  exit 1
fi

#!/usr/bin/env bash
# Starts the program and the minimal Qt program in turn on a private Xvfb without a window manager and
# prints, side by side, their median time from exec to the first frame and their peak resident memory,
# with the ratios of the program to the minimal one.
# Usage: startup_benchmark.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$1
runs=${2:-20}
source "$(dirname "$0")/../tests/e2e/x_session.sh"
trap stop_x_session EXIT
start_x_server
# The same environment for both: Qt picks its platform from DISPLAY alone.
unset QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME WAYLAND_DISPLAY
"$build/bench/startup_timer" "$runs" "$build/app/oraculon" "$build/bench/minimal_window"

#!/usr/bin/env bash
# Starts the program and the minimal Qt program in turn on a private Xvfb without a window manager and
# prints, side by side, the quartiles of their time from exec to the first frame and of their processor
# time then and a second later, and their peak resident memory, with each turn's ratio of the program to
# the minimal one, as a median with its 95 % interval. It does so in two conditions: with no D-Bus
# session bus at all, and as on a desktop, in a D-Bus session of its own with the accessibility bus
# launcher running; last, how much more the desktop session costs the program than the minimal one (the
# desktop ratio less the no-bus ratio, with its interval). Where the build has them, the program built to
# ask the session before fontconfig starts instead of beside it on a thread, and the one built to leave
# the buses to Qt unasked, run in the same turns.
# Usage: startup_benchmark.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$1
runs=${2:-20}
# shellcheck source=../tests/e2e/x_session.sh
source "$(dirname "$0")/../tests/e2e/x_session.sh"
# A desktop session has a runtime folder of its own, where the accessibility bus launcher and dconf keep
# their sockets and files; without one they keep them in the user's home.
runtime=$(mktemp -d)
no_bus_turns=$(mktemp)
trap 'stop_x_session; rm -rf "$runtime" "$no_bus_turns"' EXIT
start_x_server
# The same environment for both: Qt picks its platform from DISPLAY alone.
unset QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME WAYLAND_DISPLAY
programs=("$build/app/oraculon")
[[ -x "$build/app/oraculon_session_in_turn" ]] && programs+=("$build/app/oraculon_session_in_turn")
[[ -x "$build/app/oraculon_buses_unasked" ]] && programs+=("$build/app/oraculon_buses_unasked")
programs+=("$build/bench/minimal_window")

echo "== no session bus"
env -u DBUS_SESSION_BUS_ADDRESS -u AT_SPI_BUS_ADDRESS "$build/bench/startup_timer" --save "$no_bus_turns" "$runs" "${programs[@]}"

echo "== a desktop's D-Bus session, with the accessibility bus launcher"
# The launcher starts the accessibility bus at once and names it on the display, as a desktop's does;
# it and the session's bus end with the session.
# shellcheck disable=SC2016 # the session's own shell expands its script
env -u AT_SPI_BUS_ADDRESS XDG_RUNTIME_DIR="$runtime" dbus-run-session -- bash -c '
  setsid /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  launcher=$!
  # Waiting asks the bus whether the launcher has its name yet: asking the launcher itself would have the
  # bus start a second one from its service file, which takes the name while the first ends.
  for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q "boolean true" && break
    sleep 0.05
  done
  "$@"
  status=$?
  kill -- "-$launcher"
  wait "$launcher" 2>/dev/null
  exit "$status"' desktop "$build/bench/startup_timer" --against "$no_bus_turns" "$runs" "${programs[@]}"

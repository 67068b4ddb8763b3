#!/usr/bin/env bash
# Starts the real program in desktop sessions that misbehave, on a private X display with openbox: no
# session bus, a bus that is gone, a bus that accepts and never answers, an accessibility bus or launcher
# that hangs, and working ones beside them. In each the main window must come while the bus is still
# silent and answer Start, the program must say in one line what it goes without where it goes without
# something, and nothing it started may outlive it.
# Usage: session_faults.sh PATH_TO_PROGRAM
set -uo pipefail
# It judges the processes it finds, so it runs apart, where it finds only its own, even when started by hand.
[[ -n "${ORACULON_APART:-}" ]] || exec bash "$(dirname "$0")/../apart.sh" bash "$0" "$@"
program=$1
# shellcheck source=program_session.sh
source "$(dirname "$0")/program_session.sh"
silent_bus_script="$(dirname "$0")/silent_bus.py"

helpers=()
cleanup_more() {
  for pid in "${helpers[@]}"; do kill -CONT "$pid" 2>/dev/null; kill "$pid" 2>/dev/null; done
}

# A bus that accepts and never answers, listening at a socket of the work folder; sets silent_bus.
start_silent_bus() {
  local socket="$workdir/silent-$1.socket"
  python3 "$silent_bus_script" "$socket" >"$workdir/silent-$1.ready" &
  helpers+=($!)
  for _ in $(seq 100); do [[ -s "$workdir/silent-$1.ready" ]] && break; sleep 0.05; done
  silent_bus="unix:path=$socket"
}

# A real session bus of its own; sets session_bus and session_bus_pid.
start_session_bus() {
  local info
  info=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 --nosyslog)
  session_bus=$(sed -n 1p <<<"$info")
  session_bus_pid=$(sed -n 2p <<<"$info")
  helpers+=("$session_bus_pid")
}

# The accessibility bus launcher on that session bus, which starts the accessibility bus and names it
# on the display's root window; sets launcher_pid and accessibility_bus_pid.
start_launcher() {
  DBUS_SESSION_BUS_ADDRESS=$session_bus setsid /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  launcher_pid=$!
  helpers+=("$launcher_pid")
  for _ in $(seq 100); do
    accessibility_bus_pid=$(pgrep -P "$launcher_pid" dbus-daemon | head -n 1)
    [[ -n "$accessibility_bus_pid" ]] && xprop -root AT_SPI_BUS 2>/dev/null | grep -q unix && break
    sleep 0.05
  done
  helpers+=("$accessibility_bus_pid")
}

# The session buses that libdbus starts by itself, through dbus-launch, for a program that has none. The
# test runs in a process namespace of its own, so these are what its rows started and nothing else.
bus_processes() { pgrep -x dbus-launch | sort | tr '\n' ' '; }

# Whether a text is one line; what it holds besides is shown.
one_line() { [[ $1 != *$'\n'* ]] || { say_each_line "  wrote: " "$1"; return 1; }; }

stop_helpers() {
  for pid in "${helpers[@]}"; do kill -CONT "$pid" 2>/dev/null; kill "$pid" 2>/dev/null; done
  helpers=()
  xprop -root -remove AT_SPI_BUS 2>/dev/null
}

# A build with sanitizers keeps its options (its leak suppressions among them) in the emptied environment.
sanitizer_options=()
for variable in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
  [[ -n "${!variable:-}" ]] && sanitizer_options+=("$variable=${!variable}")
done

# session NAME EXPECTED_LINE VARIABLE=VALUE...: starts the program with only these variables besides the
# display, checks that its window comes and that Start answers, what it said, and that it ends
# with nothing left behind. EXPECTED_LINE is a part of the one line due on standard error, or '' for none.
# A program that waited on a bus that does not answer would show its window only when that wait ends:
# after the 25 s that libdbus and Qt give a reply, or never, in the handshake. So the window is due within
# 15 s, while a silent bus here is still silent. How soon it came is printed, not judged: the program's own
# looks at the buses take under a second, but a build with sanitizers on two busy cores took two seconds
# to start with a working bus too, and Qt's GTK theme adds several more.
session() {
  local name=$1 expected=$2
  shift 2
  local home="$workdir/home-$name" started shown main took stderr="$workdir/$name.stderr"
  mkdir -p "$home"
  local before_processes
  before_processes=$(bus_processes)
  started=$(date +%s%N)
  env -i DISPLAY="$DISPLAY" PATH="$PATH" HOME="$home" LANG=C.UTF-8 XDG_RUNTIME_DIR="$workdir" \
    "${sanitizer_options[@]}" "$@" "$program" 2>"$stderr" &
  program_pid=$!
  main=$(wait_for_window "$main_title" 15)
  shown=$(date +%s%N)
  took=$(((shown - started) / 1000000))
  check "$name: the main window is there before any wait on a bus could end" test -n "$main"
  [[ -z "$main" ]] || echo "$name: the main window after $took ms"
  if [[ -n "$main" ]]; then
    probability_picture "$main" "$workdir/before.png"
    ask "$main" "Will it rain on $name" 25
    check "$name: Start answers" eventually probability_changed_since "$main" "$workdir/before.png"
    xdotool windowactivate --sync "$main" key alt+F4 2>/dev/null
  fi
  check "$name: the program ends" eventually bash -c "! kill -0 $program_pid 2>/dev/null"
  kill "$program_pid" 2>/dev/null
  wait "$program_pid" 2>/dev/null
  check "$name: cleanly" equals "$?" 0
  # Everything on standard error counts, whoever in the process wrote it: the user sees all of it.
  local said
  said=$(grep -v '^$' "$stderr" | without_portal_absence)
  if [[ -n "$expected" ]]; then
    check "$name: one line says what it goes without" contains "$said" "$expected"
    check "$name: in one line, and nothing else" one_line "$said"
  else
    check "$name: nothing said" equals "$said" ""
  fi
  check "$name: no bus of its own left running" \
    equals "$(bus_processes)" "$before_processes"
  # fontconfig may keep its cache of the machine's fonts in the home, as it does for every program that
  # uses it (seen when run by a user on a fresh Debian 13; run by root it writes the machine's folder).
  check "$name: nothing written under HOME" \
    equals "$(find "$home" -mindepth 1 ! -path "$home/.cache" ! -path "$home/.cache/fontconfig*" | head -n 3)" ""
}

session "no-session-bus" "no D-Bus session bus"
session "session-bus-gone" "the D-Bus session bus cannot be reached" \
  DBUS_SESSION_BUS_ADDRESS="unix:path=$workdir/no-such-bus"
start_silent_bus session
session "silent-session-bus" "the D-Bus session bus did not answer" DBUS_SESSION_BUS_ADDRESS="$silent_bus"
stop_helpers

start_session_bus
session "working-session-bus" "" DBUS_SESSION_BUS_ADDRESS="$session_bus"
start_silent_bus accessibility
session "silent-accessibility-bus" "the accessibility bus (AT_SPI_BUS_ADDRESS) did not answer" \
  DBUS_SESSION_BUS_ADDRESS="$session_bus" AT_SPI_BUS_ADDRESS="$silent_bus"
# GNOME users have Qt's GTK platform theme, and with it GTK, which looks for the accessibility bus too.
session "silent-accessibility-bus-gtk-theme" "the accessibility bus (AT_SPI_BUS_ADDRESS) did not answer" \
  DBUS_SESSION_BUS_ADDRESS="$session_bus" AT_SPI_BUS_ADDRESS="$silent_bus" QT_QPA_PLATFORMTHEME=gtk3 \
  ${LSAN_OPTIONS:+${ORACULON_GTK_THEME_LSAN_OPTIONS:+"LSAN_OPTIONS=$ORACULON_GTK_THEME_LSAN_OPTIONS"}}

start_launcher
session "working-launcher" "" DBUS_SESSION_BUS_ADDRESS="$session_bus"
# A stopped launcher still names the accessibility bus it started on the display, and that bus answers;
# but Qt turns its accessibility on only through the launcher, so the run goes without and says so.
kill -STOP "$launcher_pid"
session "stopped-launcher" "the accessibility bus launcher did not answer" DBUS_SESSION_BUS_ADDRESS="$session_bus"
kill -CONT "$launcher_pid"
kill -STOP "$accessibility_bus_pid"
session "stopped-accessibility-bus" "the accessibility bus did not answer" DBUS_SESSION_BUS_ADDRESS="$session_bus"
kill -CONT "$accessibility_bus_pid"
stop_helpers

finish_checks

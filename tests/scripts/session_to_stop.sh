#!/usr/bin/env bash
# A test that runs until it is stopped, for stopped_apart.sh: a D-Bus session, an X server with openbox,
# and the program's main window in it; once all of it runs, it writes "ready" in its /tmp.
# Usage (in a D-Bus session of its own): session_to_stop.sh PATH_TO_PROGRAM
set -uo pipefail
program=$1
# shellcheck source=../e2e/program_session.sh
source "$(dirname "$0")/../e2e/program_session.sh"
"$program" 2>>"$workdir/stderr" &
program_pid=$!
wait_for_window "$main_title" >/dev/null || { echo "the main window did not appear" >&2; exit 1; }
# The test's /tmp: its own where it runs apart, or its folder of its own in the machine's /tmp under a chroot.
echo ready >"${TMPDIR:-/tmp}/ready"
wait "$program_pid"

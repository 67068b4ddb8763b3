#!/usr/bin/env bash
# A test apart that is stopped while it runs a session of its own (a D-Bus session, an X server with
# openbox and the program) leaves nothing: sent SIGTERM, SIGHUP or SIGINT, the runner of tests apart and
# its process group end, and 15 s later no process that the test started runs, no folder of the test's
# is in /tmp, no mount of the test's is left, and the lock that it held is free. Run apart itself, it sees
# only what it started.
# Usage: stopped_apart.sh SOURCE_DIR PATH_TO_PROGRAM
set -uo pipefail
source_dir=$1
program=$2
# shellcheck source=../e2e/checks.sh
source "$source_dir/tests/e2e/checks.sh"
lock=oraculon-stopped-apart-probe

# Every process but this test's own (its namespace's first process and this script, with its subshells).
left_running() {
  ps -e -o pid=,args= | awk '$1 != 1 && !/stopped_apart\.sh/ && !/ps -e -o/ && !/awk /'
}
nothing_left_running() { [[ -z "$(left_running)" ]]; }
# The stopped test's folder is made in this test's temporary folder: its own /tmp, or, under a plain
# chroot, where no /tmp of its own can be mounted, its folder in the machine's.
tmp=${TMPDIR:-/tmp}
no_folder_left() { ! compgen -G "$tmp/oraculon-test.*" >/dev/null; }
# The stopped test's mounts live as long as a process in its mount namespace.
mount_namespace_of_session() {
  local pid
  pid=$(pgrep -f '^bash [^ ]*/session_to_stop\.sh' | head -n 1)
  [[ -n "$pid" ]] && readlink "/proc/$pid/ns/mnt"
}
no_mount_left() {
  local pid
  for pid in /proc/[0-9]*; do
    [[ "$(readlink "$pid/ns/mnt" 2>/dev/null)" != "$session_mounts" ]] || return 1
  done
}
lock_free() { flock -n -x "$ORACULON_LOCK_DIR/$lock" true; }

for signal in TERM HUP INT; do
  rm -f "$tmp"/oraculon-test.*/ready
  # A process group of its own, with SIGINT not ignored, as a terminal's foreground job has it.
  setsid env --default-signal=INT bash "$source_dir/tests/apart.sh" --lock "$lock" --limit 300 \
    dbus-run-session -- bash "$source_dir/tests/scripts/session_to_stop.sh" "$program" >/dev/null 2>&1 &
  runner=$!
  if ! eventually compgen -G "$tmp/oraculon-test.*/ready" >/dev/null; then
    check "the stopped test's session starts" false
    kill -KILL -- "-$runner" 2>/dev/null
    continue
  fi
  session_mounts=$(mount_namespace_of_session)
  kill "-$signal" -- "-$runner"
  eventually nothing_left_running
  check "SIG$signal to the runner's group: nothing that the test started runs 15 s later" nothing_left_running
  nothing_left_running || say_each_line "  left: " "$(left_running)"
  check "SIG$signal: no folder of the test's is left in /tmp" no_folder_left
  check "SIG$signal: no mount of the test's is left" test -n "$session_mounts"
  check "SIG$signal: no mount of the test's is left" no_mount_left
  check "SIG$signal: its lock is free" lock_free
  wait "$runner" 2>/dev/null
done
finish_checks

#!/usr/bin/env bash
# The runner of tests apart where its locks or its machine are not as it expects: it never writes
# through a link that another account made in the locks' folder, or into a folder of another account's;
# a nested run shares its caller's locks; a lock's name that is not a plain word, no HOME, no user
# namespaces: one line that says so; SIGTERM while it waits for a lock leaves nothing waiting; and a
# test's own exit 124 is no limit run past where none was set. Needs root, to act as another account.
# Usage: apart_faults.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
# shellcheck source=../e2e/checks.sh
source "$source_dir/tests/e2e/checks.sh"
apart=$source_dir/tests/apart.sh
if ((EUID != 0)); then
  echo "skipped: needs root, to act as another account"
  exit 77
fi
work=$(mktemp -d) || exit 1
trap 'rm -rf "${work:?}"' EXIT
chmod 755 "$work"
lines_in() { grep -c '' <<<"$1"; }
as_nobody() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }

# run_apart [VARIABLE=VALUE...] -- ARGUMENTS...: apart.sh's status and all it said, as "STATUS|SAID".
run_apart() {
  local settings=() said status=0
  while [[ $1 != -- ]]; do settings+=("$1"); shift; done
  shift
  said=$(env "${settings[@]}" bash "$apart" "$@" 2>&1) || status=$?
  echo "$status|$said"
}

# A folder open to all, as /tmp is, where another account made the locks' folder, or a link in it.
open=$work/open
mkdir -m 1777 "$open"
target=$work/target
: >"$target" && chmod 600 "$target"
as_nobody mkdir -m 1777 "$open/nobodys-locks"
as_nobody ln -s "$target" "$open/nobodys-locks/probe"
as_nobody ln -s "$work" "$open/linked-locks"

said=$(run_apart ORACULON_LOCK_DIR="$open/nobodys-locks" -- --lock probe true)
check "a locks' folder that another account made is refused" equals "${said%%|*}" 1
check "in one line" equals "$(lines_in "${said#*|}")" 1
said=$(run_apart ORACULON_LOCK_DIR="$open/linked-locks" -- --lock probe true)
check "a locks' folder that is a link is refused" equals "${said%%|*}" 1
mkdir -m 1777 "$open/roots-locks"
as_nobody ln -s "$target" "$open/roots-locks/probe"
said=$(run_apart ORACULON_LOCK_DIR="$open/roots-locks" -- --lock probe true)
check "a lock that another account linked elsewhere is refused" equals "${said%%|*}" 1
check "and where the links point is as it was" equals "$(stat -c '%U %a %s' "$target")" "root 600 0"
check "and nothing was made in the folder a link names" equals "$(find "$work" -maxdepth 1 -name probe | wc -l)" 0

# A nested run takes its caller's folder: a lock the inner run holds is held for every run outside it
# (the machine's own folder, with a name of this run's alone: another test command's run of this test
# may be there at the same time).
nested=nested-probe-$(basename "$work")
bash "$apart" bash "$apart" --lock "$nested" bash -c 'echo held >"$0"; sleep 5' "$work/held" </dev/null >/dev/null 2>&1 &
outer=$!
held_outside() { ! flock -n -x "/run/oraculon-test-locks/$nested" true; }
if eventually test -s "$work/held"; then
  check "a lock that a nested run holds is held outside it" held_outside
else
  check "the nested run starts" false
fi
wait "$outer"
rm -f "/run/oraculon-test-locks/$nested"

said=$(run_apart -- --lock 'two words' true)
check "a lock's name with a space: refused" equals "${said%%|*}" 2
check "in one line" equals "$(lines_in "${said#*|}")" 1

said=$(run_apart -- sh -c 'exit 124')
check "a test's own exit 124 is passed on" equals "${said%%|*}" 124
check "and, with no limit, said to be nothing else" equals "${said#*|}" ""

said=$(env -u HOME -u XDG_CACHE_HOME -u ORACULON_CACHE bash "$apart" true 2>&1)
check "no HOME: one line that says so" contains "$said" "HOME is not set"
check "no HOME: one line that says so" equals "$(lines_in "$said")" 1

# A machine that refuses user namespaces, as AppArmor or a limit does: unshare says what the kernel said.
mkdir "$work/bin"
printf '#!/bin/sh\necho "unshare: unshare failed: No space left on device" >&2\nexit 1\n' >"$work/bin/unshare"
chmod 755 "$work/bin" "$work/bin/unshare"
# A copy that the other account can read, wherever the clone is (root's home is closed to others).
cp "$apart" "$work/apart.sh" && chmod 644 "$work/apart.sh"
said=$(as_nobody env HOME="$work" PATH="$work/bin:$PATH" ORACULON_LOCK_DIR= XDG_RUNTIME_DIR= bash "$work/apart.sh" true 2>&1)
check "no user namespaces: one line that says so" contains "$said" "user namespaces"
check "no user namespaces: one line that says so" equals "$(lines_in "$said")" 1

# SIGTERM while it waits for a lock that another run holds: nothing goes on waiting.
locks=$work/locks
mkdir -m 700 "$locks"
export ORACULON_LOCK_DIR=$locks
bash -c 'exec 9>"$0" && flock -x 9 && echo held >"$1" && exec sleep 60' "$locks/waited-for" "$work/holding" &
holder=$!
setsid bash "$apart" --lock waited-for true </dev/null >/dev/null 2>&1 &
waiting=$!
eventually test -s "$work/holding"
check "a run whose lock another holds waits for it" eventually pgrep -f "flock -w [0-9]+ -x" >/dev/null
kill -TERM "$waiting"
# While the other run still holds the lock.
nothing_waits() { ! pgrep -f "flock -w [0-9]+ -x" >/dev/null; }
run_ended() { ! kill -0 "$waiting" 2>/dev/null || [[ "$(ps -o stat= -p "$waiting")" == Z* ]]; }
check "SIGTERM while waiting for a lock: nothing is left waiting for it" eventually nothing_waits
check "SIGTERM while waiting for a lock: the run ends" eventually run_ended
wait "$waiting"
kill "$holder" 2>/dev/null
wait "$holder" 2>/dev/null
true

# Killed outright, as CTest before CMake 3.27 ends a test past its time: its folder still goes.
no_folder_in() { ! compgen -G "$1/oraculon-test.*" >/dev/null; }
mkdir -m 1777 "$work/killed"
TMPDIR=$work/killed bash "$apart" sleep 300 </dev/null >/dev/null 2>&1 &
killed=$!
disown "$killed"
if eventually compgen -G "$work/killed/oraculon-test.*/home" >/dev/null; then
  kill -KILL "$killed"
  check "SIGKILL to a run: its folder goes" eventually no_folder_in "$work/killed"
else
  check "the run to be killed starts" false
fi

# A step of the test command, sent SIGTERM to the command alone: nothing of the step is left.
steps_running() { [[ "$(pgrep -c -x -f "sleep 301")" == "$1" ]]; }
# shellcheck disable=SC2016 # the command's own shell expands its script
bash -c 'source "$1/scripts/process_group.sh" && in_step_group bash -c "sleep 301 & sleep 301 & wait"' _ "$source_dir" &
command=$!
eventually steps_running 2
kill -TERM "$command"
status=0
wait "$command" || status=$?
check "SIGTERM to the test command alone ends it with its status" equals "$status" 143
check "and nothing of its step is left" eventually steps_running 0
finish_checks

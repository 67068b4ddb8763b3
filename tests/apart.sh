#!/usr/bin/env bash
# Runs one test apart from whatever else runs on the machine: in process and mount namespaces of its own,
# so that it sees only the processes it started and none of them outlives it, with a /tmp, a home and a
# runtime folder of its own, and with none of the caller's desktop (display, buses, screen reader,
# toolkit settings) in its environment. Run by a user other than root, user namespaces make the others
# possible: one where the user is root mounts the test's /tmp, and one inside it maps the user back to
# itself, so the test still runs as that user.
# Usage: apart.sh [--lock NAME | --shares NAME]... [--limit SECONDS] COMMAND [ARGUMENT...]
#   --lock NAME    holds the lock NAME alone for the whole run. The lock is a file that every test command
#                  on this machine shares, where CTest's RESOURCE_LOCK holds only within one ctest; the
#                  wait for it does not count against the limit.
#   --shares NAME  holds it beside others that share it, while none holds it alone.
#   --limit SECONDS  the test's own time, counted once its locks are held.
# The environment keeps only the search path, the language, the terminal, the time zone, the sanitizers'
# options and the project's own ORACULON_ variables, and TMPDIR is the test's /tmp; a test that needs
# more names it in its command (env VARIABLE=VALUE ...). ORACULON_CACHE keeps naming the caller's project
# cache, and ORACULON_APART tells the test that it runs apart.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

locks=()
limit=
while (($#)); do
  case $1 in
    --lock) locks+=("$2 -x"); shift 2 ;;
    --shares) locks+=("$2 -s"); shift 2 ;;
    --limit) limit=$2; shift 2 ;;
    *) break ;;
  esac
done
(($#)) || { echo "usage: $0 [--lock NAME | --shares NAME]... [--limit SECONDS] COMMAND [ARGUMENT...]" >&2; exit 2; }

# How long a test waits for other test commands' holds of a lock: far longer than the quiet tests of a
# few test commands take one after another, and each holder is bounded by its own limit.
lock_wait=3600
lock_dir=/tmp/oraculon-test-locks
# Another account may have made the folder, open to all.
{ mkdir -p "$lock_dir" && chmod 1777 "$lock_dir"; } 2>/dev/null || true
lock_fds=()
# Locks are taken in one order, so that two tests that want the same two never wait on each other.
while read -r name how; do
  [[ -n "$name" ]] || continue
  file="$lock_dir/$name"
  # A file that another account made is opened for reading, which is all that flock needs.
  [[ -e "$file" ]] || (umask 0 && : >>"$file") 2>/dev/null || true
  exec {fd}<"$file" || { echo "apart: cannot open the lock $file" >&2; exit 1; }
  if ! flock -n "$how" "$fd"; then
    echo "apart: waiting for $name, which another test holds"
    flock -w "$lock_wait" "$how" "$fd" || { echo "apart: $name still held after $lock_wait s" >&2; exit 1; }
  fi
  lock_fds+=("$fd")
done < <(printf '%s\n' "${locks[@]}" | sort -u)

# The test's /tmp, which holds its home and runtime folder. X servers keep their lock files and sockets
# in /tmp, and one that finds a lock file whose process it cannot see takes the lock for stale and
# removes it: in a process namespace of its own, the tests' Xvfb and mutter removed the lock files of
# every other X server on the machine, the user's desktop's among them. Root writes below this folder:
# a run that cannot make it ends here, in one line.
own=$(mktemp -d "${TMPDIR:-/tmp}/oraculon-test.XXXXXX") || exit 1
[[ -d "$own" && "$(basename "$own")" == oraculon-test.* ]] || { echo "apart: no folder of its own ($own)" >&2; exit 1; }
namespace=
# Stopped by a signal, the run ends its namespace before it removes its folder and lets go of its locks.
# shellcheck disable=SC2317,SC2329 # run by the trap below
finish() {
  trap '' INT TERM HUP
  if [[ -n "$namespace" ]] && kill -0 "$namespace" 2>/dev/null; then
    stop_namespace
  fi
  rm -rf "${own:?}"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
chmod 1777 "$own"
mkdir -m 700 "$own/home" "$own/run"
# Some libraries find the home through the account, not HOME (Mesa's shader cache does, where no
# XDG_CACHE_HOME says otherwise): each base folder is named.
mkdir "$own/home/.cache" "$own/home/.config" "$own/home/.local" "$own/home/.local/share" "$own/home/.local/state"
tmp=/tmp

kept=()
while IFS='=' read -r name _; do
  case $name in
    PATH | LANG | LANGUAGE | LC_* | TERM | TZ | USER | LOGNAME | SHELL | ASAN_OPTIONS | LSAN_OPTIONS | \
      UBSAN_OPTIONS | ORACULON_*) kept+=("$name=${!name}") ;;
  esac
done < <(env -0 | tr '\0' '\n' | grep -E '^[A-Za-z_][A-Za-z0-9_]*=')

# The namespace's first process, apart_init.sh, mounts the test's /tmp, runs the test and passes a
# signal on to it. Run by a user, it first enters the user namespace where the user is itself again.
namespaces=(--pid --fork --mount-proc --kill-child)
init=(--tmp "$own")
if ((EUID != 0)); then
  namespaces=(--user --map-root-user "${namespaces[@]}")
  init+=(--as "$(id -u)" "$(id -g)")
elif ! mountpoint -q /; then
  # Under a chroot, / is no mount point, and unshare cannot make the namespace's mounts private from it:
  # only the new /proc is made private, where it is mounted, and the test keeps the chroot's /tmp.
  namespaces=(--pid --fork --kill-child --mount --propagation unchanged)
  init=(--proc)
  tmp=$own
fi
timed=()
[[ -z "$limit" ]] || timed=(timeout --kill-after=10 "$limit")

# stop_namespace: asks the namespace's first process to end the test, and ends the namespace at once if
# it is still there ten seconds later; returns once nothing of it runs.
# shellcheck disable=SC2317,SC2329 # run from finish, by a trap
stop_namespace() {
  local first waited=0
  first=$(cat "/proc/$namespace/task/$namespace/children" 2>/dev/null) || first=
  [[ -z "$first" ]] || kill -TERM "$first" 2>/dev/null || true
  while kill -0 "$namespace" 2>/dev/null && ((waited < 100)); do
    sleep 0.1
    waited=$((waited + 1))
  done
  # unshare ends its first process, and with it the namespace, as it dies.
  kill -KILL "$namespace" 2>/dev/null || true
  wait "$namespace" 2>/dev/null || true
}

# The namespace dies with this script, even one killed outright (CTest's time-out before CMake 3.27):
# unshare gets SIGKILL as its parent goes, and takes its first process with it. The locks stay with this
# script: nothing that the test starts holds one.
(
  for fd in "${lock_fds[@]}"; do exec {fd}<&-; done
  exec setpriv --pdeathsig KILL env -i "${kept[@]}" TMPDIR="$tmp" HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/run" \
    XDG_CACHE_HOME="$tmp/home/.cache" XDG_CONFIG_HOME="$tmp/home/.config" XDG_DATA_HOME="$tmp/home/.local/share" \
    XDG_STATE_HOME="$tmp/home/.local/state" ORACULON_APART=1 \
    ORACULON_CACHE="${ORACULON_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/oraculon}" \
    unshare "${namespaces[@]}" -- bash "$here/apart_init.sh" "${init[@]}" -- "${timed[@]}" "$@"
) &
namespace=$!
# wait returns early when a signal comes, and the signal's trap then ends the run.
status=0
wait "$namespace" || status=$?
namespace=
((status != 124)) || echo "apart: the test ran past its $limit s" >&2
exit "$status"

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
    --lock | --shares)
      [[ "${2:-}" =~ ^[A-Za-z0-9._-]+$ ]] || { echo "apart: a lock's name is letters, digits, '.', '_' and '-': '${2:-}'" >&2; exit 2; }
      how=-x
      [[ $1 == --lock ]] || how=-s
      locks+=("$2 $how")
      shift 2
      ;;
    --limit) limit=$2; shift 2 ;;
    *) break ;;
  esac
done
(($#)) || { echo "usage: $0 [--lock NAME | --shares NAME]... [--limit SECONDS] COMMAND [ARGUMENT...]" >&2; exit 2; }

# What the run cannot do without, said in one line before anything starts.
if [[ -z "${HOME:-}" && -z "${ORACULON_CACHE:-}" && -z "${XDG_CACHE_HOME:-}" ]]; then
  echo "apart: HOME is not set, and the tests keep the project's cache in the user's home" >&2
  exit 1
fi
if ((EUID != 0)) && ! refused=$(unshare --user --map-root-user true 2>&1); then
  echo "apart: this machine refuses this user the user namespaces that a test apart runs in (${refused##*: }): run the tests as root, or allow them" >&2
  exit 1
fi

# Stopped by a signal, the run lets go of what it has: the wait for a lock, the namespace, its folder.
waiter=
namespace=
own=
# shellcheck disable=SC2317,SC2329 # run by the trap below
finish() {
  trap '' INT TERM HUP
  [[ -z "$waiter" ]] || kill "$waiter" 2>/dev/null || true
  if [[ -n "$namespace" ]] && kill -0 "$namespace" 2>/dev/null; then
    stop_namespace
  fi
  [[ -z "$own" ]] || rm -rf "$own"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# How long a test waits for other test commands' holds of a lock: far longer than the quiet tests of a
# few test commands take one after another, and each holder is bounded by its own limit.
lock_wait=3600
# The locks' folder: a nested run's caller's, so that the two share it; root's in /run, where only root
# makes folders, and which users share where root made it; else the user's own, in the runtime folder or
# the cache. A folder that is a link, or that another account made, is refused: root would write
# wherever another account's link points.
shared_lock_dir=/run/oraculon-test-locks
if [[ -n "${ORACULON_LOCK_DIR:-}" ]]; then
  lock_dir=$ORACULON_LOCK_DIR
elif ((EUID == 0)); then
  lock_dir=$shared_lock_dir
  # Two runs may make it at once: whichever made it, it is checked below.
  [[ -e "$lock_dir" || -L "$lock_dir" ]] || { mkdir "$lock_dir" 2>/dev/null && chmod 1777 "$lock_dir"; } || true
elif [[ -d "$shared_lock_dir" && ! -L "$shared_lock_dir" && "$(stat -c %u "$shared_lock_dir")" == 0 ]]; then
  lock_dir=$shared_lock_dir
else
  lock_dir=${XDG_RUNTIME_DIR:-${XDG_CACHE_HOME:-${HOME:-}/.cache}}/oraculon-test-locks
  [[ -e "$lock_dir" || -L "$lock_dir" ]] || { mkdir -p "$(dirname "$lock_dir")" && mkdir -m 700 "$lock_dir"; } 2>/dev/null || true
fi
if [[ -L "$lock_dir" || ! -d "$lock_dir" ]] || { owner=$(stat -c %u "$lock_dir") && ((owner != 0 && owner != EUID)); }; then
  echo "apart: $lock_dir is not a folder that root or this user made, so it holds no locks of the tests'" >&2
  exit 1
fi
lock_fds=()
# Locks are taken in one order, so that two tests that want the same two never wait on each other.
while read -r name how; do
  [[ -n "$name" ]] || continue
  file="$lock_dir/$name"
  # Made only where nothing is (never through a link), and opened only as the file itself: a file that
  # another account made is opened for reading, which is all that flock needs.
  [[ -e "$file" || -L "$file" ]] || (umask 0 && set -C && : >"$file") 2>/dev/null || true
  if [[ -L "$file" ]] || ! exec {fd}<"$file" || [[ "$(readlink "/proc/$$/fd/$fd")" != "$(realpath "$lock_dir")/$name" ]]; then
    echo "apart: cannot take the lock $file as a file of its own" >&2
    exit 1
  fi
  if ! flock -n "$how" "$fd"; then
    echo "apart: waiting for $name, which another test holds"
    # In the background, so that a signal ends the wait at once.
    flock -w "$lock_wait" "$how" "$fd" &
    waiter=$!
    wait "$waiter" || { echo "apart: $name still held after $lock_wait s" >&2; exit 1; }
    waiter=
  fi
  lock_fds+=("$fd")
done < <(printf '%s\n' "${locks[@]}" | sort -u)

# The test's /tmp, which holds its home and runtime folder. X servers keep their lock files and sockets
# in /tmp, and one that finds a lock file whose process it cannot see takes the lock for stale and
# removes it: in a process namespace of its own, the tests' Xvfb and mutter removed the lock files of
# every other X server on the machine, the user's desktop's among them. Root writes below this folder:
# a run that cannot make it ends here, in one line.
made=$(mktemp -d "${TMPDIR:-/tmp}/oraculon-test.XXXXXX") || exit 1
[[ -d "$made" && "$(basename "$made")" == oraculon-test.* ]] || { echo "apart: no folder of its own ($made)" >&2; exit 1; }
own=$made
# Killed outright (CTest's time-out before CMake 3.27), this script removes nothing: a watcher outside its
# process tree waits for its hold on the folder, which the namespace's processes share, to end, and
# removes the folder then (without it: apart_faults).
exec {alive}<"$own" && flock -s "$alive" || exit 1
( (
  for fd in "${lock_fds[@]}"; do exec {fd}<&-; done
  exec {alive}<&-
  exec setsid flock -x "$own" rm -rf "$own" </dev/null >/dev/null 2>&1
) & )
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
    XDG_STATE_HOME="$tmp/home/.local/state" ORACULON_APART=1 ORACULON_LOCK_DIR="$lock_dir" \
    ORACULON_CACHE="${ORACULON_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/oraculon}" \
    unshare "${namespaces[@]}" -- bash "$here/apart_init.sh" "${init[@]}" -- "${timed[@]}" "$@"
) &
namespace=$!
# wait returns early when a signal comes, and the signal's trap then ends the run.
status=0
wait "$namespace" || status=$?
namespace=
((status != 124)) || [[ -z "$limit" ]] || echo "apart: the test ran past its $limit s" >&2
exit "$status"

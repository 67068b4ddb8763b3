#!/usr/bin/env bash
# Runs one test apart from whatever else runs on the machine: in process and mount namespaces of its own,
# so that it sees only the processes it started and none of them outlives it, with a home and a runtime
# folder of its own, and with none of the caller's desktop (display, buses, screen reader, toolkit
# settings) in its environment. Run by a user other than root, a user namespace that maps that user to
# itself makes the other namespaces possible: the test still runs as that user.
# Usage: apart.sh [--lock NAME | --shares NAME]... [--limit SECONDS] COMMAND [ARGUMENT...]
#   --lock NAME    holds the lock NAME alone for the whole run. The lock is a file that every test command
#                  on this machine shares, where CTest's RESOURCE_LOCK holds only within one ctest; the
#                  wait for it does not count against the limit.
#   --shares NAME  holds it beside others that share it, while none holds it alone.
#   --limit SECONDS  the test's own time, counted once its locks are held.
# The environment keeps only the search path, the language, the terminal, the time zone, the sanitizers'
# options and the project's own ORACULON_ variables; a test that needs more names it in its command
# (env VARIABLE=VALUE ...). ORACULON_CACHE keeps naming the caller's project cache, and ORACULON_APART
# tells the test that it runs apart.
set -uo pipefail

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
mkdir -p "$lock_dir" 2>/dev/null && chmod 1777 "$lock_dir" 2>/dev/null
lock_fds=()
# Locks are taken in one order, so that two tests that want the same two never wait on each other.
while read -r name how; do
  [[ -n "$name" ]] || continue
  file="$lock_dir/$name"
  # A file that another account made is opened for reading, which is all that flock needs.
  [[ -e "$file" ]] || (umask 0 && : >>"$file") 2>/dev/null
  exec {fd}<"$file" || { echo "apart: cannot open the lock $file" >&2; exit 1; }
  if ! flock -n "$how" "$fd"; then
    echo "apart: waiting for $name, which another test holds"
    flock -w "$lock_wait" "$how" "$fd" || { echo "apart: $name still held after $lock_wait s" >&2; exit 1; }
  fi
  lock_fds+=("$fd")
done < <(printf '%s\n' "${locks[@]}" | sort -u)

own=$(mktemp -d "${TMPDIR:-/tmp}/oraculon-test.XXXXXX")
trap 'rm -rf "$own"' EXIT
mkdir -m 700 "$own/home" "$own/run"
# Some libraries find the home through the account, not HOME (Mesa's shader cache does, where no
# XDG_CACHE_HOME says otherwise): each base folder is named.
mkdir "$own/home/.cache" "$own/home/.config" "$own/home/.local" "$own/home/.local/share" "$own/home/.local/state"

kept=()
while IFS='=' read -r name _; do
  case $name in
    PATH | LANG | LANGUAGE | LC_* | TERM | TZ | TMPDIR | USER | LOGNAME | SHELL | ASAN_OPTIONS | LSAN_OPTIONS | \
      UBSAN_OPTIONS | ORACULON_*) kept+=("$name=${!name}") ;;
  esac
done < <(env -0 | tr '\0' '\n' | grep -E '^[A-Za-z_][A-Za-z0-9_]*=')

namespaces=(--pid --fork --mount-proc --kill-child)
own_proc=()
if ((EUID != 0)); then
  namespaces=(--user --map-current-user "${namespaces[@]}")
elif ! mountpoint -q /; then
  # Under a chroot, / is no mount point, and unshare cannot make the namespace's mounts private from it:
  # only the new /proc is made private, where it is mounted.
  namespaces=(--pid --fork --kill-child --mount --propagation unchanged)
  own_proc=(mount --make-private /proc '&&' mount -t proc proc /proc '||' exit 1 ';')
fi
timed=()
[[ -z "$limit" ]] || timed=(timeout --kill-after=10 "$limit")

# The first process of the namespace is a shell, which collects the test's orphans as they end, so that
# none lingers as a process in the test's list; when it ends, the kernel ends whatever is left. The locks
# stay with this process: nothing that the test starts holds one.
(
  for fd in "${lock_fds[@]}"; do exec {fd}<&-; done
  exec env -i "${kept[@]}" HOME="$own/home" XDG_RUNTIME_DIR="$own/run" XDG_CACHE_HOME="$own/home/.cache" \
    XDG_CONFIG_HOME="$own/home/.config" XDG_DATA_HOME="$own/home/.local/share" \
    XDG_STATE_HOME="$own/home/.local/state" ORACULON_APART=1 \
    ORACULON_CACHE="${ORACULON_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/oraculon}" \
    unshare "${namespaces[@]}" -- bash -c "${own_proc[*]} \"\$@\"; exit \$?" apart "${timed[@]}" "$@"
)
status=$?
((status != 124)) || echo "apart: the test ran past its $limit s" >&2
exit "$status"

#!/usr/bin/env bash
# The first process of a test's namespace (started by apart.sh): it gives the test its /tmp, runs the
# test, passes on to it a signal that ends the run, and reaps the orphans that the test leaves; once it
# ends, the kernel ends whatever else runs in the namespace. A test that a signal has asked to end gets
# five seconds to do so.
# Usage: apart_init.sh [--tmp OWN] [--proc] [--as UID GID] -- COMMAND [ARGUMENT...]
#   --tmp OWN     mounts the folder OWN on /tmp, with what the caller's /tmp holds in it (apart_tmp.sh)
#   --proc        mounts the namespace's own /proc, private, where unshare cannot (under a chroot)
#   --as UID GID  runs the test in a user namespace where it is that user again
set -euo pipefail

here=$(dirname "${BASH_SOURCE[0]}")
as=()
while (($#)); do
  case $1 in
    --tmp) bash "$here/apart_tmp.sh" "$2"; shift 2 ;;
    --proc) mount --make-private /proc && mount -t proc proc /proc; shift ;;
    --as) as=(unshare --user --map-user="$2" --map-group="$3" --); shift 3 ;;
    --) shift; break ;;
    *) echo "apart_init: unknown option $1" >&2; exit 2 ;;
  esac
done

# This shell ignores SIGINT, as apart.sh starts it in the background, and so would a job that it starts
# there: the test gets it back, and every signal that ends the run reaches the test from here as SIGTERM.
env --default-signal=INT,QUIT "${as[@]}" "$@" &
test_pid=$!
# shellcheck disable=SC2317,SC2329 # run by the traps below
give_up() { exit 143; }
trap give_up USR1
# shellcheck disable=SC2317,SC2329 # run by the traps below
end_test() {
  trap '' TERM HUP INT
  kill -TERM "$test_pid" 2>/dev/null || true
  { sleep 5; kill -USR1 $$ 2>/dev/null; } &
}
trap end_test TERM HUP INT

# wait returns early when a signal comes, and names no process then; the test's status is taken once it
# has really ended, which may be before the first wait (bash keeps the status of a child it has reaped).
# Waiting collects every child of this process, the orphans that the kernel gives it among them.
while :; do
  ended=
  wait -p ended "$test_pid" && status=0 || status=$?
  [[ -z "${ended:-}" ]] || break
done
exit "$status"

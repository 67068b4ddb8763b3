#!/usr/bin/env bash
# Runs the README's two quick-start commands as a new user would, on a fresh minimal machine of a Debian
# release: a minbase chroot made with mmdebstrap, with a clone of the current commit in it and no display.
# The start command must build and say that there is no desktop; the test command must pass whole.
# Usage: fresh-machine.sh [--plain-chroot] bookworm|trixie|forky (or 12|13|testing) [COMMAND]. Needs
# root; installs mmdebstrap when it is missing. Debian testing (forky) moves daily: it is checked by
# hand, not in CI. The machine is its own root, as a booted machine's is; with --plain-chroot it is
# entered with chroot alone, as pbuilder and schroot do, where / is no mount point and user namespaces
# are refused.
# With a COMMAND, that command runs on the fresh machine, in the clone, instead of the README's two
# (bash scripts/by-ear-under-load.sh 20, say), and its status is the script's; the records that command
# keeps in the clone's build/by-ear are copied out to /var/tmp.
set -euo pipefail
cd "$(dirname "$0")/.."
# Each long step (mmdebstrap, a command on the machine) runs in a session of its own, which a signal to
# this script ends, namespace and all, before the machine is removed.
# shellcheck source=process_group.sh
source scripts/process_group.sh

plain_chroot=
if [[ "${1:-}" == --plain-chroot ]]; then
  plain_chroot=1
  shift
fi
case "${1:-}" in
  12 | bookworm) suite=bookworm ;;
  13 | trixie) suite=trixie ;;
  14 | forky | testing) suite=forky ;;
  *) echo "usage: $0 [--plain-chroot] bookworm|trixie|forky [COMMAND]" >&2; exit 2 ;;
esac

bash scripts/install-packages.sh mmdebstrap

# The mirrors that this machine's own apt sources name, so the chroot reaches what the machine reaches.
mirror_of() {
  local found
  found=$(grep -rhoE "https?://[^ ]*/$1/?( |$)" /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null | head -n 1 || true)
  echo "${found:-http://deb.debian.org/$1}" | tr -d ' ' | sed 's|/$||'
}
# The commit to test is the one checked out now, whatever is committed while the machine is made.
commit=$(git rev-parse HEAD)
archive=$(mirror_of debian)
security=$(mirror_of debian-security)

# The README's commands, exactly as written there.
# shellcheck disable=SC2016 # the backquotes are the README's, for sed to match
mapfile -t commands < <(sed -n '/^## Quick start/,/^## /{/^```sh/,/^```/{/^bash /p}}' README.md)
if ((${#commands[@]} != 2)); then
  echo "fresh-machine: expected two commands in the README's quick start, found ${#commands[@]}" >&2
  exit 1
fi

machine=$(mktemp -d /var/tmp/oraculon-fresh-machine.XXXXXX)
clone=$(mktemp -d)
# The commands' mounts live in a mount namespace of their own and go with it; mmdebstrap's own, should
# it be stopped halfway, are undone here, and the removal never crosses into another file system.
# shellcheck disable=SC2317,SC2329 # run by the trap below
cleanup() {
  awk -v root="$machine/" 'index($2, root) == 1 {print $2}' /proc/mounts | sort -r | xargs -r -n 1 umount -l
  rm -rf --one-file-system "$machine" "$clone"
}
trap cleanup EXIT

# A released suite has its updates and security suites beside it; testing is updated in place.
sources=("deb $archive $suite main")
[[ $suite == forky ]] || sources+=("deb $archive $suite-updates main" "deb $security $suite-security main")

# A mirror may serve a suite's Release file after the date until which it says it is valid, and apt
# refuses such a file; the chroot then does without that check, and says so.
apt_options=()
release=$(mktemp)
if /usr/lib/apt/apt-helper -qq download-file "$archive/dists/$suite/InRelease" "$release" >/dev/null 2>&1; then
  valid_until=$(sed -n 's/^Valid-Until: //p' "$release" | head -n 1)
  if [[ -n "$valid_until" ]] && (($(date -d "$valid_until" +%s) < $(date +%s))); then
    echo "fresh-machine: $suite's Release file expired on $valid_until; apt on the fresh machine does not check that date"
    apt_options+=(--aptopt='Acquire::Check-Valid-Until "false"')
  fi
fi
rm -f "$release"

kind=machine
[[ -z "$plain_chroot" ]] || kind="plain chroot"
echo "== a fresh $suite $kind"
start=$SECONDS
in_step_group mmdebstrap --quiet --variant=minbase --include=git,ca-certificates "${apt_options[@]}" "$suite" "$machine" "${sources[@]}"
printf '127.0.0.1\tlocalhost\n::1\tlocalhost ip6-localhost ip6-loopback\n' >"$machine/etc/hosts"
git clone --quiet --no-local "$PWD" "$clone/oraculon"
git -C "$clone/oraculon" checkout --quiet --detach "$commit"
mv "$clone/oraculon" "$machine/root/oraculon"
echo "made in $((SECONDS - start)) s"

# Runs a command as root on the fresh machine, in pid and mount namespaces of its own, so that nothing it
# starts outlives it and its mounts go with it; ORACULON_FRESH_MACHINE tells a command that changes the
# machine that it may. The machine becomes the namespace's root (pivot_root), as a booted machine's is:
# the kernel refuses user namespaces to a process under chroot, and the tests of a user other than root
# run in them. With --plain-chroot, the command is only chrooted into it, with /proc, /sys and /dev.
on_machine() {
  # shellcheck disable=SC2016 # the machine's own shell expands its script
  in_step_group unshare --mount --pid --fork --kill-child -- bash -c '
    machine=$1 plain_chroot=$2; shift 2
    [[ -n "$plain_chroot" ]] || mount --bind "$machine" "$machine"
    mount -t proc proc "$machine/proc"
    mount --rbind /sys "$machine/sys"
    mount --rbind /dev "$machine/dev"
    mount -t tmpfs -o mode=1777 shm "$machine/dev/shm"
    command=(/usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
      HOME=/root TERM=dumb ORACULON_FRESH_MACHINE=1 bash -c "cd /root/oraculon && $*")
    if [[ -n "$plain_chroot" ]]; then
      exec chroot "$machine" "${command[@]}"
    fi
    mkdir -p "$machine/.host"
    umount=$(command -v umount)
    cd "$machine" && pivot_root . .host && "/.host$umount" -l /.host && rmdir /.host || exit 1
    exec "${command[@]}"' _ "$machine" "$plain_chroot" "$@"
}

failed=0
# run NAME EXPECTED_STATUS EXPECTED_LAST_LINE_PATTERN COMMAND
run() {
  local name=$1 expected=$2 pattern=$3 command=$4 log status=0 began
  log="$machine/root/$name.log"
  echo "== $suite: $command"
  began=$SECONDS
  teed "$log" on_machine "$command" </dev/null || status=$?
  local took=$((SECONDS - began))
  if ((status == expected)) && grep -Eq "$pattern" "$log"; then
    echo "== $suite: $command: as expected (exit $status) in $took s"
  else
    echo "== $suite: $command: FAILED: exit $status, expected $expected and a line matching /$pattern/ ($took s)"
    failed=1
  fi
}

if (($# > 1)); then
  echo "== $suite: $2"
  status=0
  on_machine "$2" </dev/null || status=$?
  if [[ -d "$machine/root/oraculon/build/by-ear" ]]; then
    kept=$(mktemp -d "/var/tmp/oraculon-$suite-by-ear.XXXXXX")
    cp -a "$machine/root/oraculon/build/by-ear/." "$kept/"
    echo "records copied to $kept"
  fi
  echo "fresh $suite $kind: $((SECONDS - start)) s in all"
  exit "$status"
fi

run start 1 '^oraculon: needs a graphical desktop' "${commands[0]}"
run test 0 '^total: [0-9]+ passed, 0 failed, [0-9]+ skipped$' "${commands[1]}"
echo "fresh $suite $kind: $((SECONDS - start)) s in all"
exit "$failed"

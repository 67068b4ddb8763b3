#!/usr/bin/env bash
# The set-up's installing (scripts/install-packages.sh) on a machine that is busy or lacks something, in
# a throwaway copy of this machine whose only package source is a folder of the test's own with one small
# package: it waits while another package manager holds the package lists' lock, and while one holds
# dpkg's, says so once and then installs; three installs started together all succeed; a package that
# the lists lack ends it in one line that names it, with nothing installed; and a user for whom nothing
# is missing needs no root. The machine's own package database stays as it was.
# Usage: install_faults.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
# shellcheck source=../e2e/checks.sh
source "$source_dir/tests/e2e/checks.sh"
# shellcheck source=throwaway_machine.sh
source "$source_dir/tests/scripts/throwaway_machine.sh"
install_packages=$source_dir/scripts/install-packages.sh
probe=oraculon-setup-probe

# How long the other package manager holds its lock: long enough that the install must wait for it.
held_seconds=${ORACULON_HELD_SECONDS:-20}

# hold_lock FILE SECONDS: holds apt's kind of lock (fcntl's) on the file, as apt and dpkg do, for that
# long; returns once it is held.
hold_lock() {
  rm -f "$work/held"
  python3 -c '
import fcntl, sys, time
lock = open(sys.argv[1], "a")
fcntl.lockf(lock, fcntl.LOCK_EX)
open(sys.argv[3], "w").write("held")
time.sleep(float(sys.argv[2]))' "$1" "$2" "$work/held" &
  holder=$!
  eventually test -s "$work/held"
}

installed() { [[ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" == "install ok installed" ]]; }
not_installed() { ! installed "$1"; }
lines_in() { grep -c '' <<<"$1"; }
remove_probe() { dpkg --purge "$probe" >/dev/null 2>&1; }

# install_while_locked LOCK_FILE: the install started while another package manager holds that lock.
install_while_locked() {
  local said status=0
  hold_lock "$1" "$held_seconds"
  said=$(bash "$install_packages" "$probe" 2>&1) || status=$?
  wait "$holder"
  check "with $1 held, the install succeeds" equals "$status" 0
  check "it says once that it waits for the other package manager" \
    equals "$(grep -c 'waiting for another package manager' <<<"$said")" 1
  check "and names the lock" contains "$said" "$1"
  check "the package is installed" installed "$probe"
  ((status == 0)) || say_each_line "  said: " "$said"
  remove_probe
}

inside() {
  # apt and dpkg keep their state in copies of the machine's, taken now: the user's own apt may change
  # the machine's meanwhile, below the throwaway machine's overlays, which take no such change well.
  local dir
  for dir in /var/lib/apt /var/lib/dpkg; do
    mkdir -p "$work/state$dir" && cp -a "$dir/." "$work/state$dir/" && mount --bind "$work/state$dir" "$dir" || exit 1
  done
  mkdir -p "$work/state/cache/archives/partial" && mount --bind "$work/state/cache" /var/cache/apt || exit 1
  # The throwaway machine's one package source is the test's own folder.
  rm -f /etc/apt/sources.list.d/*
  echo "deb [trusted=yes] file:$repo ./" >/etc/apt/sources.list

  install_while_locked /var/lib/apt/lists/lock
  install_while_locked /var/lib/dpkg/lock-frontend

  local i status
  for i in 1 2 3; do
    bash "$install_packages" "$probe" >"$work/together-$i" 2>&1 &
  done
  for i in 1 2 3; do
    status=0
    wait -n || status=$?
    check "three installs started together: each succeeds" equals "$status" 0
  done
  for i in 1 2 3; do
    grep -q 'could not install' "$work/together-$i" && say_each_line "  install $i said: " "$(cat "$work/together-$i")"
  done
  check "the package is installed" installed "$probe"
  remove_probe

  local said
  status=0
  said=$(bash "$install_packages" "$probe" oraculon-no-such-package 2>&1) || status=$?
  check "a package that the lists lack fails the install" test "$status" -ne 0
  check "in one line after the line that names what it installs" equals "$(lines_in "$said")" 2
  check "which names the missing packages" contains "$said" "could not install $probe oraculon-no-such-package"
  check "and nothing is installed" not_installed "$probe"

  status=0
  # A copy that any user can read, wherever the clone is.
  cp "$install_packages" "$work/install-packages.sh"
  said=$(setpriv --reuid=nobody --regid=nogroup --clear-groups bash "$work/install-packages.sh" bash dpkg 2>&1) || status=$?
  check "for a user who lacks nothing, the install needs no root" equals "$status:$said" "0:"
  finish_checks
}

if [[ "${2:-}" == --inside ]]; then
  work=$3
  repo=$work/repo
  inside
  exit
fi

throwaway_machine_or_skip
work=$(mktemp -d) || exit 1
trap 'rm -rf "${work:?}"' EXIT
chmod 755 "$work"
repo=$work/repo
package=$work/package
mkdir -p "$repo" "$package/DEBIAN" "$package/usr/share/doc/$probe" || exit 1
cat >"$package/DEBIAN/control" <<EOF
Package: $probe
Version: 1.0
Architecture: all
Maintainer: Oraculon tests <tests@oraculon.invalid>
Description: a package that only the set-up's tests install
 It holds one file, in a throwaway copy of the machine.
EOF
echo "A package that only the set-up's tests install." >"$package/usr/share/doc/$probe/README"
dpkg-deb --root-owner-group --build "$package" "$repo/${probe}_1.0_all.deb" >/dev/null || exit 1
(cd "$repo" && dpkg-scanpackages . /dev/null >Packages 2>/dev/null) || exit 1

in_throwaway_machine "$work/changes" bash "$0" "$source_dir" --inside "$work"
inside_status=$?
check "the checks in the throwaway machine pass" equals "$inside_status" 0
# The machine's own database may change meanwhile, by the user's own installs: the probe is what must
# never reach it.
check "the probe never reached the machine's package database" not_installed "$probe"
check "nor its files the machine" test ! -e "/usr/share/doc/$probe"
finish_checks

#!/usr/bin/env bash
# The set-up's installing (scripts/install-packages.sh) on a machine that is busy or lacks something, in
# a throwaway copy of this machine whose only package source is a folder of the test's own with one small
# package: it waits while another package manager holds the package lists' lock, and while one holds
# dpkg's (on a Russian desktop too), says so once and then installs; three installs started together all
# succeed; a package that the lists lack, or whose dependency they lack, ends it in one line that names
# it, with nothing installed; a user for whom nothing is missing (held and provided packages count, a
# copy for another architecture does not) needs no root; where sudo cannot ask, or root has no root's
# rights (a user namespace), it ends at once in one line that says why; and the set-up without the
# Russian locale and root to make it goes on. The machine's own package database stays as it was.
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

# install_while_locked LOCK_FILE [VARIABLE=VALUE...]: the install started while another package manager
# holds that lock, in the environment given (a desktop's language).
install_while_locked() {
  local said status=0 lock=$1
  shift
  hold_lock "$lock" "$held_seconds"
  said=$(env "$@" bash "$install_packages" "$probe" 2>&1) || status=$?
  wait "$holder"
  check "with $lock held ($*), the install succeeds" equals "$status" 0
  check "it says once that it waits for the other package manager" \
    equals "$(grep -c 'waiting for another package manager' <<<"$said")" 1
  check "and names the lock" contains "$said" "$lock"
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

  install_while_locked /var/lib/apt/lists/lock LANG=C.UTF-8
  # A Russian desktop: glibc follows LANGUAGE before LC_ALL=C.UTF-8, and sudo keeps it.
  install_while_locked /var/lib/dpkg/lock-frontend LANGUAGE=ru_RU:ru LANG=ru_RU.UTF-8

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
  said=$(bash "$install_packages" "$probe-broken" 2>&1) || status=$?
  check "a package whose dependency cannot be had fails the install" test "$status" -ne 0
  check "in one line that names the dependency" contains "$(tail -n 1 <<<"$said")" "Depends: oraculon-no-such-package"
  if ((status == 0)) || [[ "$said" != *"Depends: oraculon-no-such-package"* ]]; then say_each_line "  said: " "$said"; fi

  # Copies that any user can read, wherever the clone is, and a stand-in for sudo where it cannot ask
  # for a password (no terminal), with sudo's own words, counting its calls.
  cp "$install_packages" "$source_dir/scripts/setup.sh" "$work/" && chmod 755 "$work" && chmod 644 "$work"/*.sh
  mkdir -p "$work/bin" && cat >"$work/bin/sudo" <<'SUDO'
#!/bin/sh
echo called >>"$SUDO_CALLS"
[ "$1" = -n ] || echo "sudo: a terminal is required to read the password; either use the -S option to read from standard input or configure an askpass helper" >&2
echo "sudo: a password is required" >&2
exit 1
SUDO
  chmod 755 "$work/bin/sudo"
  as_user() {
    setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME=/nonexistent SUDO_CALLS="$work/sudo-calls" "$@" </dev/null
  }

  # Held (bash, here), provided by another package (awk), or not missing at all: nothing to install.
  apt-mark hold bash >/dev/null
  status=0
  said=$(as_user bash "$work/install-packages.sh" bash dpkg awk 2>&1) || status=$?
  check "for a user who lacks nothing, held or provided packages included, the install needs no root" equals "$status:$said" "0:"
  apt-mark unhold bash >/dev/null

  # A copy for another architecture is not the one the machine needs.
  dpkg --add-architecture i386 && dpkg -i "$work/$probe-foreign_1.0_i386.deb" >/dev/null || exit 1
  status=0
  said=$(as_user bash "$work/install-packages.sh" "$probe-foreign" 2>&1) || status=$?
  check "a package installed for another architecture alone counts as missing" contains "$said" "$probe-foreign missing"
  dpkg --purge "$probe-foreign" >/dev/null && dpkg --remove-architecture i386

  status=0
  : >"$work/sudo-calls" && chmod 666 "$work/sudo-calls"
  said=$(as_user PATH="$work/bin:$PATH" bash "$work/install-packages.sh" "$probe" 2>&1) || status=$?
  check "where sudo cannot ask, the install fails" test "$status" -ne 0
  check "in one line" equals "$(lines_in "$said")" 1
  check "with sudo's own words" contains "$said" "sudo: a password is required"
  check "having asked sudo once" equals "$(grep -c '' "$work/sudo-calls")" 1

  # Root in a user namespace of its own is no root for apt: nothing to wait for, only one line.
  status=0
  said=$(as_user timeout 120 unshare --user --map-root-user bash "$work/install-packages.sh" "$probe" 2>&1) || status=$?
  check "root without root's rights: the install fails at once" test "$status" -ne 0 -a "$status" -ne 124
  check "without waiting for a package manager" equals "$(grep -c 'waiting for' <<<"$said")" 0
  check "in one line after the line that names what it installs, saying why" contains "$(tail -n 1 <<<"$said")" "Permission denied"
  if ((status == 0 || status == 124)) || [[ "$said" != *"Permission denied"* ]]; then say_each_line "  said: " "$said"; fi

  # No Russian locale, and no root to make it: the set-up goes on, and says that its tests skip.
  mv /usr/lib/locale/locale-archive /usr/lib/locale/locale-archive.hidden 2>/dev/null
  rm -rf /usr/lib/locale/ru_RU.utf8
  status=0
  said=$(as_user PATH="$work/bin:$PATH" bash "$work/setup.sh" fast 2>&1) || status=$?
  check "without the Russian locale or root, the set-up succeeds" equals "$status" 0
  check "and says that the tests under that locale skip" contains "$said" "could not make the ru_RU.UTF-8 locale"
  ((status == 0)) || say_each_line "  said: " "$said"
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
# One whose dependency no source has, and one for another architecture (installed with dpkg alone).
sed -i "s/^Package: .*/Package: $probe-broken/; /^Version:/a Depends: oraculon-no-such-package" "$package/DEBIAN/control"
dpkg-deb --root-owner-group --build "$package" "$repo/${probe}-broken_1.0_all.deb" >/dev/null || exit 1
sed -i "s/^Package: .*/Package: $probe-foreign/; /^Depends:/d; s/^Architecture: .*/Architecture: i386/" "$package/DEBIAN/control"
dpkg-deb --root-owner-group --build "$package" "$work/${probe}-foreign_1.0_i386.deb" >/dev/null || exit 1
(cd "$repo" && dpkg-scanpackages . /dev/null >Packages 2>/dev/null) || exit 1

in_throwaway_machine "$work/changes" bash "$0" "$source_dir" --inside "$work"
inside_status=$?
check "the checks in the throwaway machine pass" equals "$inside_status" 0
# The machine's own database may change meanwhile, by the user's own installs: the probe is what must
# never reach it.
check "the probe never reached the machine's package database" not_installed "$probe"
check "nor its files the machine" test ! -e "/usr/share/doc/$probe"
finish_checks

#!/usr/bin/env bash
# Installs what this project needs on Debian 12, 13 or testing and skips apt-get when all of it is there
# (install-packages.sh). Run by a user other than root, it asks for root through sudo for the install
# alone, and needs neither when nothing is missing.
# "run" brings what building and starting the program needs, "package" adds what making its Debian
# package needs, "fast" what the fast tier of tests needs (cmake --workflow --preset fast), "test" adds
# what every test needs, and "windows" what building and testing the Windows program needs.
set -euo pipefail

build_and_run=(cmake g++ make pkg-config qt6-base-dev libxcb1-dev libxcb-xinput-dev libdbus-1-dev libfontconfig-dev fonts-liberation
               fonts-dejavu-core)
packaging=(dpkg-dev)
# The unit and widget tests, and the benchmarks that the same build makes; the Russian locale for the
# number text tests, which skip without it; the linter of the project's scripts.
fast_tier=(libgtest-dev libbenchmark-dev libxcb-damage0-dev locales shellcheck)
testing=("${fast_tier[@]}" xvfb openbox metacity xfwm4 xdotool wmctrl x11-utils x11-xserver-utils imagemagick
         mutter xwayland qt6-wayland kwin-x11
         lintian desktop-file-utils appstream devscripts diffoscope-minimal git
         orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng at-spi2-core dbus-daemon python3-pyatspi
         qt6-gtk-platformtheme
         clang libclang-rt-dev)
windows=(dpkg-dev ninja-build g++-mingw-w64-x86-64-posix nsis zip googletest wine64 xvfb openbox xdotool x11-utils
         diffoscope-minimal git)

case "${1:-run}" in
  run) wanted=("${build_and_run[@]}") ;;
  package) wanted=("${build_and_run[@]}" "${packaging[@]}") ;;
  fast) wanted=("${build_and_run[@]}" "${fast_tier[@]}") ;;
  test) wanted=("${build_and_run[@]}" "${packaging[@]}" "${testing[@]}") ;;
  windows) wanted=("${build_and_run[@]}" "${windows[@]}") ;;
  *) echo "usage: $0 [run|package|fast|test|windows]" >&2; exit 2 ;;
esac

bash "$(dirname "$0")/install-packages.sh" "${wanted[@]}"

# The number text tests run once under a Russian locale, whose C library writes a decimal comma. Making
# it needs root, which sudo gives here only without asking (as it does just after installing): a user
# who lacks nothing is not asked for a password, and where root cannot be had, the tests under it skip
# and the set-up goes on.
if [[ "${1:-run}" == test || "${1:-run}" == fast ]] && ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
  make_locale=(localedef -i ru_RU -f UTF-8 ru_RU.UTF-8)
  ((EUID == 0)) || make_locale=(sudo -n "${make_locale[@]}")
  if ! why=$("${make_locale[@]}" 2>&1); then
    echo "setup: could not make the ru_RU.UTF-8 locale (${why//$'\n'/; }); the tests under it skip (localedef -i ru_RU -f UTF-8 ru_RU.UTF-8, as root, makes it)"
  fi
fi

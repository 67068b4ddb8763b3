#!/usr/bin/env bash
# Runs a test script of the real program on a GNOME desktop as Debian's default desktop runs it: GNOME's
# compositor (mutter) as a Wayland display server, headless, with Xwayland beside it, in a D-Bus session
# of its own. The script finds DISPLAY (Xwayland) and WAYLAND_DISPLAY set, and uses that X display as it
# would use an X server of its own. Prints what mutter said only when the script fails.
# Usage: gnome_session.sh SCRIPT [ARGUMENT...]
set -uo pipefail
# A desktop session speaks UTF-8; under a C locale Qt says it switched to one.
[[ "$(locale charmap 2>/dev/null)" == UTF-8 ]] || export LC_ALL=C.UTF-8
session=$(mktemp -d) || exit 1
trap 'rm -rf "$session"' EXIT
mkdir -m 700 "$session/run"
# Xwayland puts its socket where X servers do, in a folder that mutter wants open to all, and sticky.
mkdir -p /tmp/.X11-unix
[[ $(stat -c %a /tmp/.X11-unix) == 1777 ]] || chmod 1777 /tmp/.X11-unix
XDG_RUNTIME_DIR=$session/run ORACULON_E2E_DESKTOP=gnome \
  dbus-run-session -- mutter --wayland --headless --virtual-monitor 1024x768 -- bash "$@" 2>"$session/mutter.log"
status=$?
if ((status != 0)); then
  echo "mutter and the script said:" >&2
  sed 's/^/  /' "$session/mutter.log" >&2
fi
exit "$status"

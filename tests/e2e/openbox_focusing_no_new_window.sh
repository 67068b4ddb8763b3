#!/usr/bin/env bash
# openbox as a user runs it who has told it to give no new window the keyboard (focusNew off): a window
# then gets the keyboard only by asking for it. Run as the session's window manager.
set -euo pipefail
config=$(mktemp) || exit 1
sed 's|<focusNew>yes</focusNew>|<focusNew>no</focusNew>|' /etc/xdg/openbox/rc.xml >"$config"
grep -q '<focusNew>no</focusNew>' "$config" || { echo "openbox's rc.xml has no focusNew to turn off" >&2; exit 1; }
exec openbox --config-file "$config"

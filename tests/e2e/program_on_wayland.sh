#!/usr/bin/env bash
# Starts the real program on Qt's Wayland platform (-platform wayland) on a Wayland desktop (run it under
# gnome_session.sh), where X11 tools cannot reach its windows: it is driven as an assistive tool drives it,
# through AT-SPI, and what reaches the compositor is read from the Wayland traffic (WAYLAND_DEBUG). Its
# three windows must reach the compositor with their titles and drawn frames, and one line must say what
# the windows give up there.
# Usage: program_on_wayland.sh PATH_TO_PROGRAM
set -uo pipefail
program=$1
here=$(dirname "$0")
# shellcheck source=checks.sh
source "$here/checks.sh"
main_title=$(main_window_title "$program") || exit 1

workdir=$(mktemp -d) || exit 1
cleanup() {
  kill "${program_pid:-}" "${launcher_pid:-}" 2>/dev/null
  wait "${program_pid:-}" "${launcher_pid:-}" 2>/dev/null
  rm -rf "$workdir"
}
trap cleanup EXIT
act() { /usr/bin/python3 "$here/reader_actions.py" "$@"; }

# The accessibility bus, as a desktop session starts it; Qt's bridge then always serves it.
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher_pid=$!
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
WAYLAND_DEBUG=client "$program" -platform wayland 2>"$workdir/stderr" &
program_pid=$!

check "the main window reaches the reader" act wait "$main_title"
act type "$main_title" "Вводите кратко то, о чём хотите узнать......" "Фурбаник"
act type "$main_title" "и ваш возраст......." "25"
act press "$main_title" "Пуск"
check "the keyword opens the secret window" act wait "Прога - НЕ фигня!!"
act press "$main_title" "О программе"
check "About opens its window" act wait "Фурбаник Продакшионс"

# The traffic names each window's surface to the compositor and attaches its drawn frames. libwayland
# writes an object as interface@id, and from 1.23 (Debian 13) as interface#id.
traffic() { grep -a '^\[' "$workdir/stderr"; }
titled() { traffic | grep -aqF "set_title(\"$1\")"; }
at_least() { (($(traffic | grep -acE "$1") >= $2)); }
for title in "$main_title" "Прога - НЕ фигня!!" "Фурбаник Продакшионс"; do
  check "the compositor is given the window \"$title\"" eventually titled "$title"
done
check "three windows, each with a surface of its own" equals "$(traffic | grep -acE 'xdg_surface[@#][0-9]+\.get_toplevel\(')" 3
check "the compositor configured each window" eventually at_least 'xdg_toplevel[@#][0-9]+\.configure\(' 3
check "the windows' frames are attached to their surfaces" eventually at_least 'wl_surface[@#][0-9]+\.attach\(wl_buffer' 3

act press "Фурбаник Продакшионс" "Хорошо"
act press "$main_title" "Выход"
main_gone() { ! act wait "$main_title" 0 2>/dev/null; }
check "Exit closes the main window" eventually main_gone
check "the program runs on while the secret window is open" kill -0 "$program_pid"

# Qt 6.8 notes the compositor's leave event for the text field of a window that is gone, whose surface
# the compositor names as none: the compositor's timing and Qt's note, nothing the program does. The
# driver here is an AT-SPI client too, and newer ones make calls that Qt's bridge lacks.
grep -av -e '^\[' -e '^qt\.qpa\.wayland\.textinput: .*Got leave event for surface 0x0 ' "$workdir/stderr" |
  while IFS= read -r line; do bridge_lacks_call "$line" || printf '%s\n' "$line"; done >"$workdir/said"
check "one line says what the windows give up on Wayland" \
  equals "$(grep -c '^oraculon: on Wayland .*taskbar' "$workdir/said")" 1
check "the program wrote nothing on standard error but its own notices" only_own_notices "$workdir/said"
finish_checks

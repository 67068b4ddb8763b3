#!/usr/bin/env bash
# The program's windows get the keyboard themselves: the main window, started from a terminal that has
# the keyboard; a window opened over the main window while it has the keyboard, About from a click on its
# button and the secret window from the keyword; and the main window again when that window closes. A
# window minimized right after stays minimized. The test never activates a window: the window manager
# and the program alone move the keyboard, which is read from the X server's input focus and the window
# manager's active window. On a private X display with openbox or the window manager named; with
# ORACULON_LINK_MS, the program reaches it over a link that holds back each chunk that long in each
# direction (start_slow_link).
# Usage: new_window_gets_keyboard.sh PATH_TO_PROGRAM [WINDOW_MANAGER]
set -uo pipefail
program=$1
x_window_manager=${2:-openbox}
command -v "${x_window_manager%% *}" >/dev/null ||
  { echo "no ${x_window_manager%% *} on this machine; scripts/setup.sh test installs it" >&2; exit 1; }
# shellcheck source=program_session.sh
source "$(dirname "$0")/program_session.sh"
start_slow_link "${ORACULON_LINK_MS:-}" || exit 1

about_title="Фурбаник Продакшионс"
secret_title="Прога - НЕ фигня!!"

# Where the keyboard is, by both the X server and the window manager.
has_keyboard() {
  [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]] &&
    [[ "$(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')" == "$(printf '0x%x' "$1")" ]]
}
minimized() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsUnMapped'; }
gone() { ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
# A click where the pointer is sent, with no activation first: the window under it already has the
# keyboard.
click_at() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

# The terminal the program is started from: another program's window, which the user has given the
# keyboard.
xmessage -name terminal -title terminal -geometry 300x100+700+600 -buttons "" "the terminal" 2>/dev/null &
terminal_pid=$!
cleanup_more() { kill "$terminal_pid" 2>/dev/null; }
terminal=$(wait_for_window terminal) || { echo "the terminal's window did not appear" >&2; exit 1; }
click_at "$terminal" 150 50
check "the terminal has the keyboard when the program starts" eventually has_keyboard "$terminal"

DISPLAY=$program_display "$program" 2>>"$workdir/stderr" &
program_pid=$!
main=$(wait_for_window "$main_title") || { echo "the main window did not appear" >&2; exit 1; }
check "the main window has the keyboard when it shows" eventually has_keyboard "$main"

click_at "$main" 384 280
about=$(wait_for_window "$about_title") || { echo "About did not open" >&2; exit 1; }
check "About, opened over the main window, has the keyboard" eventually has_keyboard "$about"
xdotool key Escape
check "Escape closes About" eventually gone "$about_title"
check "and the main window has the keyboard again" eventually has_keyboard "$main"

click_at "$main" 320 57
xdotool key ctrl+a
xdotool type --delay 20 "Фурбаник"
click_at "$main" 132 81
xdotool key ctrl+a
xdotool type --delay 20 25
click_at "$main" 216 128
secret=$(wait_for_window "$secret_title") || { echo "the keyword opened no secret window" >&2; exit 1; }
check "the secret window, opened over the main window, has the keyboard" eventually has_keyboard "$secret"
xdotool key Escape
check "Escape closes the secret window" eventually gone "$secret_title"
check "and the main window has the keyboard again" eventually has_keyboard "$main"

# The user closes About and minimizes the main window at once: an ask for the keyboard would bring it back.
# Over a link the window hears where the keyboard is a round trip late, and an ask it made on what it
# heard meets a minimize made in that round trip, until the keyboard is back and a round trip after:
# there the user minimizes 0.3 s after the keyboard is back, within the second that the window goes on
# asking, as the turns of other_program_keeps_focus.sh come 0.3 s after what the user saw.
click_at "$main" 384 280
about=$(wait_for_window "$about_title") || { echo "About did not open again" >&2; exit 1; }
check "About has the keyboard again" eventually has_keyboard "$about"
xdotool key Escape
check "Escape closes About again" eventually gone "$about_title"
if [[ -n "${ORACULON_LINK_MS:-}" ]]; then
  check "and the main window has the keyboard again" eventually has_keyboard "$main"
  sleep 0.3
fi
xdotool windowminimize "$main"
sleep 1.5
check "the main window, minimized right after, stays minimized" minimized "$main"

check "the program wrote nothing on standard error but its own notices" only_own_notices "$workdir/stderr"
finish_checks

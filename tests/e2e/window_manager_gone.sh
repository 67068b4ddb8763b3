#!/usr/bin/env bash
# A window manager that ends leaves its name and its last active window on the root, and Qt goes on
# asking it for the keyboard. After openbox is killed, or metacity ends on SIGTERM, the program's windows
# still get the keyboard as where no window manager ever ran: the main window as it shows, About opened
# from its button, and the main window again as About closes. On a private X display.
# Usage: window_manager_gone.sh PATH_TO_PROGRAM [WINDOW_MANAGER [SIGNAL]]
set -uo pipefail
program=$1
x_window_manager=${2:-openbox}
signal=${3:-KILL}
command -v "${x_window_manager%% *}" >/dev/null ||
  { echo "no ${x_window_manager%% *} on this machine; scripts/setup.sh test installs it" >&2; exit 1; }
# shellcheck source=program_session.sh
source "$(dirname "$0")/program_session.sh"

about_title="Фурбаник Продакшионс"
gone() { ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
# The window manager's word that Qt reads stays on the root; its name is gone, or names a window gone.
left_its_word() {
  local named
  xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_ACTIVE_WINDOW || return 1
  named=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
  [[ -z "$named" ]] || ! xwininfo -id "$named" >/dev/null 2>&1
}

kill -s "$signal" "$window_manager_pid"
wait "$window_manager_pid" 2>/dev/null
check "$x_window_manager has ended and left its word on the root" left_its_word

"$program" 2>>"$workdir/stderr" &
program_pid=$!
main=$(wait_for_window "$main_title") || { echo "the main window did not appear" >&2; exit 1; }
check "the main window has the keyboard when it shows" eventually focused_on "$main"
xdotool mousemove --window "$main" 384 280 click 1
about=$(wait_for_window "$about_title") || { echo "About did not open" >&2; exit 1; }
check "About has the keyboard when it opens" eventually focused_on "$about"
xdotool key Escape
check "Escape closes About" eventually gone "$about_title"
check "and the main window has the keyboard again" eventually focused_on "$main"
check "the program wrote nothing on standard error but its own notices" only_own_notices "$workdir/stderr"
finish_checks

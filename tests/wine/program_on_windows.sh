#!/usr/bin/env bash
# Starts the Windows program under Wine on a private X display with openbox, as a user on Windows meets
# it: no Unix display or Qt platform in its environment. Checks its main window, the error box of an
# empty question, the About window, their taskbar buttons, that Exit ends it cleanly, and --version.
# Usage: program_on_windows.sh PATH_TO_ORACULON_EXE
set -uo pipefail
program=$1
here=$(dirname "$0")
# shellcheck source=../e2e/x_session.sh
source "$here/../e2e/x_session.sh"
# shellcheck source=../e2e/checks.sh
source "$here/../e2e/checks.sh"
# shellcheck source=windows_session.sh
source "$here/windows_session.sh"

running() { kill -0 "$program_pid" 2>/dev/null; }
stopped() { ! running; }
skips_taskbar() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR; }
error_box_gone() { ! xdotool search --onlyvisible --name '^Ошибка!!$' >/dev/null; }

start_windows_session || exit 1

check "--version answers without a window" \
  equals "$(run_on_windows "$(winepath_of "$program")" --version 2>/dev/null | tr -d '\r')" "oraculon 3.3"

start_on_windows "$program" 2>"$workdir/stderr" &
program_pid=$!

main=$(wait_for_windows_window "Оракулон 3.3") || { echo "the main window did not appear" >&2; cat "$workdir/stderr" >&2; exit 1; }
check "the program sees no Unix display and no Qt platform" equals "$(cat "$workdir/environment")" ""
check "main window: client area 427 x 293 at 178, 88, as on Linux" equals "$(client_geometry "$main")" "178 88 427 293"
check "main window: not in the taskbar" skips_taskbar "$main"

click_in "$main" 216 128                     # Start, with no question
box=$(wait_for_windows_window "Ошибка!!")
check "Start with no question opens the box titled Ошибка!!" test -n "$box"
if [[ -n "$box" ]]; then
  xdotool windowactivate --sync "$box" key Return
  check "Enter closes the box" eventually error_box_gone
fi

click_in "$main" 384 280                     # About
about=$(wait_for_windows_window "Фурбаник Продакшионс")
check "About opens its window" test -n "$about"
if [[ -n "$about" ]]; then
  check "About window: client area 302 x 342" equals "$(client_geometry "$about" | cut -d' ' -f3-)" "302 342"
  check "About window: no frame" equals "$(xprop -id "$about" _NET_FRAME_EXTENTS | grep -o '= .*')" "= 0, 0, 0, 0"
  check "About window: not in the taskbar" skips_taskbar "$about"
  click_in "$about" 268 320                  # OK
  check "OK closes About" eventually bash -c "! xdotool search --onlyvisible --name '^Фурбаник Продакшионс\$' >/dev/null"
fi

click_in "$main" 216 168                     # Exit
check "Exit ends the program" eventually stopped
wait "$program_pid" 2>/dev/null
check "the program ends with exit code 0" equals "$?" "0"

finish_checks

#!/usr/bin/env bash
# Starts the real program on a private X display with openbox (or on the X display of a desktop that a
# caller runs, see gnome_session.sh) and uses it as a person would: reads the windows' places, sizes and
# taskbar flags, asks a question, opens the other windows and ends the program. Under the platform theme
# that QT_QPA_PLATFORMTHEME names (gtk3, as GNOME users have), when it is set.
# Usage: program_as_user.sh PATH_TO_PROGRAM
set -uo pipefail
program=$1
# shellcheck source=program_session.sh
source "$(dirname "$0")/program_session.sh"

running() { kill -0 "$program_pid" 2>/dev/null; }
stopped() { ! running; }
main_window_gone() { ! xdotool search --onlyvisible --name "^${main_title//./\\.}\$" >/dev/null; }
skips_taskbar() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR; }
fixed_size() {
  local hints
  hints=$(xprop -id "$1" WM_NORMAL_HINTS)
  grep -q "program specified minimum size: $2 by $3" <<<"$hints" &&
    grep -q "program specified maximum size: $2 by $3" <<<"$hints"
}

"$program" 2>"$workdir/stderr" &
program_pid=$!

main=$(wait_for_window "$main_title") || { echo "the main window did not appear" >&2; exit 1; }
check "the platform theme asked for is in effect" theme_in_effect "$program_pid"
check "main window: client area 427 x 293 at 178, 88" equals "$(client_geometry "$main")" "178 88 427 293"
check "main window: fixed size" fixed_size "$main" 427 293
check "main window: not in the taskbar" skips_taskbar "$main"

probability_picture "$main" "$workdir/before.png"
ask "$main" "Will it rain tomorrow" 25
check "Start shows a probability in place of its caption" eventually probability_changed_since "$main" "$workdir/before.png"
check "a good question and age raise no error box" equals "$(xdotool search --name 'Ошибка!!' 2>/dev/null)" ""

ask "$main" "Фурбаник" 25
secret=$(wait_for_window "Прога - НЕ фигня!!")
check "the keyword opens the secret window" test -n "$secret"
if [[ -n "$secret" ]]; then
  check "secret window: client area 381 x 243" equals "$(client_geometry "$secret" | cut -d' ' -f3-)" "381 243"
  check "secret window: fixed size" fixed_size "$secret" 381 243
  check "secret window: in the taskbar" bash -c "! xprop -id $secret _NET_WM_STATE | grep -q SKIP_TASKBAR"
fi

click_in "$main" 384 280                     # About
about=$(wait_for_window "Фурбаник Продакшионс")
check "About opens its window" test -n "$about"
if [[ -n "$about" ]]; then
  check "About window: client area 302 x 342" equals "$(client_geometry "$about" | cut -d' ' -f3-)" "302 342"
  check "About window: fixed size" fixed_size "$about" 302 342
  check "About window: not in the taskbar" skips_taskbar "$about"
  check "About window: no frame" frameless "$about"
fi

click_in "$main" 216 168                     # Exit
check "Exit closes the main window" eventually main_window_gone
check "the program runs on while other windows are open" running

if [[ -n "$secret" ]]; then
  close_window "$secret"
  sleep 0.3
  check "the program runs on while About is open" running
fi
if [[ -n "$about" ]]; then
  click_in "$about" 268 320                  # OK
fi
check "closing the last window ends the program" eventually stopped
running && kill "$program_pid"
wait "$program_pid" 2>/dev/null
check "the program ends cleanly" equals "$?" "0"
check "the program wrote nothing on standard error but its own notices" only_own_notices "$workdir/stderr"

finish_checks

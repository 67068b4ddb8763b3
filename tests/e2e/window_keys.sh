#!/usr/bin/env bash
# Closes the real program's windows with the keys desktop users press by habit, on a private X display
# with openbox: Escape closes About and the secret window and the keyboard is back in the main window,
# Ctrl+W closes the window it is pressed in and no other, and Ctrl+Q from any window ends the program,
# as do Exit and the close box of the last window, each with status 0. Under the platform theme that
# QT_QPA_PLATFORMTHEME names (gtk3, as GNOME users have), when it is set. The program starts no
# accessibility bus launcher of its own, which would outlive it.
# Usage: window_keys.sh PATH_TO_PROGRAM
set -uo pipefail
program=$1
# shellcheck source=program_session.sh
source "$(dirname "$0")/program_session.sh"

about_title="Фурбаник Продакшионс"
secret_title="Прога - НЕ фигня!!"

shown() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
gone() { ! shown "$1"; }
ended() { ! kill -0 "$program_pid" 2>/dev/null; }
# Whether the session bus has an accessibility bus launcher; "no bus" where there is no session bus.
launcher_on_session_bus() {
  [[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ]] || { echo "no bus"; return; }
  dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | awk '{print $2}'
}

launcher_before=$(launcher_on_session_bus)

# start_program: starts the program and sets main to its main window's id.
start_program() {
  "$program" 2>>"$workdir/stderr" &
  program_pid=$!
  main=$(wait_for_window "$main_title") || { echo "the main window did not appear" >&2; exit 1; }
}

# open_about and open_secret print the new window's id: About from its button, the secret window by
# asking the keyword (after another question, so that it is never a repeat).
open_about() {
  click_in "$main" 384 280
  wait_for_window "$about_title"
}
open_secret() {
  ask "$main" "Another question $RANDOM" 25
  ask "$main" "Фурбаник" 25
  wait_for_window "$secret_title"
}

# press WINDOW KEY...: the keys in that window, once the window manager has given it the focus.
press() {
  local window=$1
  shift
  activate_window "$window"
  eventually focused_on "$window"
  xdotool key "$@"
}

start_program
check "the platform theme asked for is in effect" theme_in_effect "$program_pid"
about=$(open_about)
press "$about" Escape
check "Escape closes About" eventually gone "$about_title"
check "and the main window has the keyboard again" eventually focused_on "$main"

secret=$(open_secret)
press "$secret" Escape
check "Escape closes the secret window" eventually gone "$secret_title"
check "and the main window has the keyboard again" eventually focused_on "$main"

press "$main" Escape
sleep 0.3
check "Escape in the main window closes nothing" shown "$main_title"

about=$(open_about)
secret=$(open_secret)
press "$about" ctrl+w
check "Ctrl+W in About closes About" eventually gone "$about_title"
check "and no other window" shown "$secret_title"
press "$main" ctrl+w
check "Ctrl+W in the main window closes it" eventually gone "$main_title"
check "and not the secret window, which keeps the program running" shown "$secret_title"
press "$secret" ctrl+w
check "Ctrl+W in the last window ends the program" eventually ended
wait "$program_pid"
check "which ends cleanly" equals "$?" 0

for window in main about secret; do
  start_program
  about=$(open_about)
  secret=$(open_secret)
  press "${!window}" ctrl+q
  check "Ctrl+Q in the $window window ends the program" eventually ended
  wait "$program_pid"
  check "which ends cleanly, its windows gone" equals "$?:$(xdotool search --onlyvisible --name . 2>/dev/null | wc -l)" "0:0"
done

# The main window alone: Exit (Tab from Start reaches it after the entries and About), then its close box.
start_program
press "$main" Tab Tab Tab Tab space
check "Exit in the only window ends the program" eventually ended
wait "$program_pid"
check "which ends cleanly" equals "$?" 0
start_program
close_window "$main"
check "the close box of the only window ends the program" eventually ended
wait "$program_pid"
check "which ends cleanly" equals "$?" 0

check "the program wrote nothing on standard error but its own notices" only_own_notices "$workdir/stderr"
# A launcher that the program started would keep the accessibility bus and its registry running after it.
check "the program left no accessibility bus launcher running behind it" equals "$(launcher_on_session_bus)" "$launcher_before"

finish_checks

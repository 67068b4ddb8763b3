#!/usr/bin/env bash
# A user who turns to another program's window shortly after one of the program's windows shows or
# closes keeps the keyboard there: 0.3 s after the main window shows, after the repeat box closes, after
# About opens and after About closes, the user clicks a window of another program (xmessage), and two
# seconds later the keyboard is still in it. Before each turn, the program's window had the keyboard,
# as it should. On a private X display with openbox or the window manager named, or with --windows, the
# Windows program under Wine with openbox.
# With ORACULON_LINK_MS, the program reaches the display over a link that holds back each chunk that
# long in each direction, as over a network; the other program and the user's clicks do not. With
# --control, a minimal Qt window stands in the program's place for the first turn alone: what any Qt
# window does over the same link and under the same window manager.
# With --at-once, the user does not wait for the keyboard to come back: 0.3 s after the main window
# shows, and after the repeat box closes, the user starts another program and clicks it as soon as its
# window shows; and, with the other program there from the start, clicks it at set moments from 0.1 to
# 1.5 s after the main window shows or the box closes. 3 s later the other program must still have the
# keyboard. With --control, or --at-once --open-only, the turns at the main window's showing alone.
# Usage: other_program_keeps_focus.sh [--at-once [--open-only]] PATH_TO_PROGRAM [WINDOW_MANAGER]
#        other_program_keeps_focus.sh [--at-once] --control PATH_TO_MINIMAL_WINDOW [WINDOW_MANAGER]
#        other_program_keeps_focus.sh --windows PATH_TO_ORACULON_EXE
set -uo pipefail

at_once=
if [[ $1 == --at-once ]]; then
  at_once=1
  shift
  if [[ $1 == --open-only ]]; then
    first_turn_alone=1
    shift
  fi
fi

# mutter runs no X11 session from GNOME 49 on (Debian testing): there its tests skip, and say why.
skip_where_mutter_has_no_x11() {
  if [[ "$1" == mutter* ]] && ! mutter --help 2>/dev/null | grep -q -- '--x11'; then
    echo "skipped: $(mutter --version 2>/dev/null | head -n 1) runs no X11 session"
    exit 77
  fi
}

if [[ $1 == --windows ]]; then
  program=$2
  here=$(dirname "$0")
  # shellcheck source=x_session.sh
  source "$here/x_session.sh"
  # shellcheck source=checks.sh
  source "$here/checks.sh"
  # shellcheck source=../wine/windows_session.sh
  source "$here/../wine/windows_session.sh"
  start_windows_session || exit 1
  main_title="Оракулон $(run_on_windows "$(winepath_of "$program")" --version 2>/dev/null | tr -d '\r' | sed -n 's/^oraculon //p')"
  start_program() { start_on_windows "$program" 2>>"$workdir/stderr" & }
  # shellcheck disable=SC2317,SC2329 # run by the trap below
  cleanup_more() { :; }
  trap 'cleanup_more; end_windows_session' EXIT
  window_seconds=60
elif [[ $1 == --control ]]; then
  program=$2
  x_window_manager=${3:-openbox}
  skip_where_mutter_has_no_x11 "$x_window_manager"
  here=$(dirname "$0")
  # shellcheck source=x_session.sh
  source "$here/x_session.sh"
  # shellcheck source=checks.sh
  source "$here/checks.sh"
  workdir=$(mktemp -d) || exit 1
  # shellcheck disable=SC2317,SC2329 # run by the trap below
  cleanup_more() { :; }
  trap 'cleanup_more; kill "${program_pid:-}" 2>/dev/null; stop_x_session; rm -rf "$workdir"' EXIT
  start_x_session || exit 1
  start_slow_link "${ORACULON_LINK_MS:-}" || exit 1
  start_program() { DISPLAY=$program_display "$program" 2>>"$workdir/stderr" & }
  main_title=Минимум
  window_seconds=15
  first_turn_alone=1
else
  program=$1
  x_window_manager=${2:-openbox}
  command -v "${x_window_manager%% *}" >/dev/null ||
    { echo "no ${x_window_manager%% *} on this machine; scripts/setup.sh test installs it" >&2; exit 1; }
  skip_where_mutter_has_no_x11 "$x_window_manager"
  # shellcheck source=program_session.sh
  source "$(dirname "$0")/program_session.sh"
  start_slow_link "${ORACULON_LINK_MS:-}" || exit 1
  start_program() { DISPLAY=$program_display "$program" 2>>"$workdir/stderr" & }
  window_seconds=15
fi

about_title="Фурбаник Продакшионс"
box_title="Ошибка!!"
other_title="another program"

# A window that shows more than its background: the program has drawn it.
drawn() { (($(import -window "$1" -format %k info: 2>/dev/null || echo 0) > 2)); }
gone() { ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }

# The other program: a plain window beside the program's, away from where its windows open.
xmessage -name "$other_title" -title "$other_title" -geometry 300x100+700+600 -buttons "" \
  "the program the user turns to" 2>>"$workdir/xmessage.stderr" &
other_pid=$!
# shellcheck disable=SC2317,SC2329 # run by the trap
cleanup_more() { kill "$other_pid" 2>/dev/null; }
if ! other=$(wait_for_window "$other_title"); then
  kill -0 "$other_pid" 2>/dev/null && state="it runs" || state="it has ended"
  echo "the other program's window did not appear ($state); it wrote:" >&2
  sed 's/^/  /' "$workdir/xmessage.stderr" >&2
  echo "the display's windows, and what the window manager says:" >&2
  xwininfo -root -tree 2>&1 | grep -E '^ +0x' | head -n 20 | sed 's/^ */  /' >&2
  xprop -root _NET_SUPPORTING_WM_CHECK _NET_CLIENT_LIST _NET_ACTIVE_WINDOW 2>&1 | sed 's/^/  /' >&2
  kill -0 "${window_manager_pid:-}" 2>/dev/null || echo "  the window manager has ended" >&2
  exit 1
fi

# Puts the pointer in the middle of the other program's window, where the window manager put it and at
# the size it gave it: KWin, on a busy machine, once in about ten sessions maps it at the session probe's
# size and place (10x10 at 0,0), and a click at a fixed spot in it then lands on the desktop.
point_at() {
  local x y
  read -r x y < <(xwininfo -id "$1" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print int(w / 2), int(h / 2)}')
  xdotool mousemove --window "$1" "$x" "$y"
}
point_at_other_program() { point_at "$other"; }

# turn_to_other_program WHAT: the user clicks the other program's window 0.3 s after WHAT happened, and
# two seconds later, when the program has long stopped looking after its windows, the keyboard must
# still be there.
turn_to_other_program() {
  sleep 0.3
  point_at_other_program
  xdotool click 1
  check "the window manager gives the other program the keyboard when it is clicked ($1)" eventually focused_on "$other"
  focused_on "$other" || say_where_the_keyboard_is
  sleep 2
  check "the other program keeps the keyboard after $1" focused_on "$other"
  focused_on "$other" || say_where_the_keyboard_is
}

# On a failure, which window has the keyboard, by its title.
say_where_the_keyboard_is() {
  local focused
  focused=$(xdotool getwindowfocus 2>/dev/null)
  echo "  the keyboard is in window $focused ($(xdotool getwindowname "$focused" 2>/dev/null))" >&2
}

# back_to WINDOW: the user goes back to the program's window (through the window manager, as its
# taskbar does) before the next step.
back_to() {
  activate_window "$1"
  eventually focused_on "$1"
}

# start_late_program: the user starts another program; sets late to its window once it shows.
late_program_count=0
start_late_program() {
  late_program_count=$((late_program_count + 1))
  local title="late program $late_program_count"
  xmessage -name "$title" -title "$title" -geometry 300x100+650+420 -buttons "" "a program the user starts" \
    >/dev/null 2>>"$workdir/xmessage.stderr" &
  late_pids+=("$!")
  late=$(wait_for_window "$title") || { echo "the late program's window did not appear" >&2; exit 1; }
}
late_pids=()
# shellcheck disable=SC2317,SC2329 # run by the trap
cleanup_more() { kill "$other_pid" "${late_pids[@]}" 2>/dev/null; }

# keeps_keyboard WINDOW WHAT: 3 s after the user turned to it, the window still has the keyboard.
keeps_keyboard() {
  sleep 3
  check "the other program keeps the keyboard: $2" focused_on "$1"
  focused_on "$1" || say_where_the_keyboard_is
}

click_other_program() { point_at "$1" && xdotool click 1; }

# The main window shows; 0.3 s later the user starts another program and clicks it as it shows.
late_program_after_main_window_shows() {
  start_program
  program_pid=$!
  main=$(wait_for_window "$main_title" "$window_seconds") || { echo "the main window did not appear" >&2; exit 1; }
  sleep 0.3
  start_late_program
  click_other_program "$late"
  keeps_keyboard "$late" "started 0.3 s after the main window showed and clicked at once"
}

# The main window shows, and MOMENT seconds later the user clicks the other program, whatever has the
# keyboard by then; the program is ended after, for the next start.
click_moment_after_main_window_shows() {
  start_program
  program_pid=$!
  main=$(wait_for_window "$main_title" "$window_seconds") || { echo "the main window did not appear" >&2; exit 1; }
  sleep "$1"
  click_other_program "$other"
  keeps_keyboard "$other" "clicked $1 s after the main window showed"
  kill "$program_pid" 2>/dev/null
  wait "$program_pid" 2>/dev/null
}

# The user presses Start with the question asked already, and closes the repeat box with Enter.
close_repeat_box() {
  back_to "$main"
  click_in "$main" 216 128
  local box
  box=$(wait_for_window "$box_title" "$window_seconds") || { echo "asking again opened no box" >&2; exit 1; }
  check "the repeat box has the keyboard" eventually focused_on "$box"
  # The user reads the box before closing it: Enter comes once the box is drawn.
  check "the repeat box is drawn" eventually drawn "$box"
  xdotool key Return
}

if [[ -n "$at_once" ]]; then
  for moment in 0.1 1.0; do click_moment_after_main_window_shows "$moment"; done
  late_program_after_main_window_shows
  if [[ -n "${first_turn_alone:-}" ]]; then
    finish_checks
    exit
  fi
  back_to "$main"
  ask "$main" "Will it rain" 25
  close_repeat_box
  sleep 0.3
  start_late_program
  click_other_program "$late"
  keeps_keyboard "$late" "started 0.3 s after the box closed and clicked at once"
  for moment in 0.1 0.5 1.0 1.5; do
    close_repeat_box
    sleep "$moment"
    click_other_program "$other"
    keeps_keyboard "$other" "clicked $moment s after the box closed"
  done
  close_repeat_box
  check "after a box closes with nothing else clicked, the main window has the keyboard again" eventually focused_on "$main"
  check "the program is still running" kill -0 "$program_pid"
  check "the program wrote nothing on standard error but its own notices" only_own_notices "$workdir/stderr"
  finish_checks
  exit
fi

start_program
program_pid=$!
main=$(wait_for_window "$main_title" "$window_seconds") || { echo "the main window did not appear" >&2; exit 1; }
check "the main window has the keyboard when it shows" eventually focused_on "$main"
turn_to_other_program "the main window showed"
if [[ -n "${first_turn_alone:-}" ]]; then
  finish_checks
  exit
fi

back_to "$main"
ask "$main" "Will it rain" 25
click_in "$main" 216 128
box=$(wait_for_window "$box_title" "$window_seconds") || { echo "asking again opened no box" >&2; exit 1; }
check "the repeat box has the keyboard" eventually focused_on "$box"
# The pointer rests on the other program as Enter closes the box: xfwm4 then hands it the keyboard.
point_at_other_program
xdotool key Return
check "Enter closes the box" eventually gone "$box_title"
check "and the main window has the keyboard again" eventually focused_on "$main"
turn_to_other_program "the box closed"

back_to "$main"
click_in "$main" 384 280
about=$(wait_for_window "$about_title" "$window_seconds") || { echo "About did not open" >&2; exit 1; }
check "About has the keyboard when it opens" eventually focused_on "$about"
focused_on "$about" || say_where_the_keyboard_is
turn_to_other_program "About opened"

# The user goes back to the program, through its main window to About, and closes About.
back_to "$main"
back_to "$about"
xdotool key Escape
check "Escape closes About" eventually gone "$about_title"
check "and the main window has the keyboard again" eventually focused_on "$main"
turn_to_other_program "About closed"

check "the program is still running" kill -0 "$program_pid"
[[ $1 == --windows ]] ||
  check "the program wrote nothing on standard error but its own notices" only_own_notices "$workdir/stderr"
finish_checks

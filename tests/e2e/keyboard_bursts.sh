#!/usr/bin/env bash
# Presses Space on Start in bursts with no delay, as a keyboard user who holds it down fast would: each
# press after the first answered one opens the repeat box, the next Space closes it, and the next asks
# again. After each burst the keyboard must still land somewhere useful: in the box when one is open,
# otherwise in the main window. Runs on a private X display with openbox; with ORACULON_LINK_MS, the
# program reaches it over a link that holds back each chunk that long in each direction
# (start_slow_link).
# Usage: keyboard_bursts.sh PATH_TO_PROGRAM [BURSTS] [PRESSES]
set -uo pipefail
program=$1
bursts=${2:-50}
presses=${3:-50}
# shellcheck source=program_session.sh
source "$(dirname "$0")/program_session.sh"
start_slow_link "${ORACULON_LINK_MS:-}" || exit 1

stderr=$workdir/stderr
DISPLAY=$program_display "$program" >/dev/null 2>"$stderr" &
program_pid=$!
main=$(wait_for_window "$main_title") || { echo "the main window did not appear" >&2; exit 1; }
ask "$main" "Will it rain" 25

# The window that should have the keyboard: the repeat box while it is open, otherwise the main window.
focus_where_it_belongs() {
  local box focused
  box=$(xdotool search --onlyvisible --name '^Ошибка!!$' 2>/dev/null | head -n 1)
  focused=$(xdotool getwindowfocus 2>/dev/null)
  [[ "$focused" == "${box:-$main}" ]]
}

keys=()
for _ in $(seq "$presses"); do keys+=(space); done
lost=0
for burst in $(seq "$bursts"); do
  xdotool key --delay 0 "${keys[@]}"
  # The window manager moves the focus after the keys have gone; where it ends is what counts.
  sleep 1
  if ! eventually focus_where_it_belongs; then
    lost=$((lost + 1))
    echo "burst $burst: the keyboard focus is on window $(xdotool getwindowfocus 2>/dev/null)," \
      "the main window is $main, open boxes: $(xdotool search --onlyvisible --name '^Ошибка!!$' 2>/dev/null | tr '\n' ' ')," \
      "the window manager names active: $(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed 's/.*# //')" >&2
    xdotool windowactivate --sync "$main" 2>/dev/null
  fi
done
check "no burst of $presses presses loses the keyboard focus ($lost of $bursts did)" equals "$lost" 0
check "the program is still running" kill -0 "$program_pid"
check "the program wrote nothing on standard error but its own notices" only_own_notices "$stderr"

finish_checks

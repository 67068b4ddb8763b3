# shellcheck shell=bash
# Helpers for driving the real program on a private X display with a window manager (sourced, not run).

# The sessions made here speak UTF-8, as desktop sessions do: the program names its windows to the window
# manager in its locale's encoding, and xdotool finds those names and types Cyrillic through it; under a
# caller's C locale both go wrong. Only the encoding is set: LANGUAGE stays, so that a Russian desktop's
# session speaks Russian, as the user's does; what the tests read (xprop, xwininfo, Qt's log categories)
# is never translated, and the reader's words are matched in both languages.
[[ "$(locale charmap 2>/dev/null)" == UTF-8 ]] || export LC_ALL=C.UTF-8

# How long, in seconds, Xvfb and openbox may take to be ready. Each starts in well under a second on
# a quiet machine but in several on two cores busy with builds and other sessions; the limit is only
# there so that one that never comes up fails the test instead of hanging it.
x_session_start_limit=60

# Runs a command every 50 ms until it succeeds (0), the process it waits on ends (1) or the start limit
# passes (2). Usage: ready_while_alive PID COMMAND [ARGUMENT...]
ready_while_alive() {
  local pid=$1 deadline=$((SECONDS + x_session_start_limit))
  shift
  until "$@"; do
    kill -0 "$pid" 2>/dev/null || return 1
    ((SECONDS < deadline)) || return 2
    sleep 0.05
  done
}

# Starts Xvfb on a free display, without a window manager; exports DISPLAY. stop_x_session undoes it.
# The screen is 1024 x 768, or x_screen (2048x1536, say, for a desktop at 200 %).
# Without -noreset the server resets each time its last client leaves, and a client that connects
# meanwhile is refused: openbox, started while the first poll for it was leaving, then failed to open
# the display now and then.
start_x_server() {
  local display_file status=0
  display_file=$(mktemp) || return 1
  Xvfb -displayfd 3 -screen 0 "${x_screen:-1024x768}x24" -nolisten tcp -noreset 3>"$display_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  ready_while_alive "$xvfb_pid" test -s "$display_file" || status=$?
  case $status in
    1) echo "Xvfb ended before it named its display" >&2 ;;
    2) echo "Xvfb did not name its display within ${x_session_start_limit} s" >&2 ;;
  esac
  if ((status == 0)); then
    DISPLAY=":$(cat "$display_file")"
    export DISPLAY
    plain_function_keys
  fi
  rm -f "$display_file"
  return "$status"
}

# xdotool presses the modifiers that a key's type names for the level it sends; the keymaps of Debian
# testing name Alt for the first level of the function keys, so that F1 reached the program as Alt+F1.
# The function keys get a type of one level, which names none.
plain_function_keys() {
  xkbcomp -w0 "$DISPLAY" - 2>/dev/null | sed 's/type= "CTRL+ALT",/type= "ONE_LEVEL",/' | xkbcomp -w0 - "$DISPLAY" 2>/dev/null ||
    echo "the function keys keep their keymap's type; xdotool may press F1 with a modifier" >&2
}

# Starts Xvfb and a window manager on it, openbox or the command that x_window_manager names ("metacity",
# say), with the keysyms given bound to keys (see bind_keysyms); exports DISPLAY, and XDG_RUNTIME_DIR, a
# runtime folder of the session's own, as a desktop session has one. stop_x_session undoes it. Under a
# desktop that a caller runs (ORACULON_E2E_DESKTOP, see gnome_session.sh) its X display is used as it
# is, and nothing is started. Usage: start_x_session [KEYSYMS...]
start_x_session() {
  if [[ -n "${ORACULON_E2E_DESKTOP:-}" ]]; then
    plain_function_keys
    (($# == 0)) || bind_keysyms "$@"
    return 0
  fi
  x_session_runtime_dir=$(mktemp -d) || return 1
  export XDG_RUNTIME_DIR=$x_session_runtime_dir
  start_x_server || return 1
  # At the display's first XTEST key the X server announces a new keyboard, and openbox then lets go of
  # all its key bindings and grabs them again: a key that came in that gap went to the focused window
  # instead (a session's first Alt+F4, about once in 150 sessions). That first key, and every change of
  # the keymap, which makes window managers grab their keys again too, come before the window manager.
  xdotool key Shift_L
  (($# == 0)) || bind_keysyms "$@"
  tell_own_session_bus
  local window_manager=${x_window_manager:-openbox} window_manager_log status=0
  window_manager_log=$(mktemp) || return 1
  $window_manager >"$window_manager_log" 2>&1 &
  window_manager_pid=$!
  ready_while_alive "$window_manager_pid" window_manager_running || status=$?
  ((status != 0)) || ready_while_alive "$window_manager_pid" window_manager_manages || status=$?
  case $status in
    1) echo "$window_manager ended on $DISPLAY before it took the display; it said:" >&2
       sed 's/^/  /' "$window_manager_log" >&2 ;;
    2) echo "$window_manager did not take $DISPLAY and show a window within ${x_session_start_limit} s" >&2 ;;
  esac
  rm -f "$window_manager_log"
  return "$status"
}

# A D-Bus session that the test runs for itself (ORACULON_OWN_SESSION_BUS, set where it is started) is
# told the session's variables, by default the display and the runtime folder, as a desktop session's
# start tells its bus: the services it starts then live in this session. The accessibility bus launcher
# that it starts for a window manager or a program puts its bus in this session's runtime folder.
# Without them every such launcher of the tests running side by side made its bus at one socket in
# $HOME/.cache, each new bus took the socket from the one before, and a bus that ended removed it from
# under the others: Qt 6.8's bridge then found no bus there and said so on standard error. A bus started
# some other way may be the developer's own desktop's, and is told nothing.
# Usage: tell_own_session_bus [VARIABLE...]
tell_own_session_bus() {
  [[ -n "${ORACULON_OWN_SESSION_BUS:-}" ]] || return 0
  (($#)) || set -- DISPLAY XDG_RUNTIME_DIR
  dbus-update-activation-environment "$@" ||
    echo "the test's D-Bus session was not told $*; the services it starts may share the caller's" >&2
}

window_manager_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# Whether the window manager shows a window that a program maps: a probe window, given a second to show.
# openbox names itself on the root before it has finished starting, and a window mapped in that moment
# could stay unshown: a test's first window then never came (as a desktop user on a fresh Debian 13,
# other_program_keeps_focus's xmessage window was left unmapped for 15 s in 5 of its 10 runs).
window_manager_manages() {
  local probe shown=1
  xmessage -title oraculon-session-probe -geometry 10x10+0+0 -buttons "" "" >/dev/null 2>&1 &
  probe=$!
  for _ in $(seq 20); do
    if xdotool search --onlyvisible --name '^oraculon-session-probe$' >/dev/null 2>&1; then shown=0; break; fi
    sleep 0.05
  done
  kill "$probe" 2>/dev/null
  wait "$probe" 2>/dev/null
  return "$shown"
}

# start_slow_link DELAY_MS: a display that reaches this session's X server over a slow link
# (slow_x_link.py), each chunk held back DELAY_MS in each direction, as a remote X session has it; sets
# program_display to it for the program alone, and tells Qt to send no shared memory, which the link
# cannot carry. The test's own tools keep the server itself. Without a delay, program_display is the
# session's own display.
# shellcheck disable=SC2034 # program_display is for the test that sources this
start_slow_link() {
  program_display=$DISPLAY
  [[ -n "${1:-}" && "$1" != 0 ]] || return 0
  local number=${DISPLAY#:} link_file status=0
  link_file=$(mktemp) || return 1
  python3 "$(dirname "${BASH_SOURCE[0]}")/slow_x_link.py" "$number" "$((number + 50))" "$1" >"$link_file" &
  slow_link_pid=$!
  ready_while_alive "$slow_link_pid" test -s "$link_file" || status=$?
  if ((status == 0)); then
    program_display=":$(cat "$link_file")"
  else
    echo "the slow link did not start" >&2
  fi
  rm -f "$link_file"
  export QT_XCB_NO_MITSHM=1
  return "$status"
}

stop_x_session() {
  kill "${slow_link_pid:-}" "${window_manager_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true
  wait "${slow_link_pid:-}" "${window_manager_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true
  [[ -z "${x_session_runtime_dir:-}" ]] || rm -rf "$x_session_runtime_dir"
}

# Prints the ids of the visible windows with exactly this title, but for the frames of GNOME's compositor:
# from mutter 44 on, a client of its own (mutter-x11-frames) draws each X11 window's frame as a window
# that bears the framed window's title. Where that client had connected before the program, the frame
# came first in a search, and a test that took it for the program's window drove the frame: mutter
# refused to activate it, and every click waited out its ten seconds (program_as_user then ran past its
# time).
titled_windows() {
  local id
  for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
    xprop -id "$id" WM_CLASS 2>/dev/null | grep -q '"mutter-x11-frames"' || echo "$id"
  done
}

# Prints the id of the visible window with exactly this title, waiting for it up to fifteen seconds, or
# as many as the second argument says.
wait_for_window() {
  local title=$1 seconds=${2:-15} id
  for _ in $(seq $((seconds * 20))); do
    id=$(titled_windows "$title" | head -n 1)
    if [[ -n "$id" ]]; then
      echo "$id"
      return 0
    fi
    sleep 0.05
  done
  return 1
}

# Prints "left top width height" of a window's client area on the screen.
client_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
                           /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print x, y, w, h}'
}

# Has the window manager activate a window, as the user's click on its taskbar entry does, unless it has
# the keyboard already. xdotool's request carries no time: the window manager stamps it with the time
# it handles it, and --sync waits for nothing where the window is active already, so a busy mutter
# handled a needless one after the click that followed, took that later time for the user's, and kept
# About, opened by the click, from the keyboard (one run in ten of other_program_keeps_focus_under_mutter,
# ten side by side on a loaded machine).
activate_window() {
  focused_on "$1" || timeout 10 xdotool windowactivate --sync "$1" 2>/dev/null
}

# Whether a window has the keyboard.
focused_on() { [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]]; }

# Clicks at a point of a window's client area, raising the window first. The point is given at 100 %;
# on a desktop at another scale, set x_scale (2 at 200 %).
# A window manager may refuse to activate a window (GNOME's, at times); the click then still goes to it.
click_in() {
  local scale=${x_scale:-1}
  activate_window "$1" || echo "  the window manager did not activate window $1" >&2
  xdotool mousemove --window "$1" $(($2 * scale)) $(($3 * scale)) click 1
  sleep 0.2
}

# Binds keysyms ("Cyrillic_ef Cyrillic_EF") to unused keycodes before a program starts, so that xdotool
# finds them on the keyboard instead of remapping a key while the program reads it; start_x_session
# calls it before the window manager starts.
bind_keysyms() {
  local free
  mapfile -t free < <(xmodmap -pke | awk 'NF <= 3 && $2 > 8 {print $2}')
  local i=0
  for keysyms in "$@"; do
    xmodmap -e "keycode ${free[i]} = $keysyms"
    i=$((i + 1))
  done
}

# Types a question and an age into the main window and presses Start, as a user would with the mouse.
ask() {
  local main=$1 question=$2 age=$3
  click_in "$main" 320 57
  xdotool key ctrl+a
  xdotool type --delay 20 "$question"
  click_in "$main" 132 81
  xdotool key ctrl+a
  xdotool type --delay 20 "$age"
  click_in "$main" 216 128
}

# Saves a picture of the main window's probability line, as the window shows it, to a file. The window's
# own pixels, not the screen's: a rootless X server beside a Wayland compositor has no screen to read.
# Usage: probability_picture MAIN_WINDOW FILE
probability_picture() { import -window "$1" -crop 137x17+280+192 +repage "$2"; }

# Whether the probability line looks different now from the picture in a file.
# Usage: probability_changed_since MAIN_WINDOW FILE
probability_changed_since() {
  probability_picture "$1" "$2.now.png" && ! compare -metric AE "$2" "$2.now.png" null: 2>/dev/null
}

# Asks the window manager to close a window, as its close box and Alt+F4 do (_NET_CLOSE_WINDOW). xdotool's
# keys reach only X clients: beside a Wayland compositor, the compositor's own Alt+F4 never sees them.
close_window() { wmctrl -i -c "$1"; }

# Whether the window manager draws no frame around a window: it says the frame is empty, or, as GNOME's
# compositor does for a window that it does not frame, says nothing of one.
frameless() {
  local extents
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS)
  [[ "$extents" == *"= 0, 0, 0, 0" || "$extents" == *"not found."* ]] || { echo "  $extents" >&2; return 1; }
}

# The keysyms of the letters of the keyword, for bind_keysyms.
# shellcheck disable=SC2034 # for the tests that type the keyword
keyword_keysyms=("Cyrillic_ef Cyrillic_EF" "Cyrillic_u Cyrillic_U" "Cyrillic_er Cyrillic_ER" "Cyrillic_be Cyrillic_BE"
                 "Cyrillic_a Cyrillic_A" "Cyrillic_en Cyrillic_EN" "Cyrillic_i Cyrillic_I" "Cyrillic_ka Cyrillic_KA")

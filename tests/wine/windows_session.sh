# shellcheck shell=bash
# Helpers for running the Windows program under Wine in a test's X session (sourced, not run).

wine_run=$(dirname "${BASH_SOURCE[0]}")/wine.sh

wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

# Gives the test a Wine prefix of its own in $workdir, made now, so that the first window the test waits
# for is not held up by it. Wine's desktop process takes the display of the first program to show a
# window in a prefix and outlives it, so a prefix shared with other tests would show the windows
# elsewhere, or nowhere. end_wine_prefix ends every process in it.
start_wine_prefix() {
  export ORACULON_WINEPREFIX=$workdir/prefix
  bash "$wine_run" cmd /c exit 0 >/dev/null 2>&1
}
end_wine_prefix() { [[ -z "${ORACULON_WINEPREFIX:-}" ]] || WINEPREFIX=$ORACULON_WINEPREFIX "$wineserver" -k 2>/dev/null; }

# Runs a Windows program under Wine with the environment a Windows session gives it: Wine's X11 driver
# keeps DISPLAY on the Unix side, but the program's own environment has no DISPLAY or WAYLAND_DISPLAY
# (Wine passes both on unless told) and no QT_QPA_PLATFORM (Wine keeps the QT_ variables to itself).
# Each word goes to Wine on its own, so that Wine quotes a path with spaces as cmd expects; "DISPLAY=&&"
# keeps cmd from setting the variable to a space.
# Usage: run_on_windows WINDOWS_PATH [ARGUMENT...]
run_on_windows() {
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    bash "$wine_run" cmd /c set 'DISPLAY=&&' set 'WAYLAND_DISPLAY=&&' "$@"
}

# Starts the program as run_on_windows does, after checking what a program started that way sees of the
# three variables: it writes them to $workdir/environment, which stays empty when all is right.
# Usage: start_on_windows UNIX_PATH [ARGUMENT...]
start_on_windows() {
  local program
  program=$(winepath_of "$1")
  shift
  run_on_windows 'C:\windows\system32\cmd.exe' /c set 2>/dev/null |
    grep -aE '^(DISPLAY|WAYLAND_DISPLAY|QT_QPA_PLATFORM)=' >"$workdir/environment"
  run_on_windows "$program" "$@"
}

winepath_of() { bash "$wine_run" winepath -w "$1" 2>/dev/null | tr -d '\r'; }

# Makes $workdir, starts Xvfb with openbox and a Wine prefix in $workdir, and undoes all of it on exit.
start_windows_session() {
  workdir=$(mktemp -d) || return 1
  trap end_windows_session EXIT
  start_x_session && start_wine_prefix
}
end_windows_session() {
  end_wine_prefix
  stop_x_session
  rm -rf "$workdir"
}

# Wine takes a while to start a program on a busy machine: a window may take up to a minute.
wait_for_windows_window() { wait_for_window "$1" 60; }

#!/usr/bin/env bash
# Installs the program with its installer, silently, in a Wine prefix of its own: once for the user and
# once for everyone. Each time the program starts from where it was installed and from its Start-menu
# entry's target, and the uninstaller takes away every file, the entry and the uninstall registration.
# Usage: installer.sh PATH_TO_INSTALLER
set -uo pipefail
installer=$1
here=$(dirname "$0")
# shellcheck source=../e2e/x_session.sh
source "$here/../e2e/x_session.sh"
# shellcheck source=../e2e/checks.sh
source "$here/../e2e/checks.sh"
# shellcheck source=windows_session.sh
source "$here/windows_session.sh"

# Runs a Windows program and waits until it and all it started have ended, which Wine tells only by its
# server ending with them: here the server does not stay after the last program.
export ORACULON_WINESERVER_STAYS=0
start_windows_session || exit 1

# Runs a Windows program and prints what it wrote. Wine starts every program from a starter of its own,
# and now and then, on a busy machine, the program dies in Wine's start before it has run a line of its
# own: the starter then writes "ShellExecuteEx failed" (in a .ci/run, for winepath). Such a start, and
# only such a start, is tried again.
wine_output() {
  local output status try
  for try in 1 2 3; do
    output=$(bash "$wine_run" "$@" 2>/dev/null)
    status=$?
    grep -q 'ShellExecuteEx failed' <<<"$output" || break
    echo "  Wine did not start $1 (try $try of 3)" >&2
  done
  printf '%s\n' "$output"
  return "$status"
}
wine_do() { wine_output "$@" >/dev/null; WINEPREFIX=$ORACULON_WINEPREFIX "$wineserver" -w; }
unix_path() { wine_output winepath -u "$1" | tr -d '\r'; }
windows_variable() { wine_output cmd /c "echo %$1%" | tr -d '\r'; }
# What the prefix's drive holds besides Windows' own folder and the temporary files, which change as Wine runs.
files_of_prefix() {
  (cd "$ORACULON_WINEPREFIX/drive_c" && find . -path ./windows -prune -o -path './users/*/Temp' -prune -o -print | sort)
}
registered() { wine_output reg query "$1\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Oraculon" >/dev/null; }
not_registered() { ! registered "$1"; }
# Whether a Start-menu folder has the entry; lists the prefix's shortcuts when it does not.
in_menu() {
  test -f "$1/Оракулон.lnk" || { echo "  shortcuts in the prefix:" >&2; find "$ORACULON_WINEPREFIX/drive_c" -name '*.lnk' >&2; return 1; }
}
main_window_gone() { ! xdotool search --onlyvisible --name '^Оракулон 3\.3$' >/dev/null; }

files_of_prefix >"$workdir/before"
for mode in CurrentUser AllUsers; do
  if [[ $mode == CurrentUser ]]; then
    folder=$(unix_path "$(windows_variable LOCALAPPDATA)\\Programs\\Oraculon")
    menu=$(unix_path "$(windows_variable APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs")
    hive=HKCU
  else
    folder=$(unix_path 'C:\Program Files\Oraculon')
    menu=$(unix_path "$(windows_variable ProgramData)\\Microsoft\\Windows\\Start Menu\\Programs")
    hive=HKLM
  fi

  wine_do "$installer" /S "/$mode"
  check "$mode: the program is installed in $folder" test -f "$folder/oraculon.exe"
  check "$mode: the licence notices go with it" test -n "$(ls "$folder/licences" 2>/dev/null)"
  check "$mode: Оракулон is in the Start menu, $menu" in_menu "$menu"
  check "$mode: the uninstaller is registered" registered "$hive"

  start_on_windows "$folder/oraculon.exe" 2>"$workdir/program.txt" &
  program_pid=$!
  main=$(wait_for_windows_window "Оракулон 3.3")
  check "$mode: the installed program starts" test -n "$main"
  if [[ -n "$main" ]]; then
    click_in "$main" 216 168                 # Exit
    check "$mode: and ends" eventually main_window_gone
  else
    sed 's/^/  it wrote: /' "$workdir/program.txt" >&2
  fi
  wait "$program_pid" 2>/dev/null

  wine_do "$folder/uninstall.exe" /S
  check "$mode: the uninstaller removes the program's folder" test ! -e "$folder"
  check "$mode: and the Start-menu entry" test ! -e "$menu/Оракулон.lnk"
  check "$mode: and its registration" not_registered "$hive"
  files_of_prefix >"$workdir/after"
  check "$mode: and leaves no other file behind" diff "$workdir/before" "$workdir/after"
done

finish_checks

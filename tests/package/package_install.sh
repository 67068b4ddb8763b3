#!/usr/bin/env bash
# Installs the Debian package into this machine with apt, starts the installed program the way a menu does
# (its desktop entry's Exec line) on a private X display with openbox, sees its main window, and removes
# the package again, checking that none of its files stay behind. Needs root.
# Usage: package_install.sh SOURCE_DIR VERSION APP_ID
set -uo pipefail
source "$(dirname "$0")/the_package.sh"
source "$source_dir/tests/e2e/x_session.sh"
source "$source_dir/tests/e2e/checks.sh"
export DEBIAN_FRONTEND=noninteractive
# Another apt (unattended upgrades, say) may hold the lock for a while; the test waits for it.
apt_get() { apt-get -o DPkg::Lock::Timeout=600 "$@"; }

installed() { [[ "$(dpkg-query -W -f='${Status}' oraculon 2>/dev/null)" == "install ok installed" ]]; }
removed() { ! installed; }
none_left() {
  local left=()
  for file in "$@"; do [[ -e "$file" ]] && left+=("$file"); done
  ((${#left[@]} == 0)) || { printf 'left behind: %s\n' "${left[@]}" >&2; return 1; }
}
running() { kill -0 "$program_pid" 2>/dev/null; }
stopped() { ! running; }

cleanup() {
  kill "${program_pid:-}" 2>/dev/null
  stop_x_session
  installed && apt_get remove -y -qq oraculon >/dev/null
}
trap cleanup EXIT

# apt reads the package lists only when a dependency is missing from the machine.
if ! apt_get install -y -qq "$deb" >/dev/null; then
  apt_get update -qq && apt_get install -y -qq "$deb" >/dev/null
fi
check "apt installs the package" installed
installed || exit 1
mapfile -t files < <(dpkg -L oraculon | while read -r path; do [[ -f "$path" ]] && echo "$path"; done)
check "the menu finds the icon" test -f "/usr/share/icons/hicolor/48x48/apps/$app_id.png"

desktop_entry="/usr/share/applications/$app_id.desktop"
exec_line=$(sed -n 's/^Exec=//p' "$desktop_entry" | sed 's/ *%[a-zA-Z]//g')
check "the desktop entry has an Exec line" test -n "$exec_line"

start_x_session || exit 1
# A menu starts the program with the session's search path, without a terminal.
env -u QT_QPA_PLATFORM PATH=/usr/local/bin:/usr/bin:/bin sh -c "exec $exec_line" </dev/null >/dev/null 2>&1 &
program_pid=$!
main=$(wait_for_window "Оракулон $version")
check "the installed program shows its main window" test -n "$main"
if [[ -n "$main" ]]; then
  check "it is the installed program" test "$(readlink "/proc/$program_pid/exe")" = /usr/bin/oraculon
  xdotool windowactivate --sync "$main" key alt+F4
  check "closing the main window ends the program" eventually stopped
fi
kill "$program_pid" 2>/dev/null
stop_x_session

apt_get remove -y -qq oraculon >/dev/null
check "apt removes the package" removed
check "removing leaves none of its ${#files[@]} files" none_left "${files[@]}"

finish_checks

#!/usr/bin/env bash
# Installs the Debian package with dpkg into a throwaway root of the test's own, whose package database
# is a copy of this machine's, so that the package's dependencies and conflicts are judged against what
# the machine has installed; starts the installed program the way a menu does (its desktop entry's Exec
# line, with the root's search path) on a private X display with openbox, sees its main window and closes
# it; and removes the package again, checking that none of its files stay behind. The machine's own
# package database, and a copy of the program that the machine may have installed, are never touched.
# Run by a user other than root, dpkg runs in a user namespace where that user is root.
# Usage: package_install.sh SOURCE_DIR VERSION APP_ID
set -uo pipefail
# shellcheck source=the_package.sh
source "$(dirname "$0")/the_package.sh"
# shellcheck source=../e2e/x_session.sh
source "$source_dir/tests/e2e/x_session.sh"
# shellcheck source=../e2e/checks.sh
source "$source_dir/tests/e2e/checks.sh"

# Root writes the package database and the package's files below this folder, so it must be a fresh
# folder of the test's own: anything else, and the run ends here in one line.
root=$(mktemp -d) || exit 1
if [[ ! -d "$root" || -L "$root" || "$root" == / || -n "$(ls -A "$root")" ]]; then
  echo "package_install: no fresh folder for the throwaway root ($root)" >&2
  exit 1
fi
cleanup() {
  kill "${program_pid:-}" 2>/dev/null
  stop_x_session
  rm -rf "${root:?}"
}
trap cleanup EXIT

# The machine's package database, less any copy of this package that the machine has installed, so that
# the test installs it afresh. The files lists let dpkg see a file that another package owns.
database=${root:?}/var/lib/dpkg
mkdir -p "$database/info" "$database/updates" "$database/triggers" || exit 1
awk -v RS= -v ORS='\n\n' '!/(^|\n)Package: oraculon\n/' /var/lib/dpkg/status >"$database/status" || exit 1
for file in arch diversions statoverride; do
  [[ ! -r /var/lib/dpkg/$file ]] || cp "/var/lib/dpkg/$file" "$database/"
done
find /var/lib/dpkg/info -maxdepth 1 -name '*.list' ! -name 'oraculon.list' ! -name 'oraculon:*.list' \
  -exec cp -t "$database/info/" {} +
cp /var/lib/dpkg/info/format "$database/info/" 2>/dev/null

as_root=()
((EUID == 0)) || as_root=(unshare --map-root-user)
# What the machine's packages do when a package brings files they watch (the menu's and the icon theme's
# caches) runs their own programs, which the root does not hold: those triggers are left pending.
# dpkg wants root's search path, which a user's lacks, to find the programs it may need.
in_root_dpkg() {
  "${as_root[@]}" env PATH="/usr/local/sbin:/usr/sbin:/sbin:$PATH" \
    dpkg --root="${root:?}" --log=/dev/null --no-triggers "$@"
}
installed() { [[ "$(dpkg-query --admindir="$database" -W -f='${Status}' oraculon 2>/dev/null)" == "install ok installed" ]]; }
removed() { ! installed; }
none_left() {
  local left=()
  for file in "$@"; do [[ -e "$file" ]] && left+=("$file"); done
  ((${#left[@]} == 0)) || { printf 'left behind: %s\n' "${left[@]}" >&2; return 1; }
}
running() { kill -0 "$program_pid" 2>/dev/null; }
stopped() { ! running; }

dpkg_said=$(in_root_dpkg -i "$deb" 2>&1) || say_each_line "  dpkg: " "$dpkg_said"
check "dpkg installs the package against this machine's packages" installed
installed || exit 1
mapfile -t files < <(dpkg-query --admindir="$database" -L oraculon |
                     while read -r path; do [[ -f "$root$path" ]] && echo "$root$path"; done)
check "the menu finds the icon" test -f "$root/usr/share/icons/hicolor/48x48/apps/$app_id.png"

desktop_entry="$root/usr/share/applications/$app_id.desktop"
exec_line=$(sed -n 's/^Exec=//p' "$desktop_entry" | sed 's/ *%[a-zA-Z]//g')
check "the desktop entry has an Exec line" test -n "$exec_line"

# shellcheck disable=SC2119 # its arguments are keys to bind, and this test binds none
start_x_session || exit 1
# A menu starts the program with the session's search path, without a terminal.
env -u QT_QPA_PLATFORM PATH="$root/usr/local/bin:$root/usr/bin:$root/bin" /bin/sh -c "exec $exec_line" \
  </dev/null >/dev/null 2>&1 &
program_pid=$!
main=$(wait_for_window "Оракулон $version")
check "the installed program shows its main window" test -n "$main"
if [[ -n "$main" ]]; then
  check "it is the installed program" equals "$(readlink "/proc/$program_pid/exe")" "$root/usr/bin/oraculon"
  xdotool windowactivate --sync "$main" key alt+F4
  check "closing the main window ends the program" eventually stopped
fi
kill "$program_pid" 2>/dev/null
stop_x_session

dpkg_said=$(in_root_dpkg --remove oraculon 2>&1) || say_each_line "  dpkg: " "$dpkg_said"
check "dpkg removes the package" removed
check "removing leaves none of its ${#files[@]} files" none_left "${files[@]}"

finish_checks

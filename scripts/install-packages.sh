#!/usr/bin/env bash
# Installs those of the named Debian packages that this machine lacks, and does nothing when it has them
# all. Only installing needs root: a user other than root is asked for it through sudo then, and needs
# neither sudo nor root when nothing is missing. Another package manager at work (the desktop's own
# updates, or a second set-up) is waited for, up to ten minutes, and said once. A package that cannot be
# had (no network, or lists that lack it) ends the script in one line that names the missing packages,
# with nothing installed: apt fetches every package before it unpacks any.
# Usage: install-packages.sh PACKAGE...
set -euo pipefail

missing=()
for package in "$@"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
((${#missing[@]})) || exit 0

as_root=()
if ((EUID != 0)); then
  if ! command -v sudo >/dev/null; then
    echo "install-packages: ${missing[*]} missing, and installing needs root: run this as root, or install sudo" >&2
    exit 1
  fi
  as_root=(sudo)
fi

# apt_waiting ARGUMENT...: apt-get, again every two seconds while another package manager holds one of its
# locks. DPkg::Lock::Timeout would wait for dpkg's lock only, not for the package lists' lock, which
# apt-get update takes (a desktop's own refresh holds it soon after boot). What apt says goes to
# standard error only when it fails for another reason; its messages are read in English.
wait_limit=600
deadline=$((SECONDS + wait_limit))
said_waiting=
apt_waiting() {
  local said status
  while :; do
    status=0
    said=$("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 apt-get -qq "$@" 2>&1 >/dev/null) ||
      status=$?
    ((status != 0)) || return 0
    if ! grep -qE 'Could not get lock|Unable to (acquire|lock)' <<<"$said"; then
      echo "$said" >&2
      return "$status"
    fi
    if ((SECONDS >= deadline)); then
      echo "install-packages: another package manager still holds its lock after $wait_limit s" >&2
      return 1
    fi
    if [[ -z "$said_waiting" ]]; then
      echo "install-packages: waiting for another package manager: $(grep -m 1 -oE '(Could not get|Unable to).*' <<<"$said")"
      said_waiting=1
    fi
    sleep 2
  done
}

echo "Installing: ${missing[*]}"
# Lists that could not be brought up to date (no network) may still hold what is missing.
apt_waiting update 2>/dev/null || true
# What apt says on failure is kept for the one line; the wait's own line still goes to standard output.
if ! { failure=$(apt_waiting install -y --no-install-recommends "${missing[@]}" 2>&1 >&3 3>&-); } 3>&1; then
  echo "install-packages: could not install ${missing[*]}: $(grep -m 1 '^E: ' <<<"$failure" | sed 's/^E: //')" >&2
  exit 1
fi

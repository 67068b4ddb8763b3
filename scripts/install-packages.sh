#!/usr/bin/env bash
# Installs those of the named Debian packages that this machine lacks, and does nothing when it has them
# all. Only installing needs root: a user other than root is asked for it through sudo then, and needs
# neither sudo nor root when nothing is missing. Another package manager at work (the desktop's own
# updates, or a second set-up) is waited for, up to ten minutes, and said once. A package that cannot be
# had (no network, or lists that lack it) ends the script in one line that names the missing packages,
# with nothing installed: apt fetches every package before it unpacks any.
# Usage: install-packages.sh PACKAGE...
set -euo pipefail

# Installed means installed for this machine's architecture (or for all), held or not; a name that an
# installed package provides counts too.
native=$(dpkg --print-architecture)
declare -A present=()
while read -r name; do present[$name]=1; done < <(
  dpkg-query -W -f='${db:Status-Status}\t${Architecture}\t${binary:Package}\t${Provides}\n' 2>/dev/null |
    awk -F '\t' -v native="$native" '$1 == "installed" && ($2 == native || $2 == "all") {
      sub(/:.*/, "", $3); print $3
      gsub(/\([^)]*\)/, "", $4); n = split($4, provided, /[, ]+/)
      for (i = 1; i <= n; i++) if (provided[i] != "") print provided[i]
    }')
missing=()
for package in "$@"; do
  [[ -n "${present[$package]:-}" ]] || missing+=("$package")
done
((${#missing[@]})) || exit 0

# Root is asked for once, before anything runs: where sudo cannot ask for a password (a desktop launcher,
# no terminal), the script ends in one line with sudo's own words.
as_root=()
if ((EUID != 0)); then
  if ! command -v sudo >/dev/null; then
    echo "install-packages: ${missing[*]} missing, and installing needs root: run this as root, or install sudo" >&2
    exit 1
  fi
  if ! refused=$(sudo -n true 2>&1); then
    if [[ -t 0 ]] && sudo -v; then
      :
    else
      [[ -t 0 ]] && refused="sudo refused"
      echo "install-packages: ${missing[*]} missing, and sudo cannot give root here (${refused:-sudo failed}): run this from a terminal, or as root" >&2
      exit 1
    fi
  fi
  as_root=(sudo)
fi

# apt_waiting ARGUMENT...: apt-get, again every two seconds while another package manager holds one of its
# locks. DPkg::Lock::Timeout would wait for dpkg's lock only, not for the package lists' lock, which
# apt-get update takes (a desktop's own refresh holds it soon after boot). Only a lock that another
# process holds is waited for, not one that this user may not take. What apt says goes to standard error
# only when it fails for another reason; it is read in English, whatever the desktop's language
# (LANGUAGE too, which glibc follows before LC_ALL=C.UTF-8, and which sudo keeps).
wait_limit=600
deadline=$((SECONDS + wait_limit))
said_waiting=
apt_waiting() {
  local said status
  while :; do
    status=0
    said=$("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive LANGUAGE= LC_ALL=C.UTF-8 apt-get -q "$@" 2>&1) ||
      status=$?
    ((status != 0)) || return 0
    if ! grep -q 'Could not get lock' <<<"$said" || grep -qE 'Permission denied|are you root' <<<"$said"; then
      echo "$said" >&2
      return "$status"
    fi
    if ((SECONDS >= deadline)); then
      echo "E: another package manager still holds its lock after $wait_limit s" >&2
      return 1
    fi
    if [[ -z "$said_waiting" ]]; then
      echo "install-packages: waiting for another package manager: $(grep -m 1 -oE 'Could not get.*' <<<"$said")"
      said_waiting=1
    fi
    sleep 2
  done
}

# why FAILURE: apt's errors in one line, with the unmet dependencies it names; or its last line.
why() {
  local reason
  reason=$(grep -E '^E: | : (Depends|PreDepends|Breaks|Conflicts): ' <<<"$1" | sed -E 's/^E: //; s/^ +//; s/ +/ /g' |
    paste -sd ';' | sed 's/;/; /g')
  echo "${reason:-$(grep -v '^[[:space:]]*$' <<<"$1" | tail -n 1)}"
}

echo "Installing: ${missing[*]}"
# Lists that could not be brought up to date (no network) may still hold what is missing; a lock still
# held at the deadline ends it here.
if ! { failure=$(apt_waiting update 2>&1 >&3 3>&-); } 3>&1; then
  if grep -q 'still holds its lock' <<<"$failure"; then
    echo "install-packages: could not install ${missing[*]}: $(why "$failure")" >&2
    exit 1
  fi
fi
# What apt says on failure is kept for the one line; the wait's own line still goes to standard output.
if ! { failure=$(apt_waiting install -y --no-install-recommends "${missing[@]}" 2>&1 >&3 3>&-); } 3>&1; then
  echo "install-packages: could not install ${missing[*]}: $(why "$failure")" >&2
  exit 1
fi

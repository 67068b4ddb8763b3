#!/usr/bin/env bash
# The README's start command as the user at a desktop, on a fresh machine that lacks the program's
# packages: it must install them through sudo, build as that user and start the program, as that user, on
# that user's display. Changes the machine (a user, sudo, packages): run it where that is welcome, as
#   bash scripts/fresh-machine.sh bookworm 'bash tests/startup/start_as_desktop_user.sh'
set -uo pipefail
# It adds a user and sudo to the machine and installs packages, so it runs only on a fresh machine.
[[ -n "${ORACULON_FRESH_MACHINE:-}" ]] ||
  { echo "$(basename "$0"): changes the machine it runs on; run it through scripts/fresh-machine.sh" >&2; exit 2; }
cd "$(dirname "$0")/../.." || exit 1
# shellcheck source=../e2e/checks.sh
source tests/e2e/checks.sh

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
missing() { ! installed "$1"; }

bash scripts/install-packages.sh sudo xvfb xdotool procps || exit 1
check "the machine lacks the program's packages to begin with" missing qt6-base-dev
id desk >/dev/null 2>&1 || useradd -m desk
echo "desk ALL=(ALL) NOPASSWD:ALL" >/etc/sudoers.d/desk
rm -rf /home/desk/oraculon && cp -a . /home/desk/oraculon && chown -R desk: /home/desk/oraculon

Xvfb :7 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'pkill -u desk oraculon; kill $xvfb 2>/dev/null' EXIT
su desk -c "cd ~/oraculon && DISPLAY=:7 bash scripts/start.sh >~/start.log 2>&1 &"
window=""
for _ in $(seq 1200); do
  window=$(DISPLAY=:7 xdotool search --class oraculon 2>/dev/null | head -n 1)
  [[ -n "$window" ]] && break
  sleep 1
done
check "the program's window shows on the user's display" test -n "$window"
[[ -n "$window" ]] || tail -n 20 /home/desk/start.log >&2
check "the program runs as the user" equals "$(ps -o user= -C oraculon | sort -u | tr -d ' ')" desk
check "the packages it lacked are installed" installed qt6-base-dev
check "the build belongs to the user" equals "$(stat -c %U /home/desk/oraculon/build/default/app/oraculon)" desk
finish_checks

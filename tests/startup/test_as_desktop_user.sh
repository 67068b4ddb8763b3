#!/usr/bin/env bash
# The README's test command as the user at a desktop, with sudo, on a fresh machine that lacks the
# program's packages, the desktop speaking Russian as this program's users' do (LANGUAGE and LANG): it
# must pass whole, and the machine's packages may only have gained what it installed through sudo. Changes the machine (a user, sudo, packages): run it where that is welcome, as
#   bash scripts/fresh-machine.sh trixie 'bash tests/startup/test_as_desktop_user.sh'
set -uo pipefail
# It adds a user and sudo to the machine and installs packages, so it runs only on a fresh machine.
[[ -n "${ORACULON_FRESH_MACHINE:-}" ]] ||
  { echo "$(basename "$0"): changes the machine it runs on; run it through scripts/fresh-machine.sh" >&2; exit 2; }
cd "$(dirname "$0")/../.." || exit 1
# shellcheck source=../e2e/checks.sh
source tests/e2e/checks.sh

bash scripts/install-packages.sh sudo || exit 1
id desk >/dev/null 2>&1 || useradd -m desk
echo "desk ALL=(ALL) NOPASSWD:ALL" >/etc/sudoers.d/desk
rm -rf /home/desk/oraculon && cp -a . /home/desk/oraculon && chown -R desk: /home/desk/oraculon
# A booted machine has the X servers' socket folder, open to all and sticky, from its start.
mkdir -p /tmp/.X11-unix && chmod 1777 /tmp/.X11-unix

packages() { dpkg-query -W -f='${db:Status-Abbrev} ${Package}:${Architecture} ${Version}\n' | sort; }
before=$(packages)
# shellcheck disable=SC2016 # the backquotes are the README's, for sed to match
command=$(sed -n '/^## Quick start/,/^## /{/^```sh/,/^```/{/^bash scripts\/test/p}}' README.md | sed 's/ *#.*//')
russian=(LANGUAGE=ru_RU:ru LANG=ru_RU.UTF-8)
echo "== as desk, ${russian[*]}: $command"
su - desk -c "cd ~/oraculon && ${russian[*]} $command" 2>&1 | tee /tmp/test-as-desk.log
status=${PIPESTATUS[0]}
after=$(packages)

check "the test command passes as the desktop user" equals "$status" 0
check "its tally has no failure" grep -Eq '^total: [0-9]+ passed, 0 failed, [0-9]+ skipped$' /tmp/test-as-desk.log
# Packages only come: none goes, none changes its version or state, and the program's own is not among them.
check "no package of the machine was removed or changed" equals "$(comm -23 <(echo "$before") <(echo "$after"))" ""
check "the program's own package was never installed" bash -c "! grep -q '^.. oraculon:' <<<\"\$1\"" _ "$after"
echo "the machine gained $(comm -13 <(echo "$before") <(echo "$after") | wc -l) packages, installed through sudo"
check "the builds belong to the user" equals "$(stat -c %U /home/desk/oraculon/build/ci/app/oraculon)" desk
finish_checks

#!/usr/bin/env bash
# Checks the packaged program for the hardening that Debian's own programs carry, as hardening-check
# (devscripts) sees it. Stack clash and control-flow protection are asked for only where hardening-check
# finds them in a small program built here with both flags: older C libraries lack control-flow marks in
# their start-up files, and older hardening-check releases do not know newer compilers' stack probes.
# Usage: package_hardening.sh SOURCE_DIR VERSION APP_ID
set -uo pipefail
# shellcheck source=the_package.sh
source "$(dirname "$0")/the_package.sh"
# shellcheck source=../e2e/checks.sh
source "$(dirname "$0")/../e2e/checks.sh"

workdir=$(mktemp -d) || exit 1
trap 'rm -rf "$workdir"' EXIT
dpkg-deb -x "$deb" "$workdir/unpacked"
program="$workdir/unpacked/usr/bin/oraculon"

# verdict BINARY WHAT: hardening-check's answer for one of its lines: yes, no or unknown.
verdict() {
  hardening-check --verbose "$1" | sed -n "s/^ $2: \([a-z]*\).*/\1/p"
}

for what in "Position Independent Executable" "Stack protected" "Fortify Source functions" \
            "Read-only relocations" "Immediate binding"; do
  check "$what" equals "$(verdict "$program" "$what")" yes
done

cat >"$workdir/probe.cpp" <<'CPP'
#include <cstdio>
#include <cstring>
int main(int argc, char** argv)
{
    char buffer[65536];
    std::snprintf(buffer, sizeof buffer, "%s", argc > 1 ? argv[1] : "");
    return static_cast<int>(std::strlen(buffer));
}
CPP
c++ -O2 -fstack-clash-protection -fcf-protection -o "$workdir/probe" "$workdir/probe.cpp" 2>/dev/null
for what in "Stack clash protection" "Control flow integrity"; do
  if [[ "$(verdict "$workdir/probe" "$what")" == yes ]]; then
    # A program without large stack frames has nothing for stack clash protection to guard.
    # shellcheck disable=SC2016 # the check's own shell expands its script
    check "$what" bash -c '[[ "$1" == yes || ("$1" == unknown && "$2" == "Stack clash protection") ]] ||
                           { echo "  got $1" >&2; false; }' _ "$(verdict "$program" "$what")" "$what"
  else
    echo "hardening-check finds no ${what,,} in a program built for it on this machine; not asked for"
  fi
done

finish_checks

#!/usr/bin/env bash
# A Linux build without libdbus would be another program, one that shows no window while the session
# bus does not answer: configuring it must fail, and name the package to install. pkg-config is made
# not to find dbus-1, as on a machine without libdbus-1-dev.
# Usage: build_without_libdbus.sh SOURCE_FOLDER
set -uo pipefail
# shellcheck source=../e2e/checks.sh
source "$(dirname "$0")/../e2e/checks.sh"
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
cat >"$work/pkg-config" <<'SCRIPT'
#!/bin/sh
for argument in "$@"; do case $argument in dbus-1*) exit 1 ;; esac; done
exec pkg-config "$@"
SCRIPT
chmod +x "$work/pkg-config"
cmake -S "$1" -B "$work/build" -DPKG_CONFIG_EXECUTABLE="$work/pkg-config" >"$work/output" 2>&1
check "configuring without libdbus fails" equals "$?" 1
check "and names the package to install" grep -q "install the package libdbus-1-dev" "$work/output"
finish_checks

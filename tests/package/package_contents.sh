#!/usr/bin/env bash
# Checks the Debian package as a distribution would: exactly the expected files, the version everywhere,
# and no complaint from desktop-file-validate, appstreamcli or lintian.
# Usage: package_contents.sh SOURCE_DIR VERSION APP_ID
set -uo pipefail
# shellcheck source=the_package.sh
source "$(dirname "$0")/the_package.sh"

# shellcheck source=../e2e/checks.sh
source "$(dirname "$0")/../e2e/checks.sh"

unpacked=$(mktemp -d) || exit 1
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"

expected_files=(
  "./usr/bin/oraculon"
  "./usr/share/applications/$app_id.desktop"
  "./usr/share/doc/oraculon/changelog.gz"
  "./usr/share/doc/oraculon/copyright"
)
for size in 128 16 22 24 256 32 48 64; do
  expected_files+=("./usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
expected_files+=("./usr/share/man/man6/oraculon.6.gz" "./usr/share/metainfo/$app_id.metainfo.xml")
check "the package holds exactly the program's files" \
  equals "$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sort)" "$(printf '%s\n' "${expected_files[@]}" | sort)"

check "package version" equals "$(dpkg-deb -f "$deb" Version)" "$version"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libc6 fonts-liberation; do
  check "depends on $needed" contains "$depends" "$needed"
done
check "the packaged program tells its version" equals "$("$unpacked/usr/bin/oraculon" --version)" "oraculon $version"

desktop_entry="$unpacked/usr/share/applications/$app_id.desktop"
metainfo="$unpacked/usr/share/metainfo/$app_id.metainfo.xml"
check "desktop-file-validate" desktop-file-validate "$desktop_entry"
check "appstreamcli validate --strict" appstreamcli validate --no-net --strict "$metainfo"
check "the desktop entry names the installed icon" equals "$(grep '^Icon=' "$desktop_entry")" "Icon=$app_id"
check "the desktop entry starts the installed program" equals "$(grep '^Exec=' "$desktop_entry")" "Exec=oraculon"
check "the desktop entry has a Russian name" equals "$(grep '^Name\[ru\]=' "$desktop_entry")" "Name[ru]=Оракулон"
check "the metadata launches the desktop entry" \
  contains "$(cat "$metainfo")" "<launchable type=\"desktop-id\">$app_id.desktop</launchable>"
check "the metadata's release is this version" contains "$(cat "$metainfo")" "<release version=\"$version\""
for size in 16 22 24 32 48 64 128 256; do
  check "the ${size}px icon is ${size}px" \
    equals "$(identify -format '%wx%h' "$unpacked/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")" "${size}x${size}"
done
# Every tag counts, down to the pedantic ones; the package overrides none.
check "lintian finds nothing" lintian --pedantic -I --fail-on error,warning,info,pedantic "$deb"

finish_checks

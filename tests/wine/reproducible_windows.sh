#!/usr/bin/env bash
# Builds the Windows program, its installer and its zip twice from two clones of the current commit, in
# two folders of different depth, the second with another umask, time zone and language and at a later
# time, both with the static Qt already made, and checks that the three files are the same byte for
# byte, printing their sha256. On a difference it shows what diffoscope finds.
# Usage: reproducible_windows.sh SOURCE_DIR STATIC_QT_DIR
set -uo pipefail
export ORACULON_WINDOWS_QT=$2
# shellcheck source=../e2e/checks.sh
source "$(dirname "$0")/../e2e/checks.sh"
# shellcheck source=../package/two_builds.sh
source "$(dirname "$0")/../package/two_builds.sh" "$1"

make_windows_files() {
  cmake --preset windows -DBUILD_TESTING=OFF >/dev/null && cmake --build --preset windows --parallel "$(nproc)" >/dev/null
}

first=$workdir/first
second=$workdir/b/second/clone/of/oraculon
build_in "$first" 022 UTC C.UTF-8 make_windows_files || { echo "the first build failed" >&2; exit 1; }
build_in "$second" 077 JST-9 ru_RU.UTF-8 make_windows_files || { echo "the second build failed" >&2; exit 1; }

for file in app/oraculon.exe package/oraculon-*-setup.exe package/oraculon-*-windows.zip; do
  # The names hold a version, found by their pattern.
  first_file=$(compgen -G "$first/build/windows/$file")
  second_file=$(compgen -G "$second/build/windows/$file")
  sha256sum "$first_file" "$second_file" | sed "s|$workdir/||"
  check "two builds in two places give the same $(basename "$first_file")" same "$first_file" "$second_file"
done

finish_checks

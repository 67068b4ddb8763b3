#!/usr/bin/env bash
# Builds the Debian package twice from two clones of the current commit, in two folders of different
# depth, the second with another umask, time zone and language and at a later time, and checks that the
# two packages are the same byte for byte. On a difference it shows what diffoscope finds.
# Usage: reproducible_package.sh SOURCE_DIR
set -uo pipefail
source "$(dirname "$0")/../e2e/checks.sh"
source "$(dirname "$0")/two_builds.sh" "$1"

# Makes the package as the README says, in the current folder, and names it.
make_package() {
  cmake --preset default -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >/dev/null &&
    cmake --build --preset default --parallel "$(nproc)" >/dev/null &&
    cpack --preset deb >/dev/null &&
    ls "$PWD"/build/package/*.deb
}

first=$(build_in "$workdir/first" 022 UTC C.UTF-8 make_package) || { echo "the first build failed" >&2; exit 1; }
second=$(build_in "$workdir/b/second/clone/of/oraculon" 077 JST-9 ru_RU.UTF-8 make_package) ||
  { echo "the second build failed" >&2; exit 1; }
check "two builds in two places give the same package: $(sha256sum <"$first" | cut -c1-16)" same "$first" "$second"

finish_checks

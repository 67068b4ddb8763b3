#!/usr/bin/env bash
# Builds the Debian package from a clone of the current commit and again from another, in a deeper
# folder, with another umask, time zone and language and at a later time, and checks that the two are the
# same byte for byte; on a difference it shows what diffoscope finds. Given the VERSION, the package that
# the source folder's own build made (the tests' package_build) stands for the first clone, when the
# folder holds nothing that is not committed.
# Usage: reproducible_package.sh SOURCE_DIR [VERSION]
set -uo pipefail
# shellcheck source=../e2e/checks.sh
source "$(dirname "$0")/../e2e/checks.sh"
# shellcheck source=two_builds.sh
source "$(dirname "$0")/two_builds.sh" "$1"
made=${2:+$1/build/package/oraculon_$2_$(dpkg --print-architecture).deb}

# Makes the package as the README says, in the current folder, and names it; at the lowest priority, as
# the package test's own build.
make_package() {
  cmake --preset default -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >/dev/null &&
    nice -n 19 cmake --build --preset default --parallel "$(nproc)" >/dev/null &&
    cpack --preset deb >/dev/null &&
    ls "$PWD"/build/package/*.deb
}

if [[ -n "$made" && -f "$made" && -z "$(git -C "$1" status --porcelain)" ]]; then
  first=$made
else
  first=$(build_in "$workdir/first" 022 UTC C.UTF-8 make_package) || { echo "the first build failed" >&2; exit 1; }
fi
second=$(build_in "$workdir/b/second/clone/of/oraculon" 077 JST-9 ru_RU.UTF-8 make_package) ||
  { echo "the second build failed" >&2; exit 1; }
check "two builds in two places give the same package: $(sha256sum <"$first" | cut -c1-16)" same "$first" "$second"

finish_checks

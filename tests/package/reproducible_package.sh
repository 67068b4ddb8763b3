#!/usr/bin/env bash
# Builds the Debian package twice from two clones of the current commit, in two folders of different
# depth, the second with another umask, time zone and language and at a later time, and checks that the
# two packages are the same byte for byte. On a difference it shows what diffoscope finds.
# Usage: reproducible_package.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
source "$(dirname "$0")/../e2e/checks.sh"

workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT
commit=$(git -C "$source_dir" rev-parse HEAD)

# build FOLDER UMASK TZ LANG: clones the commit into FOLDER and makes the package there as the README says.
build() {
  local folder=$1
  git clone --quiet --no-local "$source_dir" "$folder" &&
    git -C "$folder" checkout --quiet --detach "$commit" &&
    (cd "$folder" && umask "$2" && export TZ=$3 LANG=$4 LC_ALL=$4 &&
      cmake --preset default -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >/dev/null &&
      cmake --build --preset default --parallel "$(nproc)" >/dev/null &&
      cpack --preset deb >/dev/null) &&
    ls "$folder"/build/package/*.deb
}

first=$(build "$workdir/first" 022 UTC C.UTF-8) || { echo "the first build failed" >&2; exit 1; }
second=$(build "$workdir/b/second/clone/of/oraculon" 077 JST-9 ru_RU.UTF-8) || { echo "the second build failed" >&2; exit 1; }

same() {
  cmp -s "$first" "$second" && return 0
  diffoscope --text - "$first" "$second" | head -n 200 >&2
  return 1
}
check "two builds in two places give the same package: $(sha256sum <"$first" | cut -c1-16)" same

finish_checks

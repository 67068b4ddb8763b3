#!/usr/bin/env bash
# Builds the Windows program, its installer and its zip twice from two clones of the current commit, in
# two folders of different depth, the second with another umask, time zone and language and at a later
# time, both with the static Qt already made, and checks that the three files are the same byte for
# byte. On a difference it shows what diffoscope finds.
# Usage: reproducible_windows.sh SOURCE_DIR STATIC_QT_DIR
set -uo pipefail
source_dir=$1
export ORACULON_WINDOWS_QT=$2
source "$(dirname "$0")/../e2e/checks.sh"

workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT
commit=$(git -C "$source_dir" rev-parse HEAD)

# build FOLDER UMASK TZ LANG: clones the commit into FOLDER and makes the Windows files there.
build() {
  local folder=$1
  git clone --quiet --no-local "$source_dir" "$folder" &&
    git -C "$folder" checkout --quiet --detach "$commit" &&
    (cd "$folder" && umask "$2" && export TZ=$3 LANG=$4 LC_ALL=$4 &&
      cmake --preset windows -DBUILD_TESTING=OFF >/dev/null &&
      cmake --build --preset windows --parallel "$(nproc)" >/dev/null)
}
files=(app/oraculon.exe package/oraculon-*-setup.exe package/oraculon-*-windows.zip)

build "$workdir/first" 022 UTC C.UTF-8 || { echo "the first build failed" >&2; exit 1; }
build "$workdir/b/second/clone/of/oraculon" 077 JST-9 ru_RU.UTF-8 || { echo "the second build failed" >&2; exit 1; }

same() {
  local first=$1 second=$2
  cmp -s "$first" "$second" && return 0
  diffoscope --text - "$first" "$second" | head -n 200 >&2
  return 1
}
for file in "${files[@]}"; do
  first=$(echo "$workdir"/first/build/windows/$file)
  second=$(echo "$workdir"/b/second/clone/of/oraculon/build/windows/$file)
  sha256sum "$first" "$second" | sed "s|$workdir/||"
  check "two builds in two places give the same $(basename "$first")" same "$first" "$second"
done

finish_checks

# shellcheck shell=bash
# Helpers for building the current commit twice, in two places and two settings, and comparing what
# comes out (sourced, not run). Sets workdir (removed on exit) and commit.
# Usage: source two_builds.sh SOURCE_DIR

two_builds_source=$1
workdir=$(mktemp -d) || exit 1
trap 'rm -rf "$workdir"' EXIT
commit=$(git -C "$two_builds_source" rev-parse HEAD)

# build_in FOLDER UMASK TZ LANG COMMAND...: clones the commit into FOLDER and runs the command there,
# with that umask, time zone and language.
build_in() {
  local folder=$1 mask=$2 zone=$3 language=$4
  shift 4
  git clone --quiet --no-local "$two_builds_source" "$folder" &&
    git -C "$folder" checkout --quiet --detach "$commit" &&
    (cd "$folder" && umask "$mask" && export TZ=$zone LANG=$language LC_ALL=$language && "$@")
}

# same FIRST SECOND: whether two files are the same byte for byte; shows what diffoscope finds when not.
same() {
  cmp -s "$1" "$2" && return 0
  diffoscope --text - "$1" "$2" | head -n 200 >&2
  return 1
}

#!/usr/bin/env bash
# The scripts that root runs to write below a temporary folder of their own, the package test and the
# runner of tests apart, where no such folder can be made: TMPDIR names a folder that does not exist, or
# a temporary folder with no room left. Each must end in one line, with a failing status, having written
# nothing of the machine's: it runs in a throwaway copy of the machine, whose changes are looked at.
# Usage: temporary_folder_faults.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
# shellcheck source=../e2e/checks.sh
source "$source_dir/tests/e2e/checks.sh"
# shellcheck source=throwaway_machine.sh
source "$source_dir/tests/scripts/throwaway_machine.sh"

throwaway_machine_or_skip
work=$(mktemp -d) || exit 1
# shellcheck disable=SC2317,SC2329 # run by the trap
cleanup() {
  umount "$work/full" 2>/dev/null
  rm -rf "${work:?}"
}
trap cleanup EXIT

# The package test wants a package to install: a source folder of its own whose package is a stand-in
# file, which it must never reach.
fake_source=$work/source
mkdir -p "$fake_source/build/package" || exit 1
ln -s "$source_dir/tests" "$fake_source/tests"
: >"$fake_source/build/package/oraculon_0.0_$(dpkg --print-architecture).deb"

# A temporary folder with no room for another folder: a file system of two inodes, its own root and one
# file.
mkdir "$work/full" || exit 1
mount -t tmpfs -o size=64k,nr_inodes=2 tmpfs "$work/full" || exit 1
: >"$work/full/last" 2>/dev/null

lines_in() { grep -c '' <<<"$1"; }

# run_without_folder WHAT TMPDIR COMMAND...
run_without_folder() {
  local what=$1 tmpdir=$2 said status=0 changes
  shift 2
  changes=$work/changes-$((passed + failed))
  said=$(in_throwaway_machine "$changes" env TMPDIR="$tmpdir" "$@" 2>&1) || status=$?
  check "$what: it fails" test "$status" -ne 0
  check "$what: in one line" equals "$(lines_in "$said")" 1
  if ((status == 0)) || [[ "$(lines_in "$said")" != 1 ]]; then
    say_each_line "  said: " "$said"
  fi
  check "$what: having written nothing of the machine's" equals "$(changes_to_machine "$changes")" ""
}

for fault in "missing:/nonexistent/oraculon" "full:$work/full"; do
  name=${fault%%:*}
  folder=${fault#*:}
  run_without_folder "the package test, with a $name temporary folder" "$folder" \
    bash "$source_dir/tests/package/package_install.sh" "$fake_source" 0.0 org.example.Oraculon
  run_without_folder "the runner of tests apart, with a $name temporary folder" "$folder" \
    bash "$source_dir/tests/apart.sh" touch /oraculon-written-by-a-test
done
finish_checks

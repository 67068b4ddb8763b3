#!/usr/bin/env bash
# Makes the Debian package the way the README tells a user to, from the program's own build alone
# (GoogleTest is kept out, as on a machine that has only what the program needs).
# Usage: build_package.sh SOURCE_DIR
set -euo pipefail
cd "$1"
rm -rf build/package
cmake --preset default -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >/dev/null
# At the lowest priority: the tests beside it keep the processor as on a quiet machine.
nice -n 19 cmake --build --preset default --parallel "$(nproc)" >/dev/null
cpack --preset deb

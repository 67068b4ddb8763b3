#!/usr/bin/env bash
# Builds the Windows program, its tests, its installer and its zip, with the static Qt that
# scripts/windows-toolchain.sh made (and makes it first when it is missing). The files come out in
# build/windows: oraculon.exe, and package/ with the installer and the zip.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/windows-toolchain.sh
ORACULON_WINDOWS_QT=$(bash scripts/windows-toolchain.sh --print-folder)
export ORACULON_WINDOWS_QT
cmake --preset windows >/dev/null
cmake --build --preset windows --parallel "$(nproc)"
echo "The Windows program: build/windows/app/oraculon.exe; its installer and zip: build/windows/package/"

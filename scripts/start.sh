#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it on this desktop.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh run
cmake --preset default >/dev/null
cmake --build --preset default --parallel "$(nproc)"
# Where there is no desktop to show the window on, the program says so itself.
exec build/default/app/oraculon

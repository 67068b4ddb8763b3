#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it on this desktop. Run by the desktop's user,
# it asks for root through sudo only to install packages, and builds and starts the program as that user;
# run as root on a machine without a desktop, it builds, and the program says that there is no desktop.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh run
cmake --preset default >/dev/null
cmake --build --preset default --parallel "$(nproc)"
# Where there is no desktop to show the window on, the program says so itself.
exec build/default/app/oraculon

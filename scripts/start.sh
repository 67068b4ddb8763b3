#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it on this desktop.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh run
cmake --preset default >/dev/null
cmake --build --preset default --parallel "$(nproc)"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "The program is built (build/default/app/oraculon), but there is no display here to show its window on." >&2
  exit 1
fi
exec build/default/app/oraculon

#!/usr/bin/env bash
# Builds the program and photographs its three windows under Xvfb and openbox into docs/, and the main
# window once more under GTK's dark Adwaita scheme, as on a GNOME desktop set to dark.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
cmake --preset default >/dev/null
cmake --build --preset default --parallel "$(nproc)" >/dev/null
source tests/e2e/x_session.sh
trap 'kill "${program_pid:-}" 2>/dev/null; stop_x_session' EXIT
start_x_session
bind_keysyms "${keyword_keysyms[@]}"

build/default/app/oraculon 2>/dev/null &
program_pid=$!
main=$(wait_for_window "Оракулон 3.3")
ask "$main" "Фурбаник" 25
secret=$(wait_for_window "Прога - НЕ фигня!!")
click_in "$main" 384 280
about=$(wait_for_window "Фурбаник Продакшионс")
sleep 0.5

mkdir -p docs
import -window "$main" docs/main-window.png
import -window "$secret" docs/secret-window.png
import -window "$about" docs/about-window.png
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true

QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark build/default/app/oraculon 2>/dev/null &
program_pid=$!
main=$(wait_for_window "Оракулон 3.3")
ask "$main" "Will it rain tomorrow" 25
sleep 0.5
import -window "$main" docs/main-window-dark.png
echo "Wrote docs/main-window.png, docs/main-window-dark.png, docs/secret-window.png and docs/about-window.png"

#!/usr/bin/env bash
# Builds the program and photographs its three windows under Xvfb and openbox into docs/: at 100 %, at
# 200 % (Xft.dpi 192, as a desktop sets it) with a crop of the main window's crystal ball, and the main
# window once more under GTK's dark Adwaita scheme, as on a GNOME desktop set to dark. Usage:
# screenshots.sh [PROGRAM FOLDER] photographs another build of the program into another folder instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
program=${1:-build/default/app/oraculon}
out=${2:-docs}
if [[ $# -eq 0 ]]; then
  cmake --preset default >/dev/null
  cmake --build --preset default --parallel "$(nproc)" >/dev/null
fi
# shellcheck source=../tests/e2e/x_session.sh
source tests/e2e/x_session.sh
trap 'kill "${program_pid:-}" 2>/dev/null; stop_x_session' EXIT
# Room for the windows at 200 %, as a desktop at that scale has.
x_screen=2048x1536 start_x_session "${keyword_keysyms[@]}"
mkdir -p "$out"

# three_windows SUFFIX: the three windows after the keyword, as SUFFIX-named pictures.
three_windows() {
  "$program" 2>/dev/null &
  program_pid=$!
  main=$(wait_for_window "Оракулон 3.3")
  ask "$main" "Фурбаник" 25
  secret=$(wait_for_window "Прога - НЕ фигня!!")
  click_in "$main" 384 280
  about=$(wait_for_window "Фурбаник Продакшионс")
  sleep 0.5
  import -window "$main" "$out/main-window$1.png"
  import -window "$secret" "$out/secret-window$1.png"
  import -window "$about" "$out/about-window$1.png"
  kill "$program_pid"
  wait "$program_pid" 2>/dev/null || true
}

three_windows ""
echo "Xft.dpi: 192" | xrdb -nocpp -merge
x_scale=2 three_windows "-200"
# The ball and its stand, where a picture blown up from 1x shows its blocks first.
convert "$out/main-window-200.png" -crop 220x300+632+120 +repage "$out/main-window-200-ball.png"
echo "Xft.dpi: 96" | xrdb -nocpp -merge

QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark "$program" 2>/dev/null &
program_pid=$!
main=$(wait_for_window "Оракулон 3.3")
ask "$main" "Will it rain tomorrow" 25
sleep 0.5
import -window "$main" "$out/main-window-dark.png"
echo "Wrote the windows at 100 % and 200 %, the ball at 200 % and the dark main window to $out/"

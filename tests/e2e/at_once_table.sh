#!/usr/bin/env bash
# The runs behind the figures of a user who does not wait for the keyboard to come back
# (docs/figures.md): other_program_keeps_focus.sh --at-once under openbox, metacity, xfwm4, KWin and
# mutter (X11), with the program over links of 0, 20, 50 and 100 ms each way, RUNS times a case, and the
# minimal Qt window in its place over the same links. With --loaded every run is pinned to two cores
# that stress-ng keeps full. Prints, for each case, in how many runs the other program kept the keyboard
# in every turn at the main window's showing ("open") and at the box's close ("box"), and the turns that
# failed. Not a test: it takes half an hour or so quiet; --loaded needs stress-ng. ORACULON_PARALLEL
# runs that many at once (6; 3 loaded).
# Usage: at_once_table.sh BUILD_FOLDER [RUNS] [--loaded]
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-5}
loaded=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
program=$build/app/oraculon
control=$build/bench/minimal_window
[[ -x "$program" ]] || { echo "at_once_table: no program in $build" >&2; exit 2; }

work=$(mktemp -d) || exit 1
stress_pid=
# shellcheck disable=SC2317,SC2329 # run by the trap
finish() {
  [[ -z "$stress_pid" ]] || kill "$stress_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
trap 'exit 130' INT TERM HUP

pin=()
parallel=${ORACULON_PARALLEL:-6}
if [[ "$loaded" == --loaded ]]; then
  pin=(taskset -c "0,1")
  parallel=${ORACULON_PARALLEL:-3}
  taskset -c 0,1 stress-ng --cpu 2 --quiet &
  stress_pid=$!
fi

declare -A window_managers=([openbox]=openbox [metacity]=metacity [xfwm4]=xfwm4 [kwin]=kwin_x11
                            [mutter]="mutter --x11 --replace")
: >"$work/cases"
for name in openbox metacity xfwm4 kwin mutter; do
  for milliseconds in 0 20 50 100; do
    for run in $(seq "$runs"); do
      printf '%s\t%s\t%s\t%s\n' program "$name" "$milliseconds" "$run" >>"$work/cases"
      [[ ! -x "$control" ]] || printf '%s\t%s\t%s\t%s\n' control "$name" "$milliseconds" "$run" >>"$work/cases"
    done
  done
done

# one_run WHO NAME MILLISECONDS RUN: one run of the script, its output kept under the case's name.
one_run() {
  local who=$1 name=$2 milliseconds=$3 run=$4 what=("$program")
  [[ "$who" == program ]] || what=(--control "$control")
  "${pin[@]}" bash "$here/../apart.sh" env ORACULON_OWN_SESSION_BUS=1 ORACULON_LINK_MS="$milliseconds" \
    dbus-run-session -- bash "$here/other_program_keeps_focus.sh" --at-once "${what[@]}" "${window_managers[$name]}" \
    >"$work/$who-$name-$milliseconds-$run.log" 2>&1 || true
}
runs_started=()
while IFS=$'\t' read -r who name milliseconds run; do
  while (($(jobs -rp | wc -l) >= parallel)); do wait -n || true; done
  one_run "$who" "$name" "$milliseconds" "$run" &
  runs_started+=("$!")
done <"$work/cases"
# The runs alone: stress-ng, with --loaded, goes on until the trap ends it.
wait "${runs_started[@]}" || true

# kept LOG PATTERN: the run ended with its tally and no failed turn matches the pattern.
kept() { grep -qE '^[0-9]+ passed, [0-9]+ failed$' "$1" && ! grep -E '^FAILED' "$1" | grep -qE "$2"; }
printf '| who | window manager | link each way | open: kept | box: kept | turns that failed |\n|---|---|---|---|---|---|\n'
for who in program control; do
  for name in openbox metacity xfwm4 kwin mutter; do
    for milliseconds in 0 20 50 100; do
      compgen -G "$work/$who-$name-$milliseconds-*.log" >/dev/null || continue
      open=0 box=0 total=0
      for log in "$work/$who-$name-$milliseconds"-*.log; do
        total=$((total + 1))
        ! kept "$log" 'main window showed|did not appear' || open=$((open + 1))
        ! kept "$log" 'box|main window has the keyboard again|did not appear' || box=$((box + 1))
      done
      failures=$(cat "$work/$who-$name-$milliseconds"-*.log | sed -n 's/^FAILED: the other program keeps the keyboard: //p;s/^FAILED: //p' |
        sort | uniq -c | sed 's/^ *\([0-9]*\) /\1× /' | paste -sd ';' | sed 's/;/; /g')
      [[ "$who" == program ]] || box="–"
      printf '| %s | %s | %s ms | %s of %s | %s | %s |\n' "$who" "$name" "$milliseconds" "$open" "$total" \
        "${box}$([[ "$box" == – ]] || echo " of $total")" "${failures:-none}"
    done
  done
done

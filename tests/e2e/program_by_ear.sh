#!/usr/bin/env bash
# Uses the real program by keyboard alone while the Orca screen reader listens, on a private X display
# with openbox, and checks in Orca's own log what a blind user hears: the main window and Start when the
# program starts, each answer as it comes, a box when it opens, and the window again when it closes.
# Usage: program_by_ear.sh PATH_TO_PROGRAM
set -uo pipefail
if [[ -z "${ORACULON_OWN_SESSION_BUS:-}" ]]; then
  ORACULON_OWN_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@" 2> >(grep -v -e '^dbus-daemon' -e '^SpiRegistry' >&2)
fi
program=$1
# shellcheck source=program_session.sh
source "$(dirname "$0")/program_session.sh"
# shellcheck source=reader_session.sh
source "$(dirname "$0")/reader_session.sh"

caption="Вероятность того, что ваше желание сбудется:"
# What a listener needs to hear of a button is its word and that it is a button; the wording around
# them ("push button", "button.") is the screen reader's own and changes between its releases, and it
# speaks the desktop's language ("нажимаемая кнопка" on a Russian desktop).
button() { echo "$1 ((push )?button|(нажимаемая )?кнопка)"; }
start_button=$(button "Пуск")

# What a listener heard, and what the program said, for whoever reads a failure.
report() {
  ((failed == 0)) && return
  echo "Orca said:" >&2
  spoken | sed 's/^/  /' >&2
  echo "the program said:" >&2
  grep -v '^qt.accessibility.cache' "$program_stderr" | sed 's/^/  /' >&2
  echo "the end of Orca's debug log:" >&2
  tail -n 60 "$orca_log" | cut -c1-300 | sed 's/^/  /' >&2
}

# With ORACULON_BY_EAR_RECORD=FOLDER the run keeps its record there: the accessibility bus's traffic as
# dbus-monitor sees it, Orca's debug log and what the program wrote, to put what the reader received
# beside what the program sent.
record=${ORACULON_BY_EAR_RECORD:-}
start_recording() {
  local address
  address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress) || return 1
  dbus-monitor --address "${address//[[:space:]]/}" >"$record/bus.txt" 2>&1 &
  monitor_pid=$!
}
keep_record() {
  kill "${monitor_pid:-}" 2>/dev/null
  cp "$orca_log" "$record/orca.log" 2>/dev/null
  cp "$program_stderr" "$record/program.txt" 2>/dev/null
  spoken >"$record/spoken.txt" 2>/dev/null
}

cleanup_more() {
  if [[ -n "$record" ]]; then keep_record; fi
  stop_reader_session
}
# The settings in the home the test was started with (tests/apart.sh gives it one of its own), which the
# screen reader must leave as they were: what Orca turns on stays in the reader's own home.
callers_settings="${XDG_CONFIG_HOME:-$HOME/.config}/dconf/user"
settings_state() { if [[ -e "$1" ]]; then sha256sum <"$1"; else echo none; fi; }
callers_settings_before=$(settings_state "$callers_settings")
start_reader_session || { echo "Orca did not start" >&2; exit 1; }
if [[ -n "$record" ]]; then start_recording || echo "the accessibility bus is not recorded" >&2; fi

program_stderr=$workdir/stderr
# Qt notes in its accessibility cache's log each interface it drops, and whether its object had gone.
QT_LOGGING_RULES="qt.accessibility.cache.debug=true" "$program" >/dev/null 2>"$program_stderr" &
program_pid=$!
check "at start, without a click, Orca says the main window's title" wait_until_spoken "$main_title" 20
check "and Start, by its word, as a button" wait_until_said "$start_button" 5
# Without the focus in the window no key reaches it, and every later check would only wait and fail.
((failed == 0)) || { report; finish_checks; exit 1; }

# label_at LEFT TOP: the text of the main window's label there, as the screen reader finds it.
label_at() { window_labels "$main_title" | sed -n "s/^$1 $2 //p"; }

# The answer as it should be heard: the caption and the probability, the verdict, and the remark when
# the remark line shows one instead of underscores. Orca 43 names the notification that carries it
# ("notification", or "уведомление" on a Russian desktop); Orca 48 speaks an announcement as it is. What Orca does with punctuation is its own and changes
# between releases (a stop added at the end, "....." read as "5 . characters" by Orca 51), so runs of
# punctuation and their counts are left out on both sides (on a Russian desktop Orca 51 says "5 символов.").
without_punctuation_runs() {
  sed -E 's/ [0-9]+ ?[[:punct:]] ?characters//g; s/ [0-9]+ символ(ов|а)?\.?//g; s/([[:punct:]])\1+//g; s/\.$//'
}
# The answer as the window shows it, one line each: the caption and the probability, the verdict, and the
# remark on the age when there is one.
answer_shown() {
  echo "$caption $(label_at 280 192)"
  label_at 8 216
  [[ "$(label_at 8 240)" == *[!_]* ]] && label_at 8 240
  return 0
}

heard_the_answer() {
  local since=$1 expected answers
  expected=$(answer_shown | paste -sd '|' | sed 's/|/ | /g')
  answers=$(spoken_since "$since" | grep -F -- "$caption" | sed -E 's/^(notification|уведомление) //')
  [[ "$(without_punctuation_runs <<<"$answers")" == "$(without_punctuation_runs <<<"$expected")" ]] ||
    { printf "  heard '%s'\n  expected '%s'\n" "$answers" "$expected" >&2; return 1; }
}

# Whether Orca knows that the focus is on a control, after a window or box over it closed: it says so by
# itself, or says so when the user asks where the focus is (Where Am I, KP_Enter). When Orca handles the
# closing key only after the window is gone, it moves to the window below and to its focused control
# without a word on the control, and says nothing more when the control's focus event follows.
focus_known_on() {
  wait_until_said "$1" 5 "$2" && return 0
  local asked
  asked=$(speech_mark)
  xdotool key KP_Enter
  wait_until_said "$1" 5 "$asked"
}

# Whether what Orca has said since a mark holds the texts given in that order, runs of punctuation aside.
said_in_order() {
  local heard text
  heard=$(spoken_since "$1" | without_punctuation_runs | tr '\n' ' ')
  shift
  for text in "$@"; do
    text=$(without_punctuation_runs <<<"$text")
    [[ $heard == *"$text"* ]] || { printf "  '%s' not heard, or not in its turn\n" "$text" >&2; return 1; }
    heard=${heard#*"$text"}
  done
}

# Whether the program's standard error holds nothing but its own notices and what comes of the reader
# itself, printing any other line. A reader may ask for an object of a window or box that was closed and
# destroyed (Orca 51 does, for Qt never tells it that a window is gone: it has no "window:destroy"), and
# Qt answers that it has no such object; for an object whose interface Qt dropped while the object lived
# that answer is the program's fault. Qt's bridge also lacks calls that newer readers make. And Qt hands
# every key to the reader first and waits 100 ms for its answer; when none has come by then, Qt says
# so and delivers the key itself, and says so again when the late answer finds no key waiting: that is
# between Qt and the reader.
# shellcheck disable=SC2094 # the file is only read, by the loop and by grep
only_reader_noise() {
  local file=$1 line id others=()
  while IFS= read -r line; do
    bridge_lacks_call "$line" && continue
    case $line in
      '' | 'oraculon: '* | 'qt.accessibility.cache: '*) ;;
      'QSpiApplication::keyEventError  "org.freedesktop.DBus.Error.NoReply"'*) ;;
      'QSpiApplication::notifyKeyboardListenerCallback with no queued key called') ;;
      'qt.accessibility.atspi: Could not find accessible on path: '*)
        id=${line##*/}
        id=${id%\"}
        grep -qE "^qt\.accessibility\.cache: delete - id: $id .*invalid\)$" "$file" || others+=("$line") ;;
      *) others+=("$line") ;;
    esac
  done <"$file"
  ((${#others[@]} == 0)) || { printf '  wrote: %s\n' "${others[@]}" | sort | uniq -c >&2; return 1; }
}

# Typed from Start: Tab to the question, Tab to the age, and back to Start.
for press in 1 2 3; do
  mark=$(speech_mark)
  xdotool key Tab && xdotool type --delay 30 "Will it rain $press" && xdotool key Tab ctrl+a
  xdotool type --delay 30 110
  xdotool key shift+Tab shift+Tab
  wait_until_said "$start_button" 5 "$mark"
  mark=$(speech_mark)
  xdotool key space
  check "press $press: Orca speaks the answer by itself" wait_until_spoken "$caption" 10 "$mark"
  sleep 0.5
  check "press $press: the caption, the probability, the verdict and any remark, once" heard_the_answer "$mark"
done

mark=$(speech_mark)
xdotool key space
check "a box: Orca says its title" wait_until_spoken "Ошибка!!" 10 "$mark"
check "a box: and its message" wait_until_spoken "Вы уже задавали этот вопрос больше 1 раза" 5 "$mark"
check "a box: the answer is not spoken again" bash -c "! grep -qF -- \"\$2\" <<<\"\$1\"" _ "$(spoken_since "$mark")" "$caption"
mark=$(speech_mark)
xdotool key Return
check "the box closed: Orca is back in the main window" wait_until_spoken "$main_title" 10 "$mark"
check "the box closed: on Start" focus_known_on "$start_button" "$mark"

mark=$(speech_mark)
xdotool key Tab Tab Tab
wait_until_said "$(button "О программе")" 5 "$mark"
mark=$(speech_mark)
xdotool key Return
check "About: Orca says its title" wait_until_spoken "Фурбаник Продакшионс" 10 "$mark"
# The advice ends in eleven exclamation marks, which newer Orca counts aloud instead of reading them.
check "About: with its version and its advice" \
  wait_until_spoken "Версия 3.3. Чем меньше слов ввести, тем точнее угадает" 5 "$mark"
mark=$(speech_mark)
xdotool key Tab
wait_until_said "$(button "Хорошо")" 5 "$mark"
mark=$(speech_mark)
xdotool key Return
check "About closed: Orca is back in the main window" wait_until_spoken "$main_title" 10 "$mark"
wait_until_said "$(button "О программе")" 5 "$mark"

# Escape closes About from its picture, where the focus is when it opens.
mark=$(speech_mark)
xdotool key Return
wait_until_spoken "Фурбаник Продакшионс" 10 "$mark"
mark=$(speech_mark)
xdotool key Escape
check "About closed by Escape: Orca is back in the main window" wait_until_spoken "$main_title" 10 "$mark"
check "About closed by Escape: on the button that opened it" focus_known_on "$(button "О программе")" "$mark"

# F1 gives the hint that the instruction lines give to a click, and the focus stays where it was.
mark=$(speech_mark)
xdotool key F1
check "F1: Orca says the hint's title" wait_until_spoken "Фурбаники рулят" 10 "$mark"
check "F1: and the hint" wait_until_spoken "Введите ''Фурбаник'' в желании" 5 "$mark"
mark=$(speech_mark)
xdotool key Return
check "the hint closed: Orca is back in the main window" wait_until_spoken "$main_title" 10 "$mark"
check "the hint closed: on the button it was on" focus_known_on "$(button "О программе")" "$mark"

# The keyword, typed into the question, opens the secret window, which Orca reads; Escape closes it and
# Orca is back on Start.
xdotool key shift+Tab shift+Tab ctrl+a
xdotool type --delay 30 "Фурбаник"
mark=$(speech_mark)
xdotool key shift+Tab
wait_until_said "$start_button" 5 "$mark"
mark=$(speech_mark)
xdotool key space
check "the keyword: Orca says the secret window's title" wait_until_spoken "Прога - НЕ фигня!!" 10 "$mark"
secret_text="В первых версиях этой программы не подразумевалось, что она может выдавать правду"
wait_until_spoken "$secret_text" 5 "$mark"
mapfile -t answer_lines < <(answer_shown)
check "the keyword: the title, the answer and the window's text, in that order" \
  said_in_order "$mark" "Прога - НЕ фигня!!" "${answer_lines[@]}" "$secret_text"
check "the keyword: the answer once" equals "$(spoken_since "$mark" | grep -cF -- "$caption")" 1
mark=$(speech_mark)
xdotool key Escape
check "the secret window closed by Escape: Orca is back in the main window" wait_until_spoken "$main_title" 10 "$mark"
check "the secret window closed by Escape: on Start" focus_known_on "$start_button" "$mark"

check "the program wrote nothing on standard error but its own notices and the reader's" only_reader_noise "$program_stderr"
check "the screen reader left the settings of the home the test was started with as they were" \
  equals "$(settings_state "$callers_settings")" "$callers_settings_before"

report
finish_checks

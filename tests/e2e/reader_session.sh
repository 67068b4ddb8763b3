# shellcheck shell=bash
# Helpers for listening to the real program through the Orca screen reader (sourced, not run). Orca runs
# in the D-Bus session of the caller (start it under dbus-run-session), with its own accessibility bus,
# speech-dispatcher and espeak-ng speaking to ALSA's null device; what Orca says is read from its debug
# log. Needs x_session.sh and a running X session.

reader_scripts=$(dirname "${BASH_SOURCE[0]}")

# Starts the accessibility bus and Orca with a private home; waits until Orca has said it is on.
start_reader_session() {
  reader_home=$(mktemp -d) || return 1
  export HOME="$reader_home/home" XDG_CONFIG_HOME="$reader_home/config" XDG_DATA_HOME="$reader_home/data"
  export XDG_RUNTIME_DIR="$reader_home/run" XDG_CACHE_HOME="$reader_home/cache"
  mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_CONFIG_HOME/speech-dispatcher/modules"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  # Orca turns accessibility on through the launcher, which keeps that in GSettings, and dconf's service,
  # started through the session bus, writes it in the home that the bus knows. Told of none, the bus
  # let it write into the caller's home: toolkit-accessibility stayed on in the account that ran the
  # tests, every launcher there said accessibility was on, and Qt 6.8 turned its bridge on in every
  # program started after, in sessions that had no screen reader at all.
  tell_own_session_bus HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR
  # Without a sound server, speech-dispatcher's default output stalls Orca after a few utterances.
  cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'CONF'
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "ru"
CONF
  cp /etc/speech-dispatcher/modules/espeak-ng.conf "$XDG_CONFIG_HOME/speech-dispatcher/modules/"

  setsid /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  bus_launcher_pid=$!
  # Orca writes its debug log through Python's buffered files, which flush each line only on a terminal:
  # script gives it one and copies every line to the log at once. Orca is not asked to replace another:
  # --replace leaves a two-second alarm behind it, whose handler writes to the debug log, and when
  # Orca's start took longer on a busy machine the alarm came in the middle of another write to the log
  # and Orca ended on the error. Without it, Orca does not start while it finds another Orca of this user
# among the processes; the test runs in a process namespace of its own (tests/apart.sh), where it finds
# none, so it starts beside the user's own reader and never replaces it.
  orca_log="$reader_home/orca.log"
  : >"$orca_log"
  setsid script -qfec "orca --debug-file /dev/tty" "$orca_log" >/dev/null 2>&1 &
  orca_pid=$!
  # Orca is up once it says anything: its greeting, in the desktop's language.
  wait_until_said '[[:alnum:]]' 30
}

stop_reader_session() {
  local speechd_pid
  speechd_pid=$(cat "${XDG_RUNTIME_DIR:-/nonexistent}/speech-dispatcher/pid/speech-dispatcher.pid" 2>/dev/null)
  # Each was started in a session of its own, so its whole group goes; a group that was never started
  # must not be named, since "-0" would be this script's own group.
  for group in ${orca_pid:-} ${bus_launcher_pid:-}; do
    kill -- "-$group" 2>/dev/null
    wait "$group" 2>/dev/null
    # The rest of the group (Orca itself, under script) can outlive its leader by a moment. An Orca
    # started meanwhile finds it, and Orca 43 fails to start when the one it is replacing ends first.
    for _ in $(seq 100); do kill -0 -- "-$group" 2>/dev/null || break; sleep 0.05; done
    kill -KILL -- "-$group" 2>/dev/null
  done
  if [[ -n "$speechd_pid" ]]; then kill "$speechd_pid" 2>/dev/null; fi
  if [[ -n "${reader_home:-}" ]]; then rm -rf "$reader_home"; fi
}

# Everything Orca has said so far, one utterance a line (the lines of one utterance joined by " | ").
spoken() {
  /usr/bin/python3 "$reader_scripts/speech_log.py" "$orca_log"
}

# How many utterances there are so far: a mark for spoken_since.
speech_mark() {
  spoken | wc -l
}

# What Orca has said since a mark.
spoken_since() {
  spoken | tail -n "+$(($1 + 1))"
}

# Waits until an utterance since a mark (0 for all) holds a pattern, up to the seconds given; HOW is
# grep's -F for plain text or -E for an extended regular expression.
wait_for_speech() {
  local how=$1 pattern=$2 seconds=${3:-10} since=${4:-0}
  for _ in $(seq $((seconds * 10))); do
    spoken_since "$since" | grep -q "$how" -- "$pattern" && return 0
    sleep 0.1
  done
  return 1
}

# wait_until_spoken TEXT [SECONDS] [MARK]; wait_until_said REGEX [SECONDS] [MARK].
wait_until_spoken() { wait_for_speech -F "$@"; }
wait_until_said() { wait_for_speech -E "$@"; }

# Prints the labels of a window as the screen reader finds them: left, top and text, one a line.
window_labels() {
  /usr/bin/python3 "$reader_scripts/window_labels.py" "$1"
}

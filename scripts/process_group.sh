# shellcheck shell=bash
# Steps that end with the script that runs them (sourced, not run): each step runs in a session of its
# own, with no terminal, and a signal to the script alone (a runner that stops the command and not its
# group, as kill PID does) or to its group (Ctrl+C) ends the step's whole group, waits until it has gone,
# and ends the script with the signal's status. Without it, ctest went on starting tests after the test
# command had ended.

step_group=
# shellcheck disable=SC2317,SC2329 # run by the traps below
stop_step_group() {
  trap '' INT TERM HUP
  if [[ -n "$step_group" ]]; then
    kill -TERM -- "-$step_group" 2>/dev/null
    # What the step started gets twenty seconds to end (a test apart stops its namespace in ten).
    local waited=0
    while kill -0 -- "-$step_group" 2>/dev/null && ((waited < 200)); do
      sleep 0.1
      waited=$((waited + 1))
    done
    kill -KILL -- "-$step_group" 2>/dev/null
  fi
  exit "$1"
}
trap 'stop_step_group 130' INT
trap 'stop_step_group 143' TERM
trap 'stop_step_group 129' HUP

# teed LOG COMMAND...: runs the command in this shell, not in a pipeline's subshell, so that a signal
# finds the step it starts; its output is shown and kept in LOG. Returns its status.
teed() {
  local log=$1 out tee_pid status=0
  shift
  exec {out}> >(tee "$log")
  tee_pid=$!
  "$@" >&"$out" 2>&1 || status=$?
  exec {out}>&-
  wait "$tee_pid" || true
  return "$status"
}

# in_step_group COMMAND...: runs the command as a step; returns its status.
in_step_group() {
  local status=0
  # A background job of a script is no group leader, so setsid makes it one without forking: its
  # process is the group.
  setsid "$@" &
  step_group=$!
  wait "$step_group" || status=$?
  step_group=
  return "$status"
}

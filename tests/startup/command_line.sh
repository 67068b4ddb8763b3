#!/usr/bin/env bash
# Runs the real program with the command lines a user may type, with no display at all, and checks what
# it prints and how it ends. None of them may open a window or need one.
# Usage: command_line.sh PATH_TO_PROGRAM VERSION
set -uo pipefail
program=$1
version=$2

# shellcheck source=../e2e/checks.sh
source "$(dirname "$0")/../e2e/checks.sh"
out=$(mktemp) || exit 1
err=$(mktemp) || exit 1
trap 'rm -f "$out" "$err"' EXIT

# check_stream FILE PATTERN NAME: adds to the caller's problems when FILE does not match PATTERN, or is not
# empty where PATTERN is ''.
check_stream() {
  local file=$1 pattern=$2 name=$3 text
  text=$(cat "$file"; echo .)
  text=${text%.}
  if [[ -z "$pattern" ]]; then
    [[ -z "$text" ]] || problems+=("unexpected $name")
  elif ! [[ "$text" =~ $pattern ]]; then
    problems+=("$name does not match /$pattern/")
  fi
}

# expect DESCRIPTION STATUS STDOUT_PATTERN STDERR_PATTERN -- ARGUMENTS...: runs without DISPLAY or
# WAYLAND_DISPLAY; the patterns are extended regular expressions over the whole output ('' for none),
# with real line breaks in them.
expect() {
  local what=$1 status=$2 stdout_pattern=$3 stderr_pattern=$4
  shift 5
  timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" >"$out" 2>"$err"
  local got=$? problems=()
  ((got == status)) || problems+=("exit status $got, expected $status")
  check_stream "$out" "$stdout_pattern" "standard output"
  check_stream "$err" "$stderr_pattern" "standard error"
  if ((${#problems[@]})); then
    failed=$((failed + 1))
    echo "FAILED: $what: ${problems[*]}" >&2
    sed 's/^/  out: /' "$out" >&2
    sed 's/^/  err: /' "$err" >&2
  else
    passed=$((passed + 1))
  fi
}

one_line=$'^[^\n]+\n$'
usage=$'^oraculon: [^\n]+\nUsage: oraculon \\[options\\]\n[^\n]+\n$'
version_line=$'^oraculon '"${version//./\\.}"$'\n$'

expect "--version" 0 "$version_line" '' -- "$program" --version
expect "-v" 0 "$version_line" '' -- "$program" -v
expect "--help" 0 $'^Usage: oraculon \\[options\\]\n.*F1.*Escape.*Ctrl\\+W.*Ctrl\\+Q.*--version.*--platform' '' -- "$program" --help
expect "-h" 0 $'^Usage: oraculon \\[options\\]\n' '' -- "$program" -h
expect "an unknown option" 2 '' "$usage" -- "$program" --bogus
expect "an unknown option before --help" 2 '' "$usage" -- "$program" --bogus --help
expect "a stray argument" 2 '' "$usage" -- "$program" wish
expect "-platform without its name" 2 '' "$usage" -- "$program" -platform
expect "no display at all" 1 '' "$one_line" -- "$program"
expect "no display at all: the message says what to do" 1 '' 'graphical desktop.*DISPLAY' -- "$program"
expect "a display where no X server answers" 1 '' "$one_line" -- env DISPLAY=:98 "$program"

finish_checks

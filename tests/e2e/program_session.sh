# shellcheck shell=bash
# What every test of the real program on a private X display starts with (sourced once `program` is
# set, not run): the checks, the X session with openbox, the keyword's letters on the keyboard, a work
# folder, and at exit a cleanup that ends the program, the session and the folder. A test with more to
# undo defines cleanup_more, which runs before the session and the folder go.
e2e_scripts=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=x_session.sh
source "$e2e_scripts/x_session.sh"
# shellcheck source=checks.sh
source "$e2e_scripts/checks.sh"

# shellcheck disable=SC2034,SC2154 # the test that sources this sets program and uses main_title
main_title=$(main_window_title "$program") || exit 1
workdir=$(mktemp -d) || exit 1
cleanup() {
  kill "${program_pid:-}" 2>/dev/null
  if declare -F cleanup_more >/dev/null; then cleanup_more; fi
  stop_x_session
  rm -rf "$workdir"
}
trap cleanup EXIT
start_x_session "${keyword_keysyms[@]}" || exit 1

#!/usr/bin/env bash
# Runs the widget tests that judge whether every text is shown whole, and where each control is, on
# Qt's Windows platform under Wine, on a private X display with openbox. Windows draws text with an
# engine of its own, wider than FreeType for the same face; the other widget tests run on Qt's
# offscreen platform, which draws with FreeType on Windows too.
# Usage: texts_fit.sh PATH_TO_WINDOWS_TESTS_EXE
set -uo pipefail
here=$(dirname "$0")
source "$here/../e2e/x_session.sh"
source "$here/windows_session.sh"

start_windows_session || exit 1
run_on_windows "$(winepath_of "$1")" -platform windows \
  '--gtest_filter=TextsFit.*:TextRoom.*:MainWindow.IsLaidOutAsDesigned:AboutWindow.OpensOnceAndOkCloses' 2>&1 |
  tr -d '\r' | grep -v '^This plugin does not support'

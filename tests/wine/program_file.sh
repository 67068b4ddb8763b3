#!/usr/bin/env bash
# Checks the Windows program file itself: it needs no DLL beside it (only Windows' own), and Windows
# gives it address space randomisation and non-executable data.
# Usage: program_file.sh PATH_TO_ORACULON_EXE
set -uo pipefail
source "$(dirname "$0")/../e2e/checks.sh"
headers=$(x86_64-w64-mingw32-objdump -p "$1")

mapfile -t dlls < <(sed -n 's/^\s*DLL Name: //p' <<<"$headers")
not_windows_own() { grep -viE '^(api-ms-win-.*|advapi32|authz|comdlg32|d3d11|d3d9|dwmapi|dwrite|dxgi|gdi32|imm32|kernel32|msvcrt|netapi32|ole32|oleaut32|shcore|shell32|shlwapi|user32|userenv|uxtheme|version|winmm|ws2_32|wtsapi32)\.dll$' || true; }
check "the program imports DLLs" test "${#dlls[@]}" -gt 0
check "only Windows' own DLLs, none of the compiler's or Qt's" equals "$(printf '%s\n' "${dlls[@]}" | not_windows_own)" ""
for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
  check "$flag is set" grep -q "^\s*$flag$" <<<"$headers"
done

finish_checks

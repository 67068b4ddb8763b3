#!/usr/bin/env bash
# Checks the Windows program file itself: it needs no DLL beside it (only Windows' own), Windows gives
# it address space randomisation and non-executable data, its own code has the stack protector and the
# fortified functions, and its header carries no link time. (Debian 12's MinGW-w64 has no control flow
# guard or CET compatibility mark to check.) The program's own code calls no C function with a buffer
# of a size known when it is built, so the fortified functions are checked on a probe built with the
# same flags, which copies too much into a small buffer.
# Usage: program_file.sh PATH_TO_ORACULON_EXE PATH_TO_FORTIFY_PROBE_EXE
set -uo pipefail
# shellcheck source=../e2e/checks.sh
source "$(dirname "$0")/../e2e/checks.sh"
headers=$(TZ=UTC x86_64-w64-mingw32-objdump -p "$1")

mapfile -t dlls < <(sed -n 's/^\s*DLL Name: //p' <<<"$headers")
not_windows_own() { grep -viE '^(api-ms-win-.*|advapi32|authz|comdlg32|d3d11|d3d9|dwmapi|dwrite|dxgi|gdi32|imm32|kernel32|msvcrt|netapi32|ole32|oleaut32|shcore|shell32|shlwapi|user32|userenv|uxtheme|version|winmm|ws2_32|wtsapi32)\.dll$' || true; }
check "the program imports DLLs" test "${#dlls[@]}" -gt 0
check "only Windows' own DLLs, none of the compiler's or Qt's" equals "$(printf '%s\n' "${dlls[@]}" | not_windows_own)" ""
for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
  check "$flag is set" grep -q "^\s*$flag$" <<<"$headers"
done
check "the stack protector guards the program's functions" grep -q '__stack_chk_fail' < <(x86_64-w64-mingw32-objdump -t "$1")
probe() { bash "$(dirname "$0")/wine.sh" "$2" "$1" 2>/dev/null | tr -d '\r'; }
check "a copy that fits its buffer goes through" equals "$(probe short "$2")" "short"
# The fortified copy stops the probe before it writes a byte, so it never prints what it copied (Wine's
# debugger may print its report); the stack protector alone would stop it only on its way out, after
# the copy and the print.
stopped_before_the_copy() {
  local printed
  printed=$(probe "far too long for eight bytes" "$1")
  ! grep -q '^far too' <<<"$printed" || { echo "  the probe copied and printed '$printed'" >&2; return 1; }
}
check "the fortified memcpy stops a copy that overflows its buffer" stopped_before_the_copy "$2"
check "no link time in the header" grep -qE '^Time/Date\s+(00000000|Thu Jan  1 00:00:00 1970)$' <<<"$headers"

finish_checks

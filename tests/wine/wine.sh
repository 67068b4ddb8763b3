#!/usr/bin/env bash
# Runs a Windows program under Wine, as the tests' emulator: in a Wine prefix of the tests' own (made on
# first use, one maker at a time), with Wine's own messages off and no offer to install Mono or Gecko.
# Usage: wine.sh PROGRAM [ARGUMENT...]   ORACULON_WINEPREFIX chooses the prefix.
set -euo pipefail
export WINEPREFIX=${ORACULON_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/oraculon/wine-prefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Debian's wine64 package keeps its loader and server in Wine's own folder.
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
      DISPLAY= "$wine" wineboot --init >/dev/null 2>&1
      "$wineserver" -w
    fi
  ) 9>"$WINEPREFIX.lock"
fi
exec "$wine" "$@"

#!/usr/bin/env bash
# Runs a Windows program under Wine, as the tests' emulator: in a Wine prefix of the tests' own (made on
# first use, one maker at a time), with Wine's own messages off and no offer to install Mono or Gecko.
# The prefix's server stays for ORACULON_WINESERVER_STAYS seconds (30 unless told) after its last
# program has ended. A server that ends writes the registry out before it lets go of the prefix, and a
# program started meanwhile can neither reach it nor start another: on a machine whose disk was busy
# with other builds, that took Wine's 5.5 s of retries and failed a test. Held for the gaps between the
# tests, the server does not end while they run. With no stay (ORACULON_WINESERVER_STAYS=0), a program
# starts only after the server before it has ended, so none starts while a server writes out the registry;
# programs are then run one at a time.
# Usage: wine.sh PROGRAM [ARGUMENT...]   ORACULON_WINEPREFIX chooses the prefix.
set -euo pipefail
export WINEPREFIX=${ORACULON_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/oraculon/wine-prefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Debian's wine64 package keeps its loader and server in Wine's own folder.
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

# The prefix is whole only once its maker has ended: before that, a program in it would meet the server
# that the maker's end takes down.
if [[ ! -f "$WINEPREFIX/.made" ]]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [[ ! -f "$WINEPREFIX/.made" ]]; then
      DISPLAY="" "$wine" wineboot --init >/dev/null 2>&1
      "$wineserver" -w
      touch "$WINEPREFIX/.made"
    fi
  ) 9>"$WINEPREFIX.lock"
fi
stays=${ORACULON_WINESERVER_STAYS:-30}
# With no stay, each program has a server of its own that ends as soon as the program has: the next
# program starts once that one has ended.
((stays != 0)) || "$wineserver" -w
# Starts the server unless one runs already.
"$wineserver" -p"$stays" 2>/dev/null || true
exec "$wine" "$@"

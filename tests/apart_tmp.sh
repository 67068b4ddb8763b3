#!/usr/bin/env bash
# Gives a test apart its own /tmp (run by apart_init.sh in the test's mount namespace, as its root): the
# folder OWN is mounted on /tmp, with what the caller's /tmp held mounted in it again, so that a clone or a
# build there stays where it was; left out are the X servers' lock files and socket folders, which are the
# test's own, the other tests' folders, and whatever has the name of one of the test's own (its home and
# runtime folder). Usage: apart_tmp.sh OWN
set -euo pipefail
own=${1:?usage: apart_tmp.sh OWN}
[[ -d "$own" && "$own" != / ]] || { echo "apart_tmp: $own is no folder of the test's own" >&2; exit 1; }
shopt -s nullglob dotglob
for entry in /tmp/*; do
  name=${entry#/tmp/}
  case $name in
    .X*-lock | .*-unix | oraculon-test.*) continue ;;
  esac
  [[ ! -e "$own/$name" && ! -L "$own/$name" ]] || continue
  if [[ -L "$entry" ]]; then
    cp -P "$entry" "$own/$name"
    continue
  elif [[ -d "$entry" ]]; then
    mkdir "$own/$name"
  elif [[ -f "$entry" ]]; then
    : >"$own/$name"
  else
    continue
  fi
  # What the test may not reach (another account's private folder, say) it does without.
  mount --bind "$entry" "$own/$name" 2>/dev/null || rm -rf "${own:?}/${name:?}"
done
mount --rbind "$own" /tmp

#!/usr/bin/env bash
# Every shell script of the project passes shellcheck with nothing to say: the scripts that install,
# build and test the program are code too. A check is turned off only where it stands, with its reason;
# .shellcheckrc lets shellcheck follow the files that the scripts source.
# Usage: shellcheck.sh SOURCE_DIR
set -euo pipefail
cd "$1"
# The project's files from git where the source is a clone, else every file but the builds'.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard)
else
  mapfile -t files < <(find . \( -path ./build -o -path ./.git \) -prune -o -type f -print)
fi
scripts=()
for file in "${files[@]}"; do
  [[ -f "$file" ]] || continue
  if [[ "$file" == *.sh ]] || head -n 1 "$file" | grep -qE '^#!.*[/ ](ba)?sh$'; then
    scripts+=("$file")
  fi
done
((${#scripts[@]})) || { echo "no shell scripts found in $1" >&2; exit 1; }
echo "shellcheck $(shellcheck --version | sed -n 's/^version: //p') over ${#scripts[@]} scripts"
shellcheck "${scripts[@]}"

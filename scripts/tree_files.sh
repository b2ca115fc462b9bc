#!/usr/bin/env bash
# Lists the tree's files whose names match the patterns given (for example '*.cpp' '*.h'), one a
# line, relative to the tree's root: in a git work tree the files git knows (tracked, and new ones
# it does not ignore); without git, or in a tree unpacked from an archive, every such file below
# the root but those in hidden folders and in build folders (a folder holding CMakeCache.txt).
# Fails, and says so, when it finds none: a check with nothing to check has not run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
[ "$#" -gt 0 ] || { echo "usage: $0 PATTERN..." >&2; exit 2; }
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  list="$(git ls-files --cached --others --exclude-standard -- "$@")"
else
  names=()
  for pattern in "$@"; do names+=(-o -name "$pattern"); done
  list="$(find . \( -path './.*' -o -type d -exec test -e '{}/CMakeCache.txt' \; \) -prune \
    -o -type f \( "${names[@]:1}" \) -print | sed 's|^\./||' | sort)"
fi
if [ -z "$list" ]; then
  echo "$(basename "$0"): no file named $* was found in $root" >&2
  exit 1
fi
printf '%s\n' "$list"

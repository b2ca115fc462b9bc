#!/usr/bin/env bash
# Checks files against the project's .clang-format without changing them; exits 1 when any would
# change. With no arguments it checks the files listed in scripts/formatted-files.txt (one path a
# line, from the source root): the files already formatted. Once the whole tree has been formatted
# in one commit of its own, that list gives way to every tracked .cpp and .h file.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
if [ "$#" -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(grep -v '^[[:space:]]*\(#\|$\)' scripts/formatted-files.txt || true)
fi
[ "${#files[@]}" -gt 0 ] || exit 0
clang-format --dry-run --Werror "${files[@]}"

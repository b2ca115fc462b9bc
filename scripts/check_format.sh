#!/usr/bin/env bash
# Checks the tree's .cpp and .h files (or the files named) against the project's .clang-format
# without changing them; exits 1 when any would change, or when there is nothing to check.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
if [ "$#" -gt 0 ]; then
  files=("$@")
else
  list="$("$root/scripts/tree_files.sh" '*.cpp' '*.h')"
  mapfile -t files <<<"$list"
fi
clang-format --dry-run --Werror "${files[@]}"

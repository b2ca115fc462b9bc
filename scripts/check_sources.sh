#!/usr/bin/env bash
# Every .cpp file of the tree is compiled: the CMake files list their sources by name (no globbing),
# so a new file that is not listed would otherwise be left out without a word. Reads the build's
# compile_commands.json; run after a configure (scripts/test.sh does).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-${ORV_BUILD_DIR:-$root/build}}"
commands="$build/compile_commands.json"
[ -f "$commands" ] || { echo "check_sources: $commands not found (configure first)" >&2; exit 2; }
list="$("$root/scripts/tree_files.sh" '*.cpp')"
missing=0
while IFS= read -r file; do
  if ! grep -qF "\"$root/$file\"" "$commands"; then
    echo "check_sources: $file is not listed in any CMakeLists.txt" >&2
    missing=1
  fi
done <<<"$list"
exit "$missing"

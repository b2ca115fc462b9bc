#!/usr/bin/env bash
# The format and source-list checks in a tree as a newcomer may have it: unpacked from an archive
# (no .git), or a clone on a machine without git. A check that finds a fault there must fail and
# name the file; a clean tree passes; a build folder inside the tree is not the tree's source.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# A tree holding the two checks, the format rules, one formatted source and, in `bad`, one that is
# not; a configured build folder inside it holds a generated, unformatted file of its own.
make_tree() {
  local tree="$1" bad="$2"
  mkdir -p "$tree/scripts" "$tree/engine" "$tree/build/gen"
  cp "$root"/scripts/{check_format,check_sources,tree_files}.sh "$tree/scripts/"
  cp "$root/.clang-format" "$tree/"
  printf 'int One() {\n    return 1;\n}\n' >"$tree/engine/one.cpp"
  printf 'int One();\n' >"$tree/engine/one.h"
  [ "$bad" = clean ] || printf 'int   Two( ){return 2;}\n' >"$tree/engine/$bad"
  touch "$tree/build/CMakeCache.txt"
  printf 'int   Made( ){return 3;}\n' >"$tree/build/gen/made.cpp"
  local listed="" f
  for f in "$tree"/engine/*.cpp; do
    [ "$(basename "$f")" = unlisted.cpp ] || listed+="{\"file\": \"$f\"},"
  done
  printf '[%s{}]\n' "$listed" >"$tree/build/compile_commands.json"
}

# A git that is not there: every call fails as a missing command does.
mkdir -p "$work/nogit"
printf '#!/bin/sh\necho "git: command not found" >&2\nexit 127\n' >"$work/nogit/git"
chmod +x "$work/nogit/git"

# tree kind | git on PATH | the file made faulty | check | exit code wanted | text wanted on stderr
cases=(
  "archive|git|two.cpp|format|1|two.cpp"
  "archive|nogit|two.h|format|1|two.h"
  "clone|nogit|two.cpp|format|1|two.cpp"
  "archive|nogit|clean|format|0|"
  "archive|nogit|unlisted.cpp|sources|1|engine/unlisted.cpp is not listed"
  "clone|nogit|unlisted.cpp|sources|1|engine/unlisted.cpp is not listed"
  "archive|nogit|clean|sources|0|"
)
n=0
for c in "${cases[@]}"; do
  IFS='|' read -r kind gitpath bad check want text <<<"$c"
  n=$((n + 1))
  tree="$work/tree$n"
  make_tree "$tree" "$bad"
  if [ "$kind" = clone ]; then
    (cd "$tree" && git init -q . && git add engine scripts .clang-format)
  fi
  path="$PATH"
  [ "$gitpath" = nogit ] && path="$work/nogit:$PATH"
  if [ "$check" = format ]; then
    PATH="$path" "$tree/scripts/check_format.sh" >"$work/out" 2>"$work/err"
  else
    PATH="$path" "$tree/scripts/check_sources.sh" "$tree/build" >"$work/out" 2>"$work/err"
  fi
  got=$?
  if [ "$got" != "$want" ] || { [ -n "$text" ] && ! grep -qF -- "$text" "$work/err"; }; then
    echo "FAIL: $c: exit $got, stderr:" >&2
    cat "$work/err" >&2
    failures=$((failures + 1))
  fi
done

# A tree without any source to check (the listing found nothing) fails and says so.
tree="$work/empty"
mkdir -p "$tree/scripts"
cp "$root"/scripts/{check_format,check_sources,tree_files}.sh "$tree/scripts/"
echo '[]' >"$tree/compile_commands.json"
for check in "check_format.sh" "check_sources.sh $tree"; do
  if PATH="$work/nogit:$PATH" $tree/scripts/$check >/dev/null 2>"$work/err" || ! [ -s "$work/err" ]; then
    echo "FAIL: $check passed in a tree without sources, or said nothing" >&2
    failures=$((failures + 1))
  fi
done

[ "$failures" -eq 0 ] && echo "all cases pass"
exit $((failures > 0))

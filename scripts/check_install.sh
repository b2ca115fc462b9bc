#!/usr/bin/env bash
# Checks an installation: every path an installed file names, that is one of the installation's
# own files, names it where it is installed. The files lie below DESTDIR/PREFIX (DESTDIR empty for
# an installation in place; a package's files unpacked into DESTDIR). Links must lead to a file of
# the installation; compressed files are read uncompressed, programs are skipped.
# Usage: check_install.sh PREFIX [DESTDIR]
set -euo pipefail
[ "$#" -ge 1 ] && [ "$#" -le 2 ] || { echo "usage: $0 PREFIX [DESTDIR]" >&2; exit 2; }
prefix="${1%/}"
destdir="${2:-}"
destdir="${destdir%/}"
top="$destdir$prefix"
[ -d "$top" ] || { echo "check_install: $top is not a folder" >&2; exit 2; }

mapfile -t installed < <(cd "$top" && find . \( -type f -o -type l \) | sed 's|^\./||' | sort)
[ "${#installed[@]}" -gt 0 ] || { echo "check_install: nothing is installed below $top" >&2; exit 1; }

faults=0
fault() {
  echo "check_install: $1" >&2
  faults=$((faults + 1))
}

for file in "${installed[@]}"; do
  if [ -L "$top/$file" ]; then
    target="$(readlink "$top/$file")"
    case "$target" in
      /*) resolved="$destdir$target" ;;
      *) resolved="$(dirname "$top/$file")/$target" ;;
    esac
    [ -f "$resolved" ] || fault "$prefix/$file links to $target, which is not installed"
    continue
  fi
  case "$file" in
    *.gz) text="$(gzip -dc "$top/$file")" ;;
    *) grep -qI . "$top/$file" || continue
       text="$(cat "$top/$file")" ;;
  esac
  # The absolute paths in the text: a slash at the start of a word, after "=" or an opening mark.
  while IFS= read -r named; do
    [[ "$named" == /* ]] || named="${named#?}"
    named="${named%%[.,;:]}"
    [ -n "$named" ] || continue
    if [[ "$named" == "$prefix"/* ]]; then
      [ -e "$destdir$named" ] || fault "$prefix/$file names $named, which is not installed"
      continue
    fi
    for own in "${installed[@]}"; do
      if [[ "$own" == */* && "$named" == */"$own" ]]; then
        fault "$prefix/$file names $named, but that file is installed as $prefix/$own"
      fi
    done
  done < <(printf '%s\n' "$text" | grep -oE "(^|[[:space:]=\"'(])/[^[:space:]\"'<>()]+" || true)
done
exit $((faults > 0))

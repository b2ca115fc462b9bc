#!/usr/bin/env bash
# Installs the build (argument 1) as a user would: below a home folder's ~/.local, and below /usr
# as the package lays it out. Every installed file that names another one names it where it lies
# (scripts/check_install.sh), and the list CMake keeps of what it installed removes it all again.
# The list goes to install_manifest_Unspecified.txt, so that the build's own install_manifest.txt
# (a user's installation) stays as it was.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(realpath "$1")"
# The folder the other tests write their cache into (argument 2), which they may write while this
# one runs beside them.
test_cache="$(realpath -m "${2:-$build/test-cache}")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
manifest="$build/install_manifest_Unspecified.txt"

install_to() {  # PREFIX [DESTDIR]
  DESTDIR="${2:-}" cmake --install "$build" --prefix "$1" --component Unspecified >/dev/null
}

# For oneself: below ~/.local of a home folder. The installation writes nothing in the build folder
# but CMake's list of what it installed: what an installation with sudo wrote there would be root's,
# and the user's next installation, or rm -rf build, could not replace it. What the test runner
# (Testing/) and the other tests (their cache) write meanwhile is theirs, not the installation's.
local_prefix="$work/home/.local"
touch "$work/before"
install_to "$local_prefix"
written="$(find "$build" \( -path "$build/Testing" -o -path "$test_cache" \) -prune -o \( -type f -o -type l \) \
  -newer "$work/before" ! -name 'install_manifest*.txt' -print)"
[ -z "$written" ] || { echo "the installation wrote into the build folder:" >&2; echo "$written" >&2; exit 1; }
"$root/scripts/check_install.sh" "$local_prefix"
theme="$local_prefix/share/applications/screensavers/orrivane.desktop"
for key in Exec TryExec; do
  program="$(sed -n "s/^$key=\([^ ]*\).*/\1/p" "$theme")"
  [[ "$program" == "$local_prefix"/* && -x "$program" ]] ||
    { echo "the theme's $key names $program, no program below $local_prefix" >&2; exit 1; }
done
xargs rm <"$manifest"
left="$(find "$local_prefix" \( -type f -o -type l \))"
[ -z "$left" ] || { echo "left after removing what the list names:" >&2; echo "$left" >&2; exit 1; }

# As the package lays it out: below /usr, staged in a folder of its own.
install_to /usr "$work/root"
"$root/scripts/check_install.sh" /usr "$work/root"
echo "installed, checked and removed"

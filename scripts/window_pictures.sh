#!/usr/bin/env bash
# Writes a picture of every configuration window, offscreen, into a folder (default
# /tmp/orrivane-pictures): the properties window's pages and extras frames, the galaxy page of
# each style, the template file dialog, the advanced settings and the diagnostics. These are the
# test programs' WindowPictures cases, which assert nothing and so are not part of the test suite.
#   scripts/window_pictures.sh [folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ORV_BUILD_DIR:-$root/build}"
folder="$(realpath -m "${1:-/tmp/orrivane-pictures}")"
programs=(ui_properties_tests ui_editors_tests ui_dialogs_tests)
ORV_BUILD_TARGETS="${programs[*]}" "$root/scripts/build.sh"
mkdir -p "$folder"
for program in "${programs[@]}"; do
  path="$(find "$build/tests" -name "$program" -type f -executable | head -n 1)"
  QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 XDG_CACHE_HOME="$build/test-cache" ORV_WRITE_WINDOW_IMAGES="$folder" \
    "$path" --gtest_filter='*.WindowPictures*' --gtest_brief=1
done
echo "Pictures written to $folder"

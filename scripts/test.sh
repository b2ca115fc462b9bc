#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ORV_BUILD_DIR:-$root/build}"
"$root/scripts/deps.sh"
# CI builds with warnings as errors; every .cpp file must be listed in a CMakeLists.txt, and the
# tree must stay formatted as .clang-format sets it.
"$root/scripts/build.sh" -DORV_WERROR=ON
"$root/scripts/check_sources.sh" "$build"
"$root/scripts/check_format.sh"

# The engine's tests once more under AddressSanitizer and UndefinedBehaviorSanitizer, so that every
# array and pixel write of the animation is checked. Only engine_tests, the properties window's
# tests and the table of the animating windows are built in this second tree, which keeps CI short;
# they run first so that CTest's summary below stays the last word.
asan="$build-asan"
cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_SANITIZE=ON -DORV_BUILD_BENCH=OFF >/dev/null
cmake --build "$asan" -j "$(nproc)" --target engine_tests ui_properties_tests ui_window_runs_tests ui_modal_boxes_tests
"$asan/tests/engine/engine_tests" --gtest_brief=1
# The windows run the engine inside a click or their first activation, and open modal boxes inside
# their handlers; these tests close, hide and restart them mid-run, and press them under their
# boxes, where a window freed under the running loop shows only as a use after free.
for suite in ui_properties_tests ui_window_runs_tests ui_modal_boxes_tests; do
  QT_QPA_PLATFORM=offscreen LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp" \
    "$asan/tests/ui/$suite" --gtest_brief=1
done

cd "$build"
ctest --output-on-failure -j "$(nproc)"

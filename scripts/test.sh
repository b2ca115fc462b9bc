#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ORV_BUILD_DIR:-$root/build}"
"$root/scripts/deps.sh"
"$root/scripts/build.sh"

# The engine's tests once more under AddressSanitizer and UndefinedBehaviorSanitizer, so that every
# array and pixel write of the animation is checked. Only engine_tests is built in this second tree,
# which keeps CI short; it runs first so that CTest's summary below stays the last word.
asan="$build-asan"
cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_SANITIZE=ON -DORV_BUILD_BENCH=OFF >/dev/null
cmake --build "$asan" -j "$(nproc)" --target engine_tests
"$asan/tests/engine/engine_tests" --gtest_brief=1

cd "$build"
ctest --output-on-failure -j "$(nproc)"

#!/usr/bin/env bash
# Builds the Debian package dist/orrivane_<version>_<arch>.deb from the install rules, in a build
# folder of its own (build-package/, or $ORV_PACKAGE_BUILD_DIR) without the tests and benchmarks.
# Install it with: sudo apt install ./dist/orrivane_*.deb
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ORV_PACKAGE_BUILD_DIR:-$root/build-package}"
"$root/scripts/deps.sh" package
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_BUILD_TESTS=OFF \
  -DORV_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "${ORV_JOBS:-$(nproc)}"
mkdir -p "$root/dist"
(cd "$build" && cpack -G DEB -B "$root/dist" >/dev/null)
rm -rf "$root/dist/_CPack_Packages"
ls "$root"/dist/orrivane_*.deb

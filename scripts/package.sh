#!/usr/bin/env bash
# Builds the Debian package dist/orrivane_<version>_<arch>.deb from the install rules, in a build
# folder of its own (build-package/, or $ORV_PACKAGE_BUILD_DIR) without the tests and benchmarks.
# Install it with: sudo apt install ./dist/orrivane_*.deb; check it with: lintian dist/orrivane_*.deb
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ORV_PACKAGE_BUILD_DIR:-$root/build-package}"
"$root/scripts/deps.sh" package
# Debian's hardening flags, as its own packages are built: fortified library calls, the stack
# protector, and relocations made read-only with every symbol bound at start ("bind now").
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_BUILD_TESTS=OFF \
  -DORV_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$build" -j "${ORV_JOBS:-$(nproc)}"
mkdir -p "$root/dist"
(cd "$build" && cpack -G DEB -B "$root/dist" >/dev/null)
rm -rf "$root/dist/_CPack_Packages"
# The package's own check: unpacked, every path its files name is a file it holds.
deb="$(ls -t "$root"/dist/orrivane_*.deb | head -n 1)"
unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
"$root/scripts/check_install.sh" /usr "$unpacked"
echo "$deb"

#!/usr/bin/env bash
# Installs what is not there yet (Debian 12) of what the build, the program and the tests need
# (no argument), or of what the build and the Debian package need ("package"). Quiet and quick
# when everything is already installed.
set -euo pipefail

build=(
  g++ cmake ninja-build pkg-config
  libsqlite3-dev qt6-base-dev libgl-dev libxcb1-dev libxcb-shm0-dev libx11-dev libx11-xcb-dev
  qt6-tools-dev qt6-tools-dev-tools libqt6sql6-sqlite
)
case "${1:-all}" in
  all) packages=("${build[@]}" libpng-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth locales clang-format) ;;
  package) packages=("${build[@]}" dpkg-dev file) ;;
  *) echo "usage: $0 [package]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

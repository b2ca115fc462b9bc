#!/usr/bin/env bash
# Start-up to the first drawn frame, with a stored settings file: a private X server, a temporary
# store that one earlier start has filled, then startup_probe over a number of starts.
#
#   bench/startup_time.sh [build folder with ORV_BUILD_BENCH=ON] [runs] [program] [screen size]
#
# The program defaults to the build's own; name another build's to compare two, alternating runs,
# or the build's bench/toolkit_floor for the toolkit's own start-up. The screen is 640x480 unless a
# size such as 1920x1080 is given.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
runs="${2:-20}"
program="${3:-$build/app/orrivane}"
size="${4:-640x480}"
store="$(mktemp -d)"
trap 'kill "$server" 2>/dev/null || true; rm -rf "$store"' EXIT

# -noreset: a desktop's server outlives each start, as Xvfb would not once its last client had gone.
exec 3< <(Xvfb -displayfd 1 -screen 0 "${size}x24" -nolisten tcp -noreset 2>/dev/null)
server=$!
read -r number <&3
export DISPLAY=":$number" QT_QPA_PLATFORM=xcb ORRIVANE_USER_STORE="$store/settings.db" XDG_CONFIG_HOME="$store"

# The first start stores the settings file; the probe's starts find it.
"$build/bench/startup_probe" --runs 1 -- "$program" >/dev/null 2>&1
"$build/bench/startup_probe" --runs "$runs" -- "$program" 2>/dev/null | tail -n 1

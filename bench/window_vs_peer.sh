#!/bin/bash
# The whole window side by side with a peer screen saver on one 1920 x 1080 Xvfb display, in
# alternated rounds: frames per second, stars drawn per frame, program and X server processor time
# per star and frame (the scheduler's counts in /proc), frames per second at no frame delay against
# the headless engine (its tour frames, past the universe's creation, as the window's are measured),
# and the time from start to the first frame with a stored settings file.
#
#   bench/window_vs_peer.sh [BUILD_DIR] [SECONDS] [ROUNDS]
#
# The peer is the galaxy hack of Debian's xscreensaver-data (/usr/libexec/xscreensaver/galaxy), run
# on the root window at its default settings. Its frames and points are counted by the probe
# (bench/window_probe.cpp) loaded with LD_PRELOAD; its stars per frame are half its points (each star
# is erased and drawn). Ours is bench/window_bench: the real engine, frame host and window
# presentation with factory set 0 at the default frame delay.
set -euo pipefail

build=${1:-build}
seconds=${2:-10}
rounds=${3:-3}
peer=/usr/libexec/xscreensaver/galaxy
probe=$(realpath "$build/bench/libwindow_probe.so")
work=$(mktemp -d)
display=:$((100 + $$ % 400))

Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
export DISPLAY=$display

# Seconds on a processor of every thread of a process, from the scheduler's nanosecond counts.
cpu() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ ns += $1 } END { printf "%.6f\n", ns / 1e9 }'; }

ours() {
    "$build/bench/window_bench" --seconds "$seconds" --delay "$1" --xserver-pid "$xvfb" 2>/dev/null
}

peer_run() {
    ORV_PROBE_OUT="$work/peer" LD_PRELOAD="$probe" "$peer" -root >/dev/null 2>&1 &
    local pid=$!
    sleep 3
    read -r f0 p0 _ <"$work/peer"
    local c0 x0 t0 c1 x1 t1
    c0=$(cpu $pid) x0=$(cpu $xvfb) t0=$(date +%s.%N)
    sleep "$seconds"
    read -r f1 p1 _ <"$work/peer"
    c1=$(cpu $pid) x1=$(cpu $xvfb) t1=$(date +%s.%N)
    kill $pid; wait $pid 2>/dev/null || true
    awk -v f=$((f1 - f0)) -v p=$((p1 - p0)) -v c="$c0 $c1" -v x="$x0 $x1" -v t="$t0 $t1" 'BEGIN {
        split(c, cc, " "); split(x, xx, " "); split(t, tt, " ")
        stars = p / 2 / f; sf = stars * f; prog = cc[2] - cc[1]; srv = xx[2] - xx[1]
        printf "peer: %.1f frames per second; %.0f stars drawn per frame\n", f / (tt[2] - tt[1]), stars
        printf "peer: program %.0f ns, program + X server %.0f ns per star and frame\n", prog / sf * 1e9, (prog + srv) / sf * 1e9
    }'
}

# Milliseconds from the start command to the first frame shown, with a settings store made by an
# earlier start.
startup() {
    local out="$work/start" pid
    rm -f "$out"
    ORV_PROBE_T0=$(date +%s%N) ORV_PROBE_OUT="$out" LD_PRELOAD="$probe" "$@" >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 200); do [ -s "$out" ] && break; sleep 0.01; done
    kill $pid 2>/dev/null; wait $pid 2>/dev/null || true
    awk '{ print $3 }' "$out" 2>/dev/null || echo "none"
}

export XDG_CONFIG_HOME="$work/config"
startup "$build/app/orrivane" /S >/dev/null  # makes the settings store
for round in $(seq "$rounds"); do
    echo "== round $round"
    ours 40 | sed 's/^/ours: /'
    peer_run
    echo "ours at no frame delay: $(ours 0 | head -1)"
    echo "headless engine: $("$build/bench/render_universe" --width 1920 --height 1080 --skip 400 --frames 10400 --out "$work/u.png")"
    echo "start-up to the first frame: ours $(startup "$build/app/orrivane" /S) ms, peer $(startup "$peer" -root) ms"
done

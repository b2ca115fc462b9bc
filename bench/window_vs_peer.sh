#!/bin/bash
# The whole window side by side with a peer screen saver on one 1920 x 1080 Xvfb display, in
# alternated rounds: frames per second, stars drawn per frame, program and X server processor time
# per star and frame (the scheduler's counts in /proc), frames per second at no frame delay against
# the headless engine (its tour frames, past the universe's creation, as the window's are measured),
# and the time from start to the first frame with a stored settings file. Then, at equal work, a
# straight-line fit of each program's processor time per frame over its stars per frame (ours at
# 2,300 / 5,300 / 10,300 stars, the peer over 1 / 3 / 6 galaxies): the fixed cost of a frame and the
# cost of a star. Last, the start of the installed saver ("/S" with the saver's marker file beside
# the program, as the daemon starts it) to its first lit pixel, against the toolkit's own start
# (bench/toolkit_floor) in the same run.
#
#   bench/window_vs_peer.sh [BUILD_DIR] [SECONDS] [ROUNDS] [STARTS]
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
starts=${4:-10}
peer=/usr/libexec/xscreensaver/galaxy
probe=$(realpath "$build/bench/libwindow_probe.so")
work=$(mktemp -d)
display=${ORV_BENCH_DISPLAY:-:$((100 + $$ % 400))}  # ORV_BENCH_DISPLAY=:N picks the display

# -noreset: a desktop's server outlives each saver, where Xvfb would reset (and fault its framebuffer
# in afresh) whenever the last client of a start has gone.
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
export DISPLAY=$display

# Seconds on a processor of every thread of a process, from the scheduler's nanosecond counts.
cpu() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ ns += $1 } END { printf "%.6f\n", ns / 1e9 }'; }

ours() {
    "$build/bench/window_bench" --seconds "$seconds" --delay "$1" --xserver-pid "$xvfb" ${2:+--stars "$2"} 2>/dev/null
}

# "stars seconds" of one run at the default delay: stars per frame, program seconds per frame.
ours_point() {
    ours 40 "$1" | awk '/^frames/ { f = $2; s = $(NF - 7) } /^program CPU/ { p = $3 } END { print s, p / f }'
}

peer_run() {
    ORV_PROBE_OUT="$work/peer" LD_PRELOAD="$probe" "$peer" -root ${1:+-count "$1"} >/dev/null 2>&1 &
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
        printf "point: %.0f %.9f\n", stars, prog / f
    }'
}

# The least-squares line through "stars seconds" lines: seconds per frame at no stars, and per star.
fit() {
    awk -v who="$1" '{ n++; sx += $1; sy += $2; sxx += $1 * $1; sxy += $1 * $2 }
        END { b = (n * sxy - sx * sy) / (n * sxx - sx * sx); a = (sy - b * sx) / n
              printf "%s: fixed cost per frame %.3f ms, cost per star %.1f ns\n", who, a * 1e3, b * 1e9 }'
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

# The saver as installed: the program with its marker file beside it (a copy, as the program finds
# the marker beside its own resolved path).
mkdir -p "$work/saver"
cp "$build/app/orrivane" "$work/saver/orrivane"
touch "$work/saver/orrivane.scr"
saver="$work/saver/orrivane"

export XDG_CONFIG_HOME="$work/config"
startup "$saver" /S >/dev/null  # makes the settings store
for round in $(seq "$rounds"); do
    echo "== round $round"
    ours 40 | sed 's/^/ours: /'
    peer_run | grep -v "^point:"
    echo "ours at no frame delay: $(ours 0 | head -1)"
    echo "headless engine: $("$build/bench/render_universe" --width 1920 --height 1080 --skip 400 --frames 10400 --out "$work/u.png")"
    echo "start-up to the first frame: ours $(startup "$saver" /S) ms, peer $(startup "$peer" -root) ms"
done

echo "== straight-line fit, program processor time per frame over stars per frame"
for stars in 2000 5000 10000; do ours_point "$stars"; done | tee "$work/ours.fit" | sed 's/^/ours point: /'
for count in 1 3 6; do peer_run "$count" | awk '/^point:/ { print $2, $3 }'; done | tee "$work/peer.fit" |
    sed 's/^/peer point: /'
fit ours <"$work/ours.fit"
fit peer <"$work/peer.fit"

echo "== start of the installed saver to its first lit pixel, against the toolkit's own, $starts each"
for _ in $(seq "$starts"); do
    "$build/bench/startup_probe" --runs 1 -- "$saver" /S 2>/dev/null |
        awk '/^run/ { print "saver", $10; print "saver-processor", $(NF - 1) }'
    "$build/bench/startup_probe" --runs 1 -- "$build/bench/toolkit_floor" 2>/dev/null |
        awk '/^run/ { print "floor", $10; print "floor-processor", $(NF - 1) }'
done | sort -k1,1 -k2,2n | awk '{ if ($1 != k) { if (k != "") out(); k = $1; n = 0 } v[++n] = $2 } END { if (k != "") out() }
    function out() { printf "%s: best %.1f ms, median %.1f ms of %d\n", k, v[1], v[int((n + 1) / 2)], n }'


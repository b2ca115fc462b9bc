#!/bin/sh
# Figures of the settings store under contention, measured from outside; not part of the tests.
#   scripts/store_contention_figures.sh [build folder] [X display]
# 1. openings of the whole settings while another process saves in a loop that load a mix;
# 2. processes killed (-9) at a random moment of a save with held values that leave a mix;
# 3. seconds until the properties window's Accept says the store is in use while the sqlite3 shell
#    holds the write lock, and until the saver draws and ends on a key while the shell holds the
#    write lock or shuts readers out.
set -eu
build=$(cd "${1:-build}" && pwd)
display=${2:-:26}
tests="$build/tests/settings_tests"

count() {  # filter repeat
    "$tests" --gtest_filter="$1" --gtest_repeat="$2" 2>&1 | grep -c '^\[  FAILED  \] SettingsContention' || true
}
[ -n "${SKIP_TESTS:-}" ] || echo "openings that loaded a mix: $(count 'SettingsContentionTest.EveryLoad*' 3) failed runs of 3 (20 openings each; a run fails on any mixed opening)"
[ -n "${SKIP_TESTS:-}" ] || echo "kills that left a mix: $(count 'SettingsContentionTest.AProgramKilled*' 20) failed runs of 20 (15 kills each)"

command -v sqlite3 >/dev/null && command -v xdotool >/dev/null || { echo "no sqlite3 or xdotool: UI figures skipped"; exit 0; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/app/orrivane" "$work/orrivane"
touch "$work/orrivane.scr"
export DISPLAY="$display" HOME="$work/home" XDG_CONFIG_HOME= XDG_DATA_HOME=
db="$HOME/.config/orrivane/settings.db"
now() { date +%s.%N; }
since() { echo "$(now) - $1" | bc; }
visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
lit() { import -window root "$work/shot.png" && convert "$work/shot.png" -format '%[fx:mean>0.001]' info:; }
hold() {  # seconds, extra SQL before the lock
    printf '%s\nBEGIN %s;\nSELECT count(*) FROM sqlite_schema;\n.shell sleep %s\nCOMMIT;\n' "$2" "$3" "$1" |
        sqlite3 "$db" >/dev/null &
    sleep 0.5
}

press() {  # window title, keys
    xdotool windowfocus --sync "$(visible "$1")" key "$2"
}
opened() {  # window title
    for _ in $(seq 100); do [ -n "$(visible "$1")" ] && return 0; sleep 0.1; done
    return 1
}

# Settings of the user's own: the welcome window's OK, then Accept.
"$work/orrivane" /C >/dev/null 2>&1 &
pid=$!
# The welcome window has no title of its own: its class names it.
for _ in $(seq 100); do welcome=$(xdotool search --onlyvisible --class orrivane 2>/dev/null | head -1); [ -n "$welcome" ] && break; sleep 0.1; done
xdotool windowfocus --sync "$welcome" key Return
opened 'Galaxy Properties'
press 'Galaxy Properties' alt+a
wait $pid || true

"$work/orrivane" /C >/dev/null 2>&1 &
pid=$!
opened 'Galaxy Properties'
hold 6 "" IMMEDIATE
start=$(now)
press 'Galaxy Properties' alt+a
for _ in $(seq 400); do [ -n "$(visible '^Orrivane$')" ] && break; sleep 0.05; done
echo "Accept under a held write lock: a word after $(since "$start") s"
press '^Orrivane$' Return
sleep 6
start=$(now)
press 'Galaxy Properties' alt+a
wait $pid || true
echo "Accept again once the lock is gone: saved and closed after $(since "$start") s"

for mode in "no lock (for comparison)::" "write lock:IMMEDIATE:" "readers shut out:EXCLUSIVE:PRAGMA locking_mode=EXCLUSIVE;"; do
    name=${mode%%:*}; rest=${mode#*:}; kind=${rest%%:*}; pragma=${rest#*:}
    [ -n "$kind" ] && hold 12 "$pragma" "$kind"
    start=$(now)
    "$work/orrivane" /S >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 300); do [ "$(lit)" = 1 ] && break; sleep 0.05; done
    drawn=$(since "$start")
    start=$(now)
    xdotool key space
    for _ in $(seq 300); do kill -0 $pid 2>/dev/null || break; sleep 0.05; done
    echo "saver, $name: drawing after $drawn s, ended $(since "$start") s after a key"
    kill $pid 2>/dev/null || true
    wait
done

hold 12 "PRAGMA locking_mode=EXCLUSIVE;" EXCLUSIVE
start=$(now)
"$work/orrivane" /C >/dev/null 2>&1 &
pid=$!
for _ in $(seq 300); do [ -n "$(visible '^Orrivane$')$(visible 'Galaxy Properties')" ] && break; sleep 0.05; done
echo "configuration with readers shut out: a window after $(since "$start") s"
kill $pid 2>/dev/null || true
wait

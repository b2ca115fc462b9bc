#!/usr/bin/env bash
# starved_tests.sh [BUILD_DIR] [ROUNDS]: the windows' test programs on a starved CPU, as a test meets
# a shared CI runner at its worst. Each round pins four busy loops and the test program to one CPU,
# the test at nice 12 (about 2% of that CPU), and runs ui_dialogs_tests, ui_window_runs_tests,
# ui_properties_tests and ui_editors_tests in turn. A test that waits for the event it asserts
# passes, only slower; one that samples at fixed times fails. Prints the failures of each round and
# one summary line; exits 0 only when every test passed in every round. Stops its loops by their
# process ids.
set -u
root="$(cd "$(dirname "$0")/.." && pwd)"
build=$(cd "${1:-${ORV_BUILD_DIR:-$root/build}}" && pwd) || exit 2
rounds=${2:-2}
cpu=$(($(nproc) - 1))
failed=()
for ((r = 1; r <= rounds; r++)); do
  pids=()
  for i in 1 2 3 4; do
    taskset -c "$cpu" sh -c 'while :; do :; done' &
    pids+=($!)
  done
  for t in ui_dialogs_tests ui_window_runs_tests ui_properties_tests ui_editors_tests; do
    exe=$build/tests/ui/$t
    [[ -x $exe ]] || {
      failed+=("$t: not built")
      continue
    }
    out=$(cd "$(dirname "$exe")" && taskset -c "$cpu" nice -n 12 env QT_QPA_PLATFORM=offscreen \
      timeout 1200 "$exe" --gtest_brief=1 2>&1)
    rc=$?
    mapfile -t f < <(grep -E '^\[  FAILED  \] [A-Za-z]' <<<"$out" |
      sed -E 's/^\[  FAILED  \] //; s/, where GetParam.*//; s/ \([0-9]+ ms\)$//' | sort -u)
    ((rc != 0 && ${#f[@]} == 0)) && f=("$t exited $rc")
    ((${#f[@]})) && echo "round $r, $t: ${f[*]}"
    failed+=("${f[@]}")
  done
  kill "${pids[@]}" 2>/dev/null
  wait "${pids[@]}" 2>/dev/null
done
if ((${#failed[@]})); then
  echo "FAIL: ${#failed[@]} failures in $rounds round(s) on a starved CPU ($(printf '%s\n' "${failed[@]}" |
    sort | uniq -c | sort -rn | head -4 | awk '{c=$1; $1=""; printf "%s x%s;", $0, c}'))"
  exit 1
fi
echo "PASS: the windows' tests passed $rounds round(s) on a starved CPU"

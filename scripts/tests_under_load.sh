#!/usr/bin/env bash
# tests_under_load.sh [BUILD_DIR] [ROUNDS]: the whole test suite on a busy machine, as a shared CI
# runner is. Each round starts twice as many busy loops as there are CPUs, runs `ctest -j <CPUs>`
# in BUILD_DIR (a finished build) and stops the loops (by their process ids). Prints the failed
# tests of each round and one summary line; exits 0 only when no test failed in any round. A test
# that samples a moving picture at fixed times fails here first. TESTS_REGEX=RE runs only the
# tests whose names match (ctest -R), for example the windows' programs.
set -u
root="$(cd "$(dirname "$0")/.." && pwd)"
build=${1:-${ORV_BUILD_DIR:-$root/build}}
rounds=${2:-1}
[[ -f $build/CTestTestfile.cmake ]] || {
  echo "not a finished build: $build"
  exit 2
}
n=$(nproc)
failed=()
for ((r = 1; r <= rounds; r++)); do
  pids=()
  for ((i = 0; i < 2 * n; i++)); do
    sh -c 'while :; do :; done' &
    pids+=($!)
  done
  out=$(cd "$build" && timeout 3000 ctest -j "$n" --timeout 900 ${TESTS_REGEX:+-R "$TESTS_REGEX"} 2>&1)
  rc=$?
  kill "${pids[@]}" 2>/dev/null
  wait "${pids[@]}" 2>/dev/null
  t=$(grep -oE 'tests failed out of [0-9]+' <<<"$out" | grep -oE '[0-9]+$')
  mapfile -t f < <(sed -n '/The following tests FAILED/,$p' <<<"$out" | grep -E '^\s+[0-9]+ - ' |
    sed -E 's/^\s+[0-9]+ - //')
  echo "round $r: rc $rc, ${#f[@]} failed of ${t:-?}${f:+: ${f[*]}}"
  failed+=("${f[@]}")
done
if ((${#failed[@]})); then
  echo "FAIL: ${#failed[@]} test failures in $rounds round(s) under load ($(printf '%s\n' "${failed[@]}" |
    sort | uniq -c | sort -rn | head -5 | awk '{c=$1; $1=""; printf "%s x%s;", $0, c}'))"
  exit 1
fi
echo "PASS: every test passed in $rounds round(s) with $((2 * n)) busy loops on $n CPUs"

#!/usr/bin/env bash
# Runs the built fuzz programs: each for a number of seconds, over its growing corpus,
# its seeds and its saved reproducers, several at a time. One line per target with the
# executions and the edges covered; the exit code is 1 when any target found a fault.
# Usage: run_fuzzers.sh <fuzz build folder> <seconds> <parallel runs> [target...]
set -uo pipefail
build=$1 seconds=$2 jobs=$3
shift 3
source_dir=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$build/artifacts" "$build/logs"
rm -rf "$build/seeds"
"$build/fuzz/fuzz_seeds" "$build/seeds" >/dev/null || exit 1

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for program in "$build"/fuzz/fuzz_*; do
    name=${program##*/fuzz_}
    [ "$name" = seeds ] || targets+=("$name")
  done
fi

run_one() {
  local name=$1 program="$build/fuzz/fuzz_$1"
  [ -x "$program" ] || { echo "$name: no such fuzz program" >"$build/logs/$name.log"; return 1; }
  mkdir -p "$build/corpus/$name"
  local extra=()
  [ -d "$source_dir/fuzz/reproducers/$name" ] && extra+=("$source_dir/fuzz/reproducers/$name")
  BIRDWOOD_HOST=null BIRDWOOD_MESSAGES=/dev/null "$program" -max_total_time="$seconds" -timeout=30 \
    -rss_limit_mb=4096 -artifact_prefix="$build/artifacts/$name-" \
    "$build/corpus/$name" "$build/seeds/$name" "${extra[@]}" >"$build/logs/$name.log" 2>&1
}
export -f run_one
export build seconds source_dir

printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {} || touch "$build/logs/{}.failed"'

failed=()
for name in "${targets[@]}"; do
  done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$build/logs/$name.log" | tail -1)
  if [ -e "$build/logs/$name.failed" ]; then
    failed+=("$name")
    rm -f "$build/logs/$name.failed"
    printf '%-14s FAULT, see %s\n' "$name" "$build/logs/$name.log"
  else
    runs=$(echo "$done_line" | sed -E 's/^#([0-9]+).*/\1/')
    edges=$(echo "$done_line" | sed -E 's/.*cov: ([0-9]+).*/\1/')
    printf '%-14s %10s executions %6s edges\n' "$name" "$runs" "$edges"
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzzing found faults in: ${failed[*]} (inputs in $build/artifacts/)"
  exit 1
fi

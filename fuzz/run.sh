#!/usr/bin/env bash
# Runs fuzz targets under AddressSanitizer and UndefinedBehaviorSanitizer:
#   fuzz/run.sh TARGET SECONDS     one target (or several: a,b,c)
#   fuzz/run.sh all SECONDS        every target
# Several targets run side by side, FUZZ_JOBS at once (default 4).
# Builds the fuzz preset (clang; .ci/install-deps --fuzz installs it) and
# starts from the target's seed corpus in fuzz/corpus/<target>/ (and its
# dictionary of words, fuzz/dictionaries/<target>.dict, if any). New inputs
# the fuzzer finds go to build-fuzz/fuzz-corpus/<target>/ (not kept); a
# crash, leak or broken check is written to fuzz/crashes/<target>/, where
# the replay tests of the normal builds pick it up. Ends with status 1 when
# any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."
targets=(record_format progress_codec memory_image packed_image key_script failure_injection command_line activity_log)

usage() { echo "usage: fuzz/run.sh TARGET[,TARGET...]|all SECONDS   (targets: ${targets[*]})" >&2; exit 2; }
[ $# -eq 2 ] || usage
[[ "$2" =~ ^[1-9][0-9]*$ ]] || usage
seconds=$2
if [ "$1" = all ]; then
  chosen=("${targets[@]}")
else
  IFS=, read -r -a chosen <<<"$1"
  for target in "${chosen[@]}"; do [[ " ${targets[*]} " == *" $target "* ]] || usage; done
fi

command -v clang++ >/dev/null || { echo "fuzz/run.sh: clang++ is missing; run .ci/install-deps --fuzz" >&2; exit 1; }
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j4 --target "${chosen[@]/#/fuzz_}"

# One target for the given time; its log goes to build-fuzz/fuzz-logs/.
run_one() {
  local target=$1
  local work=build-fuzz/fuzz-corpus/$target crashes=fuzz/crashes/$target log=build-fuzz/fuzz-logs/$target.log
  mkdir -p "$work" "$crashes" build-fuzz/fuzz-logs
  # Only the inputs that are kept, not the empty folder, belong in the tree.
  local status=0 dictionary=()
  [ -f "fuzz/dictionaries/$target.dict" ] && dictionary=(-dict="fuzz/dictionaries/$target.dict")
  ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}" \
    "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$crashes/" -print_final_stats=1 "${dictionary[@]}" "$work" "fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  rmdir "$crashes" 2>/dev/null || true
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  if [ "$status" -eq 0 ]; then
    echo "$target: no finding in ${seconds}s ($runs runs; log $log)"
  else
    echo "$target: FOUND something (status $status); input in $crashes/, log $log"
  fi
  return "$status"
}

jobs=${FUZZ_JOBS:-4}
failed=0
pids=()
for target in "${chosen[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
  run_one "$target" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
exit "$failed"

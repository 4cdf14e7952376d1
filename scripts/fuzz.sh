#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one on its checked-in
# seeds for a few seconds (FUZZ_SECONDS, default 3), with its dictionary
# (fuzz/<target>.dict) where it has one. New inputs the fuzzer
# finds go to a scratch directory, never into the seeds; a crash, a leak or a
# unit that runs longer than FUZZ_UNIT_TIMEOUT seconds fails the run and
# leaves the input in build/fuzz/findings.
#   bash scripts/fuzz.sh                      # every target, 3 s each
#   FUZZ_SECONDS=600 bash scripts/fuzz.sh uart door_screens
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-3}
unit_timeout=${FUZZ_UNIT_TIMEOUT:-10}
dir=$PWD/build/fuzz
CXX=${FUZZ_CXX:-clang++} cmake -S . -B "$dir" -G Ninja -DZT_FUZZ=ON -DZT_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
also=()
if [ $# -gt 0 ]; then
  targets=("$@")
else
  # The fuzz build makes the whole tree too (the README's command): a program
  # and a test program keep that linking with the sanitizers it compiles for.
  also=(ztdoor soak_test)
  targets=()
  for src in fuzz/*_fuzz.cc; do
    name=$(basename "$src" .cc)
    targets+=("${name%_fuzz}")
  done
fi
cmake --build "$dir" -j "$(nproc)" --target "${targets[@]/%/_fuzz}" "${also[@]}"
mkdir -p "$dir/findings"
failed=0
for t in "${targets[@]}"; do
  scratch=$(mktemp -d)
  seeds=$PWD/fuzz/corpus/$t
  [ -d "$seeds" ] || seeds=
  # A target whose input is full of tokens has them in fuzz/<target>.dict.
  dict=()
  [ -f "fuzz/$t.dict" ] && dict=(-dict="$PWD/fuzz/$t.dict")
  if "$dir/fuzz/${t}_fuzz" -max_total_time="$seconds" -timeout="$unit_timeout" \
       -artifact_prefix="$dir/findings/${t}-" -print_final_stats=1 "${dict[@]}" "$scratch" $seeds \
       > "$dir/findings/$t.log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$dir/findings/$t.log" | grep -o '[0-9]*$')
    echo "fuzz $t: ${runs:-?} runs, no failure"
  else
    echo "fuzz $t: FAILED (see $dir/findings/$t.log)"
    tail -30 "$dir/findings/$t.log"
    failed=1
  fi
  rm -rf "$scratch"
done
exit $failed

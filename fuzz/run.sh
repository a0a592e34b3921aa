#!/bin/bash
# run.sh SECONDS [LIBFUZZER-OPTION...]: builds the fuzz target with clang
# (-fsanitize=fuzzer,address,undefined) and runs it for SECONDS on all
# cores, starting from the seed corpus and the regressions. New inputs
# collect in build/fuzz/corpus, crash files in build/fuzz/crashes; the
# status is not 0 when a fault was found (FUZZ_BUILD names another build
# directory). A crash file replays with
#   build/fuzz/fuzz/sobrel_fuzz FILE
# and goes into fuzz/regressions/ with its fix, so that ctest replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:?usage: fuzz/run.sh SECONDS [LIBFUZZER-OPTION...]}
shift
dir=${FUZZ_BUILD:-build/fuzz}  # another build directory lets two runs go side by side
CXX=clang++ cmake -S . -B "$dir" -DSOBREL_TESTS=OFF -DSOBREL_FUZZ=ON -DSOBREL_WERROR=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all" >/dev/null
cmake --build "$dir" -j"$(nproc)" --target sobrel_fuzz >/dev/null
mkdir -p "$dir/corpus" "$dir/crashes"
jobs=$(nproc)
# The fork mode keeps fuzzing after a crash is saved, so that one run
# finds what it can; -ignore_crashes makes it carry on. Its status does
# not always tell of a crash, so the new crash files decide.
crashes() { find "$dir/crashes" -mindepth 1 -maxdepth 1 | wc -l; }
before=$(crashes)
st=0
"$dir/fuzz/sobrel_fuzz" -max_total_time="$secs" -fork="$jobs" -ignore_crashes=1 \
  -artifact_prefix="$dir/crashes/" -print_final_stats=1 "$@" "$dir/corpus" fuzz/corpus fuzz/regressions || st=$?
found=$(($(crashes) - before))
if [ "$found" -gt 0 ]; then
  echo "run.sh: $found new crash files in $dir/crashes; each goes into fuzz/regressions/ with its fix" >&2
  exit 1
fi
exit "$st"

#!/bin/bash
# run.sh SECONDS [LIBFUZZER-OPTION...]: builds the fuzz targets with clang
# (-fsanitize=fuzzer,address,undefined) and runs each on all cores for its
# share of SECONDS: sobrel_fuzz, over sobrel, from the seed corpus and the
# regressions, a third; then utf8_fuzz, over sobrel-utf8's reader and
# lines, from utf8_corpus and utf8_regressions, a third; then layout_fuzz,
# over its layouts, from layout_corpus, and cells_fuzz, over the blocks of
# the fonts of the system, from cells_corpus and cells_regressions, a
# sixth each. New inputs collect in build/fuzz/corpus and
# build/fuzz/utf8_corpus, layout_corpus and cells_corpus, crash files in
# build/fuzz/crashes (named utf8-..., layout-... and cells-... for the
# others); the status is not 0 when a fault was found (FUZZ_BUILD names
# another build directory). A crash file replays with
#   build/fuzz/fuzz/sobrel_fuzz FILE   (or utf8_fuzz, layout_fuzz, cells_fuzz)
# and goes into fuzz/regressions/ (or fuzz/utf8_regressions/,
# fuzz/layout_corpus/, fuzz/cells_regressions/) with its fix, so that
# ctest replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:?usage: fuzz/run.sh SECONDS [LIBFUZZER-OPTION...]}
shift
dir=${FUZZ_BUILD:-build/fuzz}  # another build directory lets two runs go side by side
CXX=clang++ cmake -S . -B "$dir" -DSOBREL_TESTS=OFF -DSOBREL_FUZZ=ON -DSOBREL_WERROR=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all" >/dev/null
cmake --build "$dir" -j"$(nproc)" --target sobrel_fuzz utf8_fuzz layout_fuzz cells_fuzz >/dev/null
mkdir -p "$dir/corpus" "$dir/utf8_corpus" "$dir/layout_corpus" "$dir/cells_corpus" "$dir/crashes"
jobs=$(nproc)
# The fork mode keeps fuzzing after a crash is saved, so that one run
# finds what it can; -ignore_crashes makes it carry on. Its status does
# not always tell of a crash, so the new crash files decide.
crashes() { find "$dir/crashes" -mindepth 1 -maxdepth 1 | wc -l; }
before=$(crashes)
st=0
# fuzz TARGET SECONDS PREFIX CORPUS...: one target's run.
fuzz() {
  local target=$1 t=$2 prefix=$3
  shift 3
  "$dir/fuzz/$target" -max_total_time="$t" -fork="$jobs" -ignore_crashes=1 \
    -artifact_prefix="$dir/crashes/$prefix" -print_final_stats=1 "${opts[@]}" "$@" || st=$?
}
opts=("$@")
# Each at least a second: libFuzzer takes 0 for no limit.
sixth=$((secs / 6 > 0 ? secs / 6 : 1))
third=$((secs / 3 > 0 ? secs / 3 : 1))
fuzz sobrel_fuzz $((secs - third - 2 * sixth > 0 ? secs - third - 2 * sixth : 1)) "" "$dir/corpus" \
  fuzz/corpus fuzz/regressions
fuzz utf8_fuzz "$third" utf8- "$dir/utf8_corpus" fuzz/utf8_corpus fuzz/utf8_regressions
fuzz layout_fuzz "$sixth" layout- "$dir/layout_corpus" fuzz/layout_corpus
fuzz cells_fuzz "$sixth" cells- "$dir/cells_corpus" fuzz/cells_corpus fuzz/cells_regressions
found=$(($(crashes) - before))
if [ "$found" -gt 0 ]; then
  echo "run.sh: $found new crash files in $dir/crashes; each goes into fuzz/regressions/" \
    "(utf8-... into fuzz/utf8_regressions/, layout-... into fuzz/layout_corpus/, cells-... into" \
    "fuzz/cells_regressions/) with its fix" >&2
  exit 1
fi
exit "$st"

#!/bin/bash
# same.sh [BASE]: shows that the tool prints the same bytes and ends with
# the same status as the build of commit BASE (default: e713a74, before
# the composer's SSE2 form and the specialised scan loops), on every path:
# HEAD is built with its faster forms (SOBREL_SIMD=sse2 on x86-64) and
# without them (none), and each build is run on the benchmark's inputs
# (the manual pages and the generated text, bench/inputs.sh), on random
# bytes, and on every lead byte with every second byte, with display
# characters of 1, 2, 3 and 4 bytes. It prints one line a build and input,
# and fails on the first difference.
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C
base=${1:-e713a74}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

build() {  # DIR SOURCE [CMAKE ARGS...]
  local dir=$1 src=$2
  shift 2
  cmake -S "$src" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DSOBREL_TESTS=OFF "$@" >/dev/null
  cmake --build "$dir" -j"$(nproc)" --target sobrel >/dev/null
}
mkdir "$work/base"
git archive "$base" | tar -x -C "$work/base"
build "$work/base.b" "$work/base" -DSOBREL_BENCH=OFF
build build/same-sse2 . -DSOBREL_SIMD=sse2
build build/same-none . -DSOBREL_SIMD=none
cmake --build build/same-sse2 -j"$(nproc)" --target bench_gen >/dev/null
in=$PWD/build/bench/inputs
bench/inputs.sh "$in" "$PWD/build/same-sse2/bench/bench_gen"

# Random bytes with their Ctrl-Z bytes removed, so that all of them are
# drawn, and every lead byte with each second byte, CR LF now and then.
head -c 3000000 /dev/urandom | tr -d '\032' >"$work/random.txt"
awk 'BEGIN { for (l = 128; l < 256; l++) for (t = 0; t < 256; t++) if (t != 26) {
  printf "%c%c", l, t; if (++n % 37 == 0) printf "\r\n" } }' >"$work/pairs.txt"

n=0
for exe in build/same-sse2/sobrel build/same-none/sobrel; do
  for f in "$in/manpages-ja.txt" "$in/prose.txt" "$in/kanji.txt" "$in/ascii.txt" "$in/line1.txt" \
    "$work/random.txt" "$work/pairs.txt"; do
    for c in "" $'\x81\xa1' abc $'\x81\xa1\x81\xa1' '%s'; do
      # The outputs run to gigabytes: compared as they stream, each
      # with its status after it.
      if ! cmp -s <("$work/base.b/sobrel" "$f" "$c" 2>/dev/null; echo "status $?") \
        <("$exe" "$f" "$c" 2>/dev/null; echo "status $?"); then
        echo "same.sh: $exe differs from $base on $(basename "$f") with display bytes" \
          "[$(printf '%s' "$c" | od -An -tx1 | tr -s ' ')]" >&2
        exit 1
      fi
      n=$((n + 1))
    done
    echo "$exe, $(basename "$f"): the same bytes and status as $base with 1- to 4-byte display characters"
  done
done
echo "same.sh: all $n runs the same"

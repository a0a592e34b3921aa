#!/bin/bash
# run.sh: the benchmark. Builds a Release tool, makes its inputs from a
# fixed seed, and for each input reports the fastest wall time of several
# runs to /dev/null, input and output MB/s (10^6 bytes), peak RSS, and the
# limit measured alongside: cat of a file holding the same output bytes,
# from page cache to /dev/null. Then start-up against cat of the one-line
# file, and instructions per output byte under callgrind. It measures; it
# fails only when something does not run.
#
#   bench/run.sh            RUNS=N bench/run.sh (default 10 runs a case)
#
# Scratch files go to a mktemp directory (TMPDIR is honoured). The limit
# of the 100 MiB line needs its output there, about 14 GB, and as much
# memory for the page cache; without it that row has no limit.
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C
runs=${RUNS:-10}

tools/deps.sh bench
build=build/bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSOBREL_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target sobrel bench_gen bench_stopwatch >/dev/null
sobrel=$PWD/$build/sobrel
gen=$PWD/$build/bench/bench_gen
stopwatch=$PWD/$build/bench/bench_stopwatch

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mib=$((1 << 20))
echo "machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')," \
  "$(awk '/MemTotal/ {printf "%.1f GiB", $2 / 1048576}' /proc/meminfo) memory, Linux $(uname -r)"
echo "compiler: $(c++ --version | head -n 1); $runs runs a case"
echo
echo "inputs (seed 0x5eed):"
"$gen" prose $((10 * mib)) >"$work/corpus.txt"
"$gen" ascii $((10 * mib)) >"$work/ascii.txt"
"$gen" kanji $((10 * mib)) >"$work/kanji.txt"
"$gen" line $((100 * mib)) >"$work/line100.txt"
"$gen" line $((1 * mib)) >"$work/line1.txt"
head -n 1 "$work/corpus.txt" >"$work/oneline.txt"
head -c $((256 << 10)) "$work/corpus.txt" >"$work/small.txt"
echo

dots4=$'\x81\xa1\x81\xa1' # ■■ in code page 932, a 4-byte display character

# row NAME FILE [CHAR]: one row of the table; keeps the ratio to cat and
# the peak RSS as ratio_NAME and rss_NAME. The limit needs the output on
# disk and in page cache: without room for both it is left out.
printf '%-14s %9s %10s %9s %9s %9s %9s %8s %8s\n' case in_MB out_MB sobrel_s in_MB/s out_MB/s \
  cat_s sob/cat rss_KiB
row() {
  local name=$1 file=$2
  shift 2
  local in dot=1 need disk mem
  if [ $# -gt 0 ] && [ -n "$1" ]; then dot=${#1}; fi
  in=$(stat -c %s "$file")
  need=$((in * 130 * dot)) # a byte of input is at most 128 dots and its share of row ends
  disk=$(($(df -Pk "$work" | awk 'NR == 2 { print $4 }') * 1024))
  mem=$(($(awk '/MemAvailable/ { print $2 }' /proc/meminfo) * 1024))
  local out t_sob t_cat rss r
  if [ "$need" -lt $((disk * 9 / 10)) ] && [ "$need" -lt $((mem * 8 / 10)) ]; then
    "$sobrel" "$file" "$@" >"$work/out"
    out=$(stat -c %s "$work/out")
    cat "$work/out" >/dev/null # into page cache
    r=$("$stopwatch" "$runs" /dev/null "$sobrel" "$file" "$@" :: cat "$work/out")
    rm -f "$work/out"
    read -r t_sob rss t_cat _ <<<"$(echo $r)"
  else
    out=$("$sobrel" "$file" "$@" | wc -c)
    read -r t_sob rss <<<"$("$stopwatch" "$runs" /dev/null "$sobrel" "$file" "$@")"
    t_cat=0
  fi
  awk -v n="$name" -v i="$in" -v o="$out" -v s="$t_sob" -v c="$t_cat" -v m="$rss" 'BEGIN {
    printf "%-14s %9.3f %10.1f %9.4f %9.1f %9.1f ", n, i / 1e6, o / 1e6, s, i / 1e6 / s, o / 1e6 / s
    if (c > 0) printf "%9.4f %8.3f", c, s / c; else printf "%9s %8s", "no room", "-"
    printf " %8d\n", m }'
  eval "ratio_$name=$(awk -v s="$t_sob" -v c="$t_cat" 'BEGIN { print (c > 0 ? s / c : 0) }')"
  eval "rss_$name=$rss"
}
row corpus "$work/corpus.txt"
row corpus_4byte "$work/corpus.txt" "$dots4"
row ascii "$work/ascii.txt"
row kanji "$work/kanji.txt"
row line_1MiB "$work/line1.txt"
row line_100MiB "$work/line100.txt"
row one_line "$work/oneline.txt"

echo
r=$("$stopwatch" $((runs * 40)) /dev/null "$sobrel" "$work/oneline.txt" :: cat "$work/oneline.txt")
read -r t_sob _ t_cat _ <<<"$(echo $r)"
ratio_start=$(awk -v s="$t_sob" -v c="$t_cat" 'BEGIN { print s / c }')
awk -v s="$t_sob" -v c="$t_cat" 'BEGIN {
  printf "start-up, the one-line file: sobrel %.3f ms, cat of it %.3f ms, sob/cat %.3f\n",
    s * 1e3, c * 1e3, s / c }'

# Instructions counted by callgrind for the whole process, start-up
# included, over the first 256 KiB of the corpus.
ipb() {
  valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" "$sobrel" "$work/small.txt" "$@" \
    >"$work/out" 2>/dev/null
  local ir out
  ir=$(awk '/^summary:/ { print $2 }' "$work/cg.out")
  out=$(stat -c %s "$work/out")
  awk -v i="$ir" -v o="$out" 'BEGIN { printf "%.3f", i / o }'
}
ipb_1=$(ipb)
ipb_4=$(ipb "$dots4")
echo "instructions per output byte (callgrind, 256 KiB of the corpus): $ipb_1; with 4-byte dots: $ipb_4"

echo
echo "targets:"
check() { awk -v v="$2" -v t="$3" -v what="$1" 'BEGIN {
  printf "  %-44s %8.3f  (at most %s)  %s\n", what, v, t, v == 0 ? "not measured" : v <= t ? "met" : "MISSED" }'; }
check "corpus, sobrel / cat" "$ratio_corpus" 1.5
check "corpus with 4-byte dots, sobrel / cat" "$ratio_corpus_4byte" 1.5
peak=0
for v in $rss_corpus $rss_corpus_4byte $rss_ascii $rss_kanji $rss_line_1MiB $rss_line_100MiB $rss_one_line; do
  [ "$v" -gt "$peak" ] && peak=$v
done
check "peak RSS of any case, KiB" "$peak" 4095
check "RSS, 100 MiB line against 1 MiB line, %" \
  "$(awk -v a="$rss_line_100MiB" -v b="$rss_line_1MiB" 'BEGIN { d = (a - b) / b * 100; print (d < 0 ? -d : d) }')" 9.999
check "start-up, sobrel / cat" "$ratio_start" 1.5
check "instructions per output byte (aim)" "$ipb_1" 0.5

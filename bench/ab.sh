#!/bin/bash
# ab.sh REV: sobrel and sobrel-utf8 as built at REV beside the working
# tree's, on the benchmark's texts (bench/inputs.sh, the manual pages in
# code page 932 and in UTF-8) with the display characters of bench/run.sh
# and bench/utf8.sh. Both builds run in turn over the rounds, pinned to one
# processor, writing to /dev/null; then, unpinned, each into a pipe that
# cat empties. For each case: the fastest time of each build and the
# median of the per-round ratios of the working tree's to REV's, with
# their range; then, pinned, the layouts of -t and -n, -p half and
# -f unifont. It measures; it fails only when something does not run.
#
#   bench/ab.sh REV     ROUNDS=N (default 15)  CPU=N (the processor to pin to)
set -euo pipefail
cd "$(dirname "$0")/.."
rev=${1:?usage: bench/ab.sh REV}
# shellcheck source=bench/common.sh
. bench/common.sh
bench_start 15 sobrel sobrel-utf8
[ -s "$in/manpages-ja.utf8" ] || iconv -f CP932 -t UTF-8 "$in/manpages-ja.txt" >"$in/manpages-ja.utf8"
[ -s "$in/kanji.utf8" ] || iconv -f CP932 -t UTF-8 "$in/kanji.txt" >"$in/kanji.utf8"

mkdir "$work/src"
git archive "$rev" | tar -x -C "$work/src"
cmake -S "$work/src" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DSOBREL_TESTS=OFF \
  -DSOBREL_BENCH=OFF >/dev/null
cmake --build "$work/build" -j"$(nproc)" --target sobrel sobrel-utf8 >/dev/null
# The command of its arguments into a pipe, and cat on the other side.
cat >"$work/pipe.sh" <<'END'
"$@" | cat >/dev/null
END

echo "machine: $(nproc) CPUs, $(bench/cpu.sh), Linux $(uname -r);" \
  "$rounds rounds a case${pin:+, pinned to CPU $cpu}; load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "sobrel-utf8's line writer: SOBREL_CPU=${SOBREL_CPU:-} (unset or empty: the fastest form" \
  "for each build)"
echo "base: $(git rev-parse --short "$rev"); head: the working tree at $(git rev-parse --short HEAD)"
echo
printf '%-28s %9s %9s %8s %11s\n' case base_s head_s median low-high
row() { # NAME WHERE(pin|pipe) COMMAND FILE [CHAR]
  local name=$1 where=$2 cmd=$3 file=$4 r tb th med lo hi
  shift 4
  if [ "$where" = pin ]; then
    r=$("${pin[@]}" "$stopwatch" "$rounds" /dev/null "$PWD/$build/$cmd" "$file" "$@" :: \
      "$work/build/$cmd" "$file" "$@")
  else
    r=$("$stopwatch" "$rounds" /dev/null sh "$work/pipe.sh" "$PWD/$build/$cmd" "$file" "$@" :: \
      sh "$work/pipe.sh" "$work/build/$cmd" "$file" "$@")
  fi
  read -r th _ med lo hi _ tb _ <<<"${r//$'\n'/ }"
  awk -v n="$name" -v b="$tb" -v h="$th" -v q="$med" -v lo="$lo" -v hi="$hi" 'BEGIN {
    printf "%-28s %9.4f %9.4f %8.3f %5.3f-%5.3f\n", n, b, h, q, lo, hi }'
}
for where in pin pipe; do
  row "sobrel manpages ﾛ $where" "$where" sobrel "$in/manpages-ja.txt"
  row "sobrel manpages ■ $where" "$where" sobrel "$in/manpages-ja.txt" $'\x81\xa1'
  row "sobrel kanji ﾛ $where" "$where" sobrel "$in/kanji.txt"
  row "utf8 manpages ﾛ $where" "$where" sobrel-utf8 "$in/manpages-ja.utf8" ﾛ
  row "utf8 manpages ■ $where" "$where" sobrel-utf8 "$in/manpages-ja.utf8" ■
  row "utf8 manpages ██ $where" "$where" sobrel-utf8 "$in/manpages-ja.utf8" ██
  row "utf8 kanji ﾛ $where" "$where" sobrel-utf8 "$in/kanji.utf8" ﾛ
done
# The layouts, a dense form and a font of the system, pinned: each option
# after FILE, which the command's parser takes in any order. -t has no
# terminal here and takes COLUMNS.
export COLUMNS=200
row "utf8 manpages -t pin" pin sobrel-utf8 "$in/manpages-ja.utf8" -t
row "utf8 manpages -n pin" pin sobrel-utf8 "$in/manpages-ja.utf8" -n
row "utf8 manpages -p half pin" pin sobrel-utf8 "$in/manpages-ja.utf8" -p half
row "utf8 manpages -f unifont pin" pin sobrel-utf8 "$in/manpages-ja.utf8" -f unifont
echo "median and low-high are the per-round ratios of head's time to base's."

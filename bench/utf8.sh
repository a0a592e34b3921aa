#!/bin/bash
# utf8.sh: the benchmark of sobrel-utf8. Builds a Release tree, makes the
# inputs (bench/inputs.sh) and the Japanese manual pages in UTF-8, and for
# each display character times sobrel-utf8 against its limit, cat of a
# file holding its own output (written fresh and read once, so that it is
# in the page cache), with sobrel on the same text in code page 932 beside
# it; sobrel-utf8 once in each form of its line writer that the processor
# runs (SOBREL_CPU), all in turn over the rounds, pinned to one processor.
# The first line names the processor and the form it chooses. Then the
# peak RSS of every case, start-up against cat of the one-line file, and
# the shell companion of earlier releases (tests/oracle) on the same text,
# once. It measures; it fails only when something does not run.
#
#   bench/utf8.sh     ROUNDS=N (default 11)  CPU=N (the processor to pin to)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=bench/common.sh
. bench/common.sh
bench_start 11 sobrel sobrel-utf8
utf8=$PWD/$build/sobrel-utf8
[ -s "$in/manpages-ja.utf8" ] || iconv -f CP932 -t UTF-8 "$in/manpages-ja.txt" >"$in/manpages-ja.utf8"
[ -s "$in/oneline.utf8" ] || iconv -f CP932 -t UTF-8 "$in/oneline.txt" >"$in/oneline.utf8"

echo "machine: $(nproc) CPUs, $(bench/cpu.sh), Linux $(uname -r)"
echo "$rounds rounds a case${pin:+, pinned to CPU $cpu}; load $(cut -d' ' -f1-3 /proc/loadavg)"
# The forms of sobrel-utf8's line writer that this processor runs, the one
# it chooses first; each runs under SOBREL_CPU (through env, which adds
# well under a millisecond to its runs).
mapfile -t forms < <(bench/cpu.sh "$utf8" | tail -n +2)
echo "sobrel-utf8's line writer: ${forms[0]} chosen; forms run here: ${forms[*]}"
echo "real text: $(cat "$in/manpages-ja.source"), in UTF-8 ($(stat -c %s "$in/manpages-ja.utf8") bytes)"
echo
printf '%-6s %-6s %8s %9s %8s %8s %8s %9s %9s %8s\n' case form out_MB utf8_s cat_s sobrel_s fastest \
  median low-high rss_KiB
declare -A fast rss best ratio
row() { # NAME CHAR CHAR-IN-CP932
  "$utf8" "$in/manpages-ja.utf8" "$2" >"$work/out"
  sync "$work/out"
  cat "$work/out" >/dev/null
  local cmds=() f r t_c t_s i t_u kib med lo hi
  for f in "${forms[@]}"; do
    cmds+=(env "SOBREL_CPU=$f" "$utf8" "$in/manpages-ja.utf8" "$2" ::)
  done
  r=$("${pin[@]}" "$stopwatch" "$rounds" /dev/null "${cmds[@]}" "$sobrel" "$in/manpages-ja.txt" "$3" \
    :: cat "$work/out")
  # A line a command, six fields: fastest, peak KiB, the median, lowest
  # and highest ratio to the last command, and the median time.
  mapfile -t lines <<<"$r"
  read -r t_s _ <<<"${lines[${#forms[@]}]}"
  read -r t_c _ <<<"${lines[${#forms[@]} + 1]}"
  for i in "${!forms[@]}"; do
    f=${forms[$i]}
    read -r t_u kib med lo hi _ <<<"${lines[$i]}"
    awk -v n="$1" -v f="$f" -v o="$(stat -c %s "$work/out")" -v u="$t_u" -v c="$t_c" -v s="$t_s" \
      -v q="$med" -v lo="$lo" -v hi="$hi" -v m="$kib" 'BEGIN {
      printf "%-6s %-6s %8.1f %9.4f %8.4f %8.4f %8.3f %9.3f %4.2f-%4.2f %8d\n", n, f, o / 1e6, u, c, s,
        u / c, q, lo, hi, m }'
    fast[$1.$f]=$(awk -v u="$t_u" -v c="$t_c" 'BEGIN { print u / c }')
    ratio[$1.$f]=$med
    [ "$i" -gt 0 ] && continue
    fast[$1]=${fast[$1.$f]}
    best[$1]=$t_u
    rss[$1]=$kib
  done
  rm -f "$work/out"
}
row ro ﾛ $'\xdb'
row square ■ $'\x81\xa1'
row blocks ██ $'\x81\xa1\x81\xa1'
echo "ro is the display character ﾛ (U+FF9B), square ■ (U+25A0), blocks ██ (U+2588 twice);"
echo "form the form of the line writer (SOBREL_CPU). fastest is the fastest sobrel-utf8 over the"
echo "fastest cat of its output; median and low-high are the per-round ratios; sobrel_s is sobrel"
echo "on the same text in code page 932."
echo

r=$("${pin[@]}" "$stopwatch" $((rounds * 30)) /dev/null "$utf8" "$in/oneline.utf8" :: cat "$in/oneline.utf8")
read -r t_u _ start _ _ _ t_c _ <<<"${r//$'\n'/ }"
awk -v u="$t_u" -v c="$t_c" -v q="$start" 'BEGIN {
  printf "start-up, the one-line file: sobrel-utf8 %.3f ms, cat %.3f ms; fastest %.3f, median %.3f\n",
    u * 1e3, c * 1e3, u / c, q }'
fast[start]=$(awk -v u="$t_u" -v c="$t_c" 'BEGIN { print u / c }')

# The shell companion once, with sobrel of this build in PATH, against the
# fastest sobrel-utf8 of the ro case above: the same text and the same
# display character, ﾛ, which both take when none is given. One round of
# sobrel-utf8 alone would be at the mercy of a single slow spell.
r=$(PATH=$PWD/$build:$PATH "${pin[@]}" "$stopwatch" 1 /dev/null sh tests/oracle/sobrel-utf8.sh \
  "$in/manpages-ja.utf8")
read -r t_o kib_o _ <<<"${r//$'\n'/ }"
t_u=${best[ro]}
awk -v o="$t_o" -v u="$t_u" -v m="$kib_o" 'BEGIN {
  printf "the shell companion: %.2f s, %d KiB at its peak; sobrel-utf8 %.4f s (ro): %.0fx faster\n", o, m, u, o / u }'
fast[oracle]=$(awk -v o="$t_o" -v u="$t_u" 'BEGIN { print o / u }')

echo
echo "targets (the fastest of each):"
check() { awk -v v="$2" -v t="$3" -v what="$1" -v cmp="${4:-le}" 'BEGIN {
  ok = cmp == "le" ? v <= t : v >= t
  printf "  %-40s %9.3f  (%s %s)  %s\n", what, v, cmp == "le" ? "at most" : "at least", t, ok ? "met" : "MISSED" }'; }
check "ﾛ, sobrel-utf8 / cat of its output" "${fast[ro]}" 1.0
check "■, sobrel-utf8 / cat of its output" "${fast[square]}" 0.6
check "██, sobrel-utf8 / cat of its output" "${fast[blocks]}" 0.6
peak=0
for v in "${rss[@]}"; do [ "$v" -gt "$peak" ] && peak=$v; done
check "peak RSS of any case, KiB" "$peak" 4096
check "start-up, sobrel-utf8 / cat" "${fast[start]}" 1.1
check "shell companion / sobrel-utf8" "${fast[oracle]}" 50 ge
# The targets of each form of the line writer where this processor runs
# it, the fastest against the fastest and the median of the rounds. The
# SSE2 form is held to the build before it by bench/ab.sh with
# SOBREL_CPU=sse2.
formcheck() { # WHAT KEY LIMIT
  if [ -z "${fast[$2]:-}" ]; then
    printf '  %-40s not run: this processor lacks the form\n' "$1"
    return
  fi
  check "$1" "${fast[$2]}" "$3"
  check "$1, median" "${ratio[$2]}" "$3"
}
formcheck "ﾛ, the avx512 form / cat" ro.avx512 0.85
formcheck "██, the avx512 form / cat" blocks.avx512 0.7
formcheck "ﾛ, the avx2 form / cat" ro.avx2 1.05

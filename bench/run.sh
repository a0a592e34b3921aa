#!/bin/bash
# run.sh: the benchmark. Builds a Release tool, makes its inputs (the
# Japanese manual pages of manpages-ja and generated text, bench/inputs.sh)
# and, for each input, times the tool against its limit: cat of a file
# holding the same output bytes, written fresh by the tool for the case
# and read once so that it is in the page cache. The tool and cat run in
# turn over many rounds, pinned to one processor; the table gives the
# fastest of each, the median of the per-round ratios and their spread.
# Then peak RSS, start-up against cat of the one-line file, and
# instructions per character under callgrind. It measures; it fails only
# when something does not run.
#
#   bench/run.sh     ROUNDS=N (default 15)  CPU=N (the processor to pin to)
#
# Inputs are kept in build/bench/inputs; scratch output goes to a mktemp
# directory (TMPDIR is honoured). The limit of the 100 MiB line needs its
# output there, about 14 GB, and as much memory for the page cache;
# without it that row has no limit.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=bench/common.sh
. bench/common.sh
bench_start 15 sobrel

echo "machine: $(nproc) CPUs, $(bench/cpu.sh)," \
  "$(awk '/MemTotal/ {printf "%.1f GiB", $2 / 1048576}' /proc/meminfo) memory, Linux $(uname -r)"
echo "compiler: $(c++ --version | head -n 1); $rounds rounds a case${pin:+, pinned to CPU $cpu};" \
  "load $(cut -d' ' -f1-3 /proc/loadavg)"
# sobrel's CR LF writer has one form on x86-64, SSE2, whatever the
# processor: an AVX form of it was no faster (bench/README.md), and
# SOBREL_CPU chooses among sobrel-utf8's forms alone (bench/utf8.sh).
echo "sobrel's writer: the sse2 form, its only one on x86-64"
echo "real text: $(cat "$in/manpages-ja.source")"
echo

dots4=$'\x81\xa1\x81\xa1' # ■■ in code page 932, a 4-byte display character

# chars FILE: the characters the tool draws from FILE read as DOS text (CR
# dropped, Ctrl-Z ends it): pairs from a lead byte on, and every other
# byte but LF. Counted once and kept beside the file.
chars() {
  if ! { [ -s "$1.chars" ] && [ "$1.chars" -nt "$1" ]; }; then
    perl -0777 -ne 's/\r//g; s/\x1a.*//s; my $n = 0;
      while (/([\x81-\x9f\xe0-\xfc][\s\S])|[^\n\x81-\x9f\xe0-\xfc]+/g) { $n += defined $1 ? 1 : $+[0] - $-[0] }
      print "$n\n"' "$1" >"$1.chars"
  fi
  cat "$1.chars"
}

# row NAME FILE ROUNDS [CHAR]: one row of the table; keeps the median
# ratio to cat as ratio[NAME], the fastest against the fastest as
# fast[NAME] and the peak RSS as rss[NAME]. The limit
# needs the output on disk and in page cache: without room for both it is
# left out.
printf '%-13s %7s %6s %8s %8s %8s %7s %7s %9s %8s %8s\n' case in_MB Mchars out_MB sobrel_s cat_s \
  fastest sob/cat low-high ns/char rss_KiB
declare -A ratio fast rss
row() {
  local name=$1 file=$2 n=$3
  shift 3
  local size dot=1 need disk mem out r
  if [ $# -gt 0 ] && [ -n "$1" ]; then dot=${#1}; fi
  size=$(stat -c %s "$file")
  need=$((size * 130 * dot)) # a byte of input is at most 128 dots and its share of row ends
  disk=$(($(df -Pk "$work" | awk 'NR == 2 { print $4 }') * 1024))
  mem=$(($(awk '/MemAvailable/ { print $2 }' /proc/meminfo) * 1024))
  if [ "$need" -lt $((disk * 9 / 10)) ] && [ "$need" -lt $((mem * 8 / 10)) ]; then
    "$sobrel" "$file" "$@" >"$work/out"
    # Written back to disk before the rounds: the kernel's writeback of
    # the fresh file would otherwise run in the middle of them and slow
    # the tool and cat at random.
    sync "$work/out"
    out=$(stat -c %s "$work/out")
    cat "$work/out" >/dev/null # into page cache
    r=$("${pin[@]}" "$stopwatch" "$n" /dev/null "$sobrel" "$file" "$@" :: cat "$work/out")
    rm -f "$work/out"
  else
    out=$("$sobrel" "$file" "$@" | wc -c)
    r="$("${pin[@]}" "$stopwatch" "$n" /dev/null "$sobrel" "$file" "$@") 0 0 0 0 0 0"
  fi
  local t_sob kib med lo hi t_cat f
  # The stopwatch prints a line for each command, read here as one.
  read -r t_sob kib med lo hi _ t_cat _ <<<"${r//$'\n'/ }"
  f=$(awk -v s="$t_sob" -v t="$t_cat" 'BEGIN { print (t > 0 ? s / t : 0) }')
  awk -v n="$name" -v i="$size" -v c="$(chars "$file")" -v o="$out" -v s="$t_sob" -v t="$t_cat" \
    -v f="$f" -v m="$kib" -v q="$med" -v lo="$lo" -v hi="$hi" 'BEGIN {
    printf "%-13s %7.2f %6.2f %8.1f %8.4f ", n, i / 1e6, c / 1e6, o / 1e6, s
    if (t > 0) printf "%8.4f %7.3f %7.3f %4.2f-%4.2f", t, f, q, lo, hi
    else printf "%8s %7s %7s %9s", "no room", "-", "-", "-"
    printf " %8.2f %8d\n", s / c * 1e9, m }'
  ratio[$name]=$med
  fast[$name]=$f
  rss[$name]=$kib
}
row real "$in/manpages-ja.txt" "$rounds"
row real_4byte "$in/manpages-ja.txt" "$rounds" "$dots4"
row prose "$in/prose.txt" "$rounds"
row prose_4byte "$in/prose.txt" "$rounds" "$dots4"
row kanji "$in/kanji.txt" "$rounds"
row ascii "$in/ascii.txt" "$rounds"
row line_1MiB "$in/line1.txt" "$rounds"
row line_100MiB "$in/line100.txt" 3
echo "MB is 10^6 bytes; ■■ (4byte) is the display character 0x81 0xA1 0x81 0xA1; fastest is the"
echo "fastest sobrel over the fastest cat, sob/cat the median of the per-round ratios and low-high"
echo "their range; ns/char is the fastest time per character."

# Through a pipe and into a file, the real text: the tool against cat of
# the same output through the same sink. A pipe's reader is woken for each
# write it has waited for, which costs most when the other processors
# sleep, so each sink is timed unpinned (the median of the rounds, with
# the range of the per-round ratios) and pinned to one processor (the
# fastest of each). The tool grows the pipe it writes to; the cat in
# front of the sink, like most programs, does not.
echo
echo "sinks, the real text: sobrel against cat of its output through the same sink"
printf '%-18s %9s %9s %8s %9s   %9s %9s %8s\n' sink sob_med cat_med sob/cat low-high sob_pin \
  cat_pin fastest
mp=$in/manpages-ja.txt
"$sobrel" "$mp" >"$work/out"
sync "$work/out"
cat "$work/out" >/dev/null # into page cache
# sink NAME TAIL OUT: TAIL is what follows the command in the shell (a
# pipe to a sink), OUT the file that the stopwatch gives it as stdout.
sink() {
  local u p
  u=$("$stopwatch" "$rounds" "$3" sh -c "\"\$0\" \"\$1\" $2" "$sobrel" "$mp" :: \
    sh -c "cat \"\$0\" $2" "$work/out")
  p=$("${pin[@]}" "$stopwatch" "$rounds" "$3" sh -c "\"\$0\" \"\$1\" $2" "$sobrel" "$mp" :: \
    sh -c "cat \"\$0\" $2" "$work/out")
  rm -f "$work/file"
  awk -v n="$1" -v u="${u//$'\n'/ }" -v p="${p//$'\n'/ }" 'BEGIN { split(u, a, " "); split(p, b, " ")
    printf "%-18s %9.4f %9.4f %8.3f %4.2f-%4.2f   %9.4f %9.4f %8.3f\n", n, a[6], a[12], a[3], a[4],
      a[5], b[1], b[7], b[1] / b[7] }'
}
sink "| cat >/dev/null" "| cat >/dev/null" /dev/null
sink "| wc -c" "| wc -c >/dev/null" /dev/null
fs=$(stat -f -c %T "$work")
if [ $(($(df -Pk "$work" | awk 'NR == 2 { print $4 }') * 1024)) -gt $(($(stat -c %s "$work/out") * 3)) ]
then
  sink "> file ($fs)" "" "$work/file"
else
  echo "> file: no room in $work for a second copy of the output"
fi
rm -f "$work/out" "$work/file"
echo "sob_med and cat_med are the median times, sob/cat the median of the per-round ratios and"
echo "low-high their range; sob_pin and cat_pin the fastest pinned, and fastest their ratio."

# The live feed: two full blocks of kanji and one more, then a pause of 1 s
# before the input ends. Each full block is written as it is complete,
# before the tool waits for more: the time from the feed to the first
# byte of output, the median of the rounds.
feed=$(printf '\x93\x8c\x8b\x9e\x91\xe5\x8d\xe3\x96\xbc\x8c\xc3\x89\xae\x95\x9f\x89\xaa\x8e\x44\x96\x79')
for ((i = 0; i < 5; i++)); do
  { date +%s%N >"$work/t0"; printf '%s\n' "$feed"; sleep 1; } | "$sobrel" /dev/stdin |
    { head -c 1 >/dev/null; date +%s%N >"$work/t1"; cat >/dev/null; }
  echo $((($(cat "$work/t1") - $(cat "$work/t0")) / 1000))
done | sort -n | awk '{ t[NR] = $1 } END {
  printf "live feed, two full blocks then a pause of 1 s: first byte after %.1f ms (%.1f-%.1f)\n",
    t[3] / 1e3, t[1] / 1e3, t[5] / 1e3 }'

echo
r=$("${pin[@]}" "$stopwatch" $((rounds * 30)) /dev/null "$sobrel" "$in/oneline.txt" :: cat "$in/oneline.txt")
read -r t_sob _ ratio_start lo hi _ t_cat _ <<<"${r//$'\n'/ }"
awk -v s="$t_sob" -v c="$t_cat" -v q="$ratio_start" -v lo="$lo" -v hi="$hi" 'BEGIN {
  printf "start-up, the one-line file: sobrel %.3f ms, cat of it %.3f ms, sob/cat %.3f (%.2f-%.2f)\n",
    s * 1e3, c * 1e3, q, lo, hi }'

# Instructions counted by callgrind for the whole process, start-up
# included, over the first 256 KiB of the real text; for information.
head -c $((256 << 10)) "$in/manpages-ja.txt" >"$work/small.txt"
ipc() {
  valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" "$sobrel" "$work/small.txt" "$@" \
    >/dev/null 2>&1
  awk -v i="$(awk '/^summary:/ { print $2 }' "$work/cg.out")" -v c="$(chars "$work/small.txt")" \
    'BEGIN { printf "%.1f", i / c }'
}
echo "instructions per character (callgrind, 256 KiB of the real text): $(ipc); with 4-byte dots: $(ipc "$dots4")"

echo
echo "targets (a ratio to cat: the fastest of each, as the target is set, then the median of the"
echo "rounds; the median moves with the machine's neighbours, see bench/README.md):"
# check WHAT VALUE LIMIT [MEDIAN]: a ratio of 0 was not measured (no room
# for the limit); a VALUE given as "=N" is a measured N, 0 included.
check() { awk -v v="$2" -v t="$3" -v what="$1" -v med="${4:-}" 'BEGIN {
  m = sub(/^=/, "", v); v += 0
  printf "  %-46s %8.3f  (at most %s)  %s", what, v, t, v == 0 && !m ? "not measured" : v <= t ? "met" : "MISSED"
  if (med != "") printf "; median %.3f, %s", med, med <= t ? "met" : "missed"
  printf "\n" }'; }
check "real text, sobrel / cat" "${fast[real]}" 0.7 "${ratio[real]}"
check "kanji, sobrel / cat" "${fast[kanji]}" 0.6 "${ratio[kanji]}"
check "ascii, sobrel / cat" "${fast[ascii]}" 0.85 "${ratio[ascii]}"
check "real text with 4-byte dots, sobrel / cat" "${fast[real_4byte]}" 0.45 "${ratio[real_4byte]}"
peak=0
for v in "${rss[@]}"; do
  [ "$v" -gt "$peak" ] && peak=$v
done
check "peak RSS of any case, KiB" "=$peak" 4095
check "RSS, 100 MiB line against 1 MiB line, %" \
  "=$(awk -v a="${rss[line_100MiB]}" -v b="${rss[line_1MiB]}" 'BEGIN { d = (a - b) / b * 100; print (d < 0 ? -d : d) }')" 9.999
check "start-up, sobrel / cat" "$(awk -v s="$t_sob" -v t="$t_cat" 'BEGIN { print s / t }')" 1.1 "$ratio_start"

#!/bin/bash
# options.sh: sobrel-utf8 with its layout options beside the same build
# without them, on the benchmark's manual pages in UTF-8: each option set
# and the plain command in turn over the rounds, pinned to one processor,
# writing to /dev/null, with the display character ﾛ. For each: the
# fastest time, the output's size, and the median and range of the
# per-round ratio of its time per output byte to the plain command's.
# Then the peak RSS of each. It measures; it fails only when something
# does not run.
#
#   bench/options.sh ["OPTIONS"...]   ROUNDS=N (default 11)  CPU=N
#
# Without arguments the option sets are -t on a 200-column terminal
# (COLUMNS=200, standard output being no terminal), -n, and -c -w 120.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=bench/common.sh
. bench/common.sh
bench_start 11 sobrel-utf8
utf8=$PWD/$build/sobrel-utf8
text=$in/manpages-ja.utf8
[ -s "$text" ] || iconv -f CP932 -t UTF-8 "$in/manpages-ja.txt" >"$text"
sets=("$@")
[ ${#sets[@]} -gt 0 ] || sets=("-t" "-n" "-c -w 120")
export COLUMNS=200

echo "machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')," \
  "Linux $(uname -r); $rounds rounds a case${pin:+, pinned to CPU $cpu}; load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "real text: $(cat "$in/manpages-ja.source"), in UTF-8 ($(stat -c %s "$text") bytes); COLUMNS=200"
echo
plain=$("$utf8" "$text" | wc -c)
printf '%-14s %9s %9s %8s %9s %9s %8s\n' options out_MB plain_s time_s per_byte low-high rss_KiB
for s in "${sets[@]}"; do
  # shellcheck disable=SC2086 # the options, a word each
  size=$("$utf8" $s "$text" | wc -c)
  # shellcheck disable=SC2086
  r=$("${pin[@]}" "$stopwatch" "$rounds" /dev/null "$utf8" $s "$text" :: "$utf8" "$text")
  read -r t kib med lo hi _ tp _ <<<"${r//$'\n'/ }"
  awk -v n="$s" -v o="$size" -v p="$plain" -v t="$t" -v tp="$tp" -v q="$med" -v lo="$lo" \
    -v hi="$hi" -v m="$kib" 'BEGIN {
    f = p / o  # the ratio of times, turned into one of times per output byte
    printf "%-14s %9.1f %9.4f %8.4f %9.3f %4.2f-%4.2f %8d\n", n, o / 1e6, tp, t, q * f, lo * f, hi * f, m }'
done
echo "per_byte and low-high: the per-round ratio of the time per output byte to that of the"
echo "plain command (no option, $((plain / 1000000)) MB of output); plain_s and time_s the fastest."

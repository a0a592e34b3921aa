#!/bin/bash
# forms.sh: sobrel-utf8's forms of one build side by side. The dense
# forms (-p half, quad, braille) against the default form on the Japanese
# manual pages in UTF-8, all in turn over the rounds, pinned to one
# processor; then the pictures (-E png, -E svg) on 1 MB of the same text,
# with their time and peak RSS. It measures; it fails only when something
# does not run.
#
#   bench/forms.sh     ROUNDS=N (default 11)  CPU=N (the processor to pin to)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=bench/common.sh
. bench/common.sh
bench_start 11 sobrel-utf8
utf8=$PWD/$build/sobrel-utf8
[ -s "$in/manpages-ja.utf8" ] || iconv -f CP932 -t UTF-8 "$in/manpages-ja.txt" >"$in/manpages-ja.utf8"
# 1 MB of the text in lines of 512 columns, each a block of -w 0 as wide
# as a block holds; the SVG takes as many of them as the 32767 pixels a
# side of SVG allow at scale 1 (a block and its empty line are 17 rows).
python3 - "$in/manpages-ja.utf8" "$work/mb.utf8" <<'PY'
import sys
t = open(sys.argv[1], encoding="utf-8").read().replace("\n", "")
out, line, cols, n = [], "", 0, 0
for ch in t:
    # A glyph column a byte of code page 932; a character it lacks is
    # drawn as the two-byte geta mark.
    try:
        w = len(ch.encode("cp932"))
    except UnicodeEncodeError:
        w = 2
    if cols + w > 512:
        n += len(line.encode()) + 1
        if n > 1000000:
            break
        out.append(line + "\n")
        line, cols = "", 0
    line += ch
    cols += w
open(sys.argv[2], "w", encoding="utf-8").write("".join(out))
PY
head -n $((32767 / 17)) "$work/mb.utf8" >"$work/svg.utf8"
# The default layout at scale 4 is 320 pixels wide, and a picture has at
# most 2^28 pixels: 200 lines of at most 512 columns are at most 11378
# blocks of 9 columns or more (a two-byte glyph at column 9 starts the
# next), of 17 rows of 4 pixels, 773,704 pixels high.
head -n 200 "$work/mb.utf8" >"$work/scale4.utf8"
echo "machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')," \
  "Linux $(uname -r); $rounds rounds a case${pin:+, pinned to CPU $cpu}; load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "real text: $(cat "$in/manpages-ja.source"), in UTF-8 ($(stat -c %s "$in/manpages-ja.utf8") bytes)"
echo
# Six fields a command: fastest, peak KiB, the median, lowest and highest
# ratio to the last command (the default form), and the median time.
r=$("${pin[@]}" "$stopwatch" "$rounds" /dev/null "$utf8" -p half "$in/manpages-ja.utf8" \
  :: "$utf8" -p quad "$in/manpages-ja.utf8" :: "$utf8" -p braille "$in/manpages-ja.utf8" \
  :: "$utf8" -n "$in/manpages-ja.utf8" :: "$utf8" "$in/manpages-ja.utf8")
printf '%-8s %9s %8s %9s %9s %8s\n' form fastest_s out_MB median low-high rss_KiB
i=0
for f in half quad braille -n dot; do
  i=$((i + 1))
  read -r t kib med lo hi _ <<<"$(sed -n "${i}p" <<<"$r")"
  args=(-p "$f")
  [ "$f" = dot ] && args=()
  [ "$f" = -n ] && args=(-n)
  o=$("$utf8" "${args[@]}" "$in/manpages-ja.utf8" | wc -c)
  awk -v n="$f" -v t="$t" -v o="$o" -v q="$med" -v lo="$lo" -v hi="$hi" -v m="$kib" 'BEGIN {
    printf "%-8s %9.4f %8.1f %9.3f %4.2f-%4.2f %8d\n", n, t, o / 1e6, q, lo, hi, m }'
done
echo "median and low-high are each round's time over that of the default form (dot) in the"
echo "same round; -n is the default form through the layout, the path the dense forms take."
echo

echo "pictures of $(stat -c %s "$work/mb.utf8") bytes of the text, in $(wc -l <"$work/mb.utf8") lines:"
printf '%-28s %8s %9s %10s %8s\n' case in_MB fastest_s out_MB rss_KiB
pr=$((rounds < 5 ? rounds : 5))
pic() { # NAME TEXT ARGS...
  local name=$1 text=$2 t kib
  shift 2
  read -r t kib _ <<<"$("${pin[@]}" "$stopwatch" "$pr" "$work/pic" "$utf8" "$@" "$text")"
  awk -v n="$name" -v i="$(stat -c %s "$text")" -v t="$t" -v o="$(stat -c %s "$work/pic")" -v m="$kib" 'BEGIN {
    printf "%-28s %8.2f %9.4f %10.2f %8d\n", n, i / 1e6, t, o / 1e6, m }'
}
m=$work/mb.utf8
pic "text, -w 0" "$m" -w 0
pic "png, -w 0 --scale=1" "$m" -w 0 --scale=1 -E png
pic "png, default layout, scale 4" "$work/scale4.utf8" -E png
pic "png, -w 0, a gradient" "$m" -w 0 --scale=1 --gradient=red,blue -E png
pic "svg, -w 0 --scale=1" "$work/svg.utf8" -w 0 --scale=1 -E svg
pic "png of the same" "$work/svg.utf8" -w 0 --scale=1 -E png
pic "html of the same" "$work/svg.utf8" -w 0 --scale=1 -E html

#!/bin/bash
# fonts.sh [BASE]: the benchmark of sobrel-utf8 with the fonts of the
# system (-f). Builds a Release tree and the inputs (bench/inputs.sh),
# and, given a commit BASE, sobrel-utf8 as built at BASE beside it. Then,
# all in turn over the rounds, pinned to one processor: the start-up of a
# one-line text with no font, with Unifont's OpenType file by its path,
# with -f unifont (a font file's name), -f jiskan16-2004-1 (a compressed
# PCF) and a fontconfig pattern, each of both builds, figlet with its
# standard font on the same text, and the floors of the libraries alone
# (bench/floor.cc); a line of 60 kanji from jiskan16-2004-1; then -f
# unifont on the Japanese manual pages in UTF-8 against the built-in font
# on the same text. For each: the fastest and the median time, the median
# and range of the per-round ratios, the peak RSS; then the targets. It
# measures; it fails only when something does not run.
#
#   bench/fonts.sh [BASE]   ROUNDS=N (default 11; start-up 30 times as many, 60 kanji 10)  CPU=N
set -euo pipefail
cd "$(dirname "$0")/.."
base=${1:-}
# shellcheck source=bench/common.sh
. bench/common.sh
bench_start 11 sobrel-utf8 bench_floor
utf8=$PWD/$build/sobrel-utf8
floor=$PWD/$build/bench/bench_floor
[ -s "$in/manpages-ja.utf8" ] || iconv -f CP932 -t UTF-8 "$in/manpages-ja.txt" >"$in/manpages-ja.utf8"
otf=/usr/share/fonts/opentype/unifont/unifont.otf
pcf=/usr/share/fonts/X11/misc/jiskan16-2004-1.pcf.gz
pattern='IPAGothic:pixelsize=24'
for f in "$otf" "$pcf"; do
  [ -f "$f" ] || { echo "fonts.sh: $f is missing (tools/deps.sh bench installs it)" >&2; exit 1; }
done
command -v figlet >/dev/null || { echo "fonts.sh: figlet is missing" >&2; exit 1; }
# A few characters that every font here draws, two of them kanji, which
# jiskan16 draws and the built-in font does not replace.
text='東雲 sobrel'

builds=(head)
declare -A exe=([head]=$utf8)
if [ -n "$base" ]; then
  mkdir "$work/src"
  git archive "$base" | tar -x -C "$work/src"
  cmake -S "$work/src" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DSOBREL_TESTS=OFF \
    -DSOBREL_BENCH=OFF >/dev/null
  cmake --build "$work/build" -j"$(nproc)" --target sobrel-utf8 >/dev/null
  builds=(base head)
  exe[base]=$work/build/sobrel-utf8
fi

echo "machine: $(nproc) CPUs, $(bench/cpu.sh), Linux $(uname -r)"
echo "$rounds rounds a case${pin:+, pinned to CPU $cpu}; load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "head: the working tree at $(git rev-parse --short HEAD)${base:+; base: $(git rev-parse --short "$base")}"
echo "$(figlet -v | grep -o 'Version: [^,]*' | sed 's/Version: /figlet /'), $(fc-match --version 2>&1 | head -n 1)"
echo

# The start-up cases: a label and the arguments before -m.
labels=("no font" "-f unifont.otf, by its path" "-f unifont" "-f jiskan16-2004-1" "-f '$pattern'")
args=("" "-f $otf" "-f unifont" "-f jiskan16-2004-1" "-f $pattern")
# Both builds of a case run one after the other, so that each follows a
# run of its own kind: a start right after fontconfig's is a little slower.
cmds=() names=()
for i in "${!labels[@]}"; do
  for b in "${builds[@]}"; do
    # shellcheck disable=SC2206 # the arguments split at their spaces; none is in a name
    cmds+=("${exe[$b]}" ${args[$i]} -m "$text" ::)
    names+=("$b|${labels[$i]}")
  done
done
cmds+=("$floor" fc "$pattern" :: "$floor" ft "$otf" :: "$floor" gz "$pcf" ::)
names+=("floor|fontconfig alone: FcInit, FcFontMatch" "floor|FreeType alone: the face of unifont.otf"
  "floor|zlib alone: jiskan16-2004-1.pcf.gz inflated")
cmds+=(figlet -f standard "$text")
names+=("|figlet -f standard")
r=$("${pin[@]}" "$stopwatch" $((rounds * 30)) /dev/null "${cmds[@]}")
mapfile -t lines <<<"$r"
read -r t_fig _ <<<"${lines[${#names[@]} - 1]}"
echo "start-up, -m '$text', $((rounds * 30)) rounds:"
printf '%-5s %-44s %8s %8s %9s %11s %8s\n' build case fast_ms med_ms to_figlet low-high rss_KiB
declare -A fast kib1
for i in "${!names[@]}"; do
  read -r t kib q lo hi m <<<"${lines[$i]}"
  awk -v b="${names[$i]%%|*}" -v n="${names[$i]#*|}" -v t="$t" -v m="$m" -v q="$q" -v lo="$lo" \
    -v hi="$hi" -v k="$kib" 'BEGIN {
    printf "%-5s %-44s %8.3f %8.3f %9.3f %5.2f-%5.2f %8d\n", b, n, t * 1e3, m * 1e3, q, lo, hi, k }'
  fast[${names[$i]}]=$(awk -v t="$t" -v f="$t_fig" 'BEGIN { print t / f }')
  kib1[${names[$i]}]=$kib
done
echo "fast_ms and med_ms are the fastest and the median time; to_figlet and low-high the median"
echo "and range of the per-round ratios to figlet."
echo

# A line of 60 kanji, the start of the kanji text, from jiskan16-2004-1:
# every glyph from the compressed font, beside the built-in font.
kanji=$(head -c 120 "$in/kanji.txt" | iconv -f CP932 -t UTF-8)
cmds=() names=()
for b in "${builds[@]}"; do
  cmds+=("${exe[$b]}" -f jiskan16-2004-1 -m "$kanji" ::)
  names+=("$b|-f jiskan16-2004-1")
done
cmds+=("$utf8" -m "$kanji")
names+=("head|the built-in font")
r=$("${pin[@]}" "$stopwatch" $((rounds * 10)) /dev/null "${cmds[@]}")
mapfile -t lines <<<"$r"
echo "a line of 60 kanji, $((rounds * 10)) rounds:"
printf '%-5s %-44s %8s %8s %9s\n' build case fast_ms med_ms rss_KiB
for i in "${!names[@]}"; do
  read -r t kib _ _ _ m <<<"${lines[$i]}"
  awk -v b="${names[$i]%%|*}" -v n="${names[$i]#*|}" -v t="$t" -v m="$m" -v k="$kib" 'BEGIN {
    printf "%-5s %-44s %8.3f %8.3f %9d\n", b, n, t * 1e3, m * 1e3, k }'
done
echo

# -f unifont on the manual pages against the built-in font on the same
# text, each of both builds beside the built-in font of head.
cmds=() names=()
for b in "${builds[@]}"; do
  cmds+=("${exe[$b]}" -f unifont "$in/manpages-ja.utf8" ::)
  names+=("$b|-f unifont")
done
cmds+=("$utf8" "$in/manpages-ja.utf8")
names+=("head|the built-in font")
r=$("${pin[@]}" "$stopwatch" "$rounds" /dev/null "${cmds[@]}")
mapfile -t lines <<<"$r"
read -r t_in kib_in _ <<<"${lines[${#names[@]} - 1]}"
chars=$(iconv -f UTF-8 -t UTF-32LE "$in/manpages-ja.utf8" | od -An -v -tx4 -w4 | sort -u | wc -l)
echo "the manual pages in UTF-8 ($(stat -c %s "$in/manpages-ja.utf8") bytes, $chars distinct characters), $rounds rounds:"
printf '%-5s %-20s %9s %9s %10s %10s %11s %8s\n' build case fast_s med_s to_builtin median low-high rss_KiB
declare -A rss
for i in "${!names[@]}"; do
  read -r t kib q lo hi m <<<"${lines[$i]}"
  awk -v b="${names[$i]%%|*}" -v n="${names[$i]#*|}" -v t="$t" -v m="$m" -v c="$t_in" -v q="$q" \
    -v lo="$lo" -v hi="$hi" -v k="$kib" 'BEGIN {
    printf "%-5s %-20s %9.4f %9.4f %10.3f %10.3f %5.2f-%5.2f %8d\n", b, n, t, m, t / c, q, lo, hi, k }'
  fast[text.${names[$i]}]=$(awk -v t="$t" -v c="$t_in" 'BEGIN { print t / c }')
  rss[${names[$i]}]=$kib
done
echo "to_builtin is the fastest over the fastest of the built-in font; median and low-high the"
echo "per-round ratios."
echo

echo "targets (the fastest of each):"
check() { awk -v v="$2" -v t="$3" -v what="$1" 'BEGIN {
  printf "  %-52s %9.3f  (at most %s)  %s\n", what, v, t, v <= t ? "met" : "MISSED" }'; }
for l in "${labels[@]:1}"; do
  check "start-up, $l / figlet" "${fast[head|$l]}" 1.0
done
check "-f unifont on the manual pages / the built-in font" "${fast[text.head|-f unifont]}" 2.0
# Memory: the built-in font's within today's bound, bench/utf8.sh's on any
# case; -f unifont's grows with the glyphs in use, not with the text: on
# the manual pages at most a page (4 KiB) a distinct character more than
# on the one-line text, for the part of the font file its drawing is read
# from and its glyph as kept.
check "peak RSS of the built-in font, KiB" "$kib_in" 4096
one=${kib1[head|-f unifont]} all=${rss[head|-f unifont]}
check "peak RSS of -f unifont, KiB, over the one-line text's" "$((all - one))" "$((4 * chars))"
echo "  (-f unifont: $all KiB on the manual pages, $one KiB on the one-line text;" \
  "$chars distinct characters)"

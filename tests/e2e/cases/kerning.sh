# sobrel-utf8 -k (each narrow glyph by its inked columns) and --spacing=N
# (N clear dots between glyphs). The glyphs wanted are the compiled font's
# rows (font_rows), cut here by their own dots: a glyph of one byte to the
# columns from its first set dot to its last, one with no set dot (a
# space) to four clear columns, half its eight; a glyph of two bytes whole.
companion || skip "the companion is not tried on this build"

# set_glyphs KERN GAP GLYPH...: the sixteen rows of the glyphs ("CODE CHAR"
# each, as block takes them), cut when KERN is k, side by side with GAP
# clear dots between them; '#' a set dot, a space a clear one.
set_glyphs() {
  local kern=$1 gap=$2 glyph
  shift 2
  local -a rows=()
  for glyph in "$@"; do
    # shellcheck disable=SC2086 # "CODE CHAR", split into its two words
    rows+=("$(font_rows $glyph)") || return 1
  done
  python3 -c '
import sys
kern, gap = sys.argv[1] == "k", int(sys.argv[2])
glyphs = []
for rows in sys.argv[3:]:
    words = rows.split()
    w = len(words[0]) * 4
    dots = [[int(h, 16) >> (w - 1 - x) & 1 for x in range(w)] for h in words]
    if kern and w == 8:
        inked = [x for x in range(w) if any(r[x] for r in dots)]
        dots = [r[inked[0]:inked[-1] + 1] if inked else [0] * 4 for r in dots]
    glyphs.append(dots)
for y in range(16):
    print((" " * gap).join("".join("#" if d else " " for d in g[y]) for g in glyphs))
' "$kern" "$gap" "${rows[@]}"
}

# The glyphs of "Hello World", of ill and of あい。, ｱ and 亜.
hello=("48 H" "65 e" "6c l" "6c l" "6f o" "20" "57 W" "6f o" "72 r" "6c l" "64 d")
ill=("69 i" "6c l" "6c l")

# -k: each letter cut to its ink, one clear dot between two, a space four
# clear dots; none before the first glyph or after the last. Every form
# of the text reads as the same dots: -p half, two rows a cell by the
# half blocks U+2580 (upper), U+2584 (lower) and U+2588 (full), and
# colour, its escape codes taken out.
run8 -k -w 0 -i '#' -m 'Hello World'
want_status 0; want_no_err
{ set_glyphs k 1 "${hello[@]}" && echo; } >want || exit 1
want_out want
run8 -k --color=red -w 0 -i '#' -m 'Hello World'
want_status 0; want_no_err
sed 's/\x1b\[[0-9;]*m//g' out >plain
cmp -s plain want || fail "-k in colour is not the dots of -k: $(cmp plain want)"
run8 -k -p half -w 0 -m 'Hello World'
want_status 0; want_no_err
python3 -c '
import sys
rows = open(sys.argv[1]).read().split("\n")[:16]
half = {(0, 0): " ", (1, 0): "\u2580", (0, 1): "\u2584", (1, 1): "\u2588"}
for y in range(0, 16, 2):
    print("".join(half[(rows[y][x] == "#", rows[y + 1][x] == "#")] for x in range(len(rows[y]))))
print()
' want >half.want
want_out half.want

# Narrower than without -k, which gives each glyph its eight dots: ill
# is 24 dots, and cut far fewer.
run8 -w 0 -i '#' -m ill
wide=$(head -n 1 out | wc -c)
run8 -k -w 0 -i '#' -m ill
narrow=$(head -n 1 out | wc -c)
[ "$narrow" -lt "$wide" ] || fail "-k ill is $narrow bytes a row, not fewer than $wide"
{ set_glyphs k 1 "${ill[@]}" && echo; } >want || exit 1
want_out want

# Kana and kanji keep their sixteen columns, and half-width ｱ is narrow:
# cut as a letter is. A space of two bytes (U+3000) keeps its sixteen.
run8 -k -w 0 -i '#' -m $'\xe3\x81\x82\xef\xbd\xb1\xe4\xba\x9c\xe3\x80\x80A'
want_status 0; want_no_err
{ set_glyphs k 1 "2422 あ" "b1 ｱ" "3021 亜" "2121 ideographic" "41 A" && echo; } >want || exit 1
want_out want

# --spacing=N: N clear dots between glyphs, with -k or without, where
# each glyph keeps its eight or sixteen dots; 0 with -k sets the cut
# glyphs side by side.
while IFS='|' read -r opts kern gap; do
  # shellcheck disable=SC2086 # the options, a word each
  run8 $opts -w 0 -i '#' -m $'il\xe3\x81\x82A'
  want_status 0; want_no_err
  { set_glyphs "$kern" "$gap" "69 i" "6c l" "2422 あ" "41 A" && echo; } >want || exit 1
  want_out want
done <<'EOF_CASES'
--spacing=3|-|3
--spacing=0|-|0
-k|k|1
-k --spacing=0|k|0
-k --spacing=3|k|3
--spacing=3 -k|k|3
EOF_CASES

# --spacing=0 alone is the banner without it, byte for byte: the same
# glyphs, the same blocks, through the blocks of any width.
printf 'Hello, \xe4\xb8\x96\xe7\x95\x8c. \xe3\x81\x93\xe3\x82\x93\xe3\x81\xab\xe3\x81\xa1\xe3\x81\xaf\xe3\x80\x82\nab\n' >mixed.txt
while read -r opts; do
  # shellcheck disable=SC2086 # the options, a word each
  run8 $opts mixed.txt
  want_status 0
  cp out plain
  # shellcheck disable=SC2086
  run8 --spacing=0 $opts mixed.txt
  want_status 0
  cmp -s out plain || fail "--spacing=0 $opts differs from $opts: $(cmp out plain)"
done <<'EOF_CASES'
-i #

-w 40
-w 33 -c
-n -r -w 60
-w 0
-t
-p quad -w 41
--rainbow -w 50
EOF_CASES

# A layout breaks kerned glyphs at its width in dots, as Japanese text
# breaks: あい is 16 + 1 + 16 dots, within 35; 。 would make it 50, and
# may not begin a block, so い goes on with it. The first block ends at
# the width (no empty line after it), the second with the text. -r sets
# each block by its own dots, with no gap after it: i is at the right
# edge of 20 columns.
run8 -k -w 35 -i '#' -m $'\xe3\x81\x82\xe3\x81\x84\xe3\x80\x82'
want_status 0; want_no_err
{ set_glyphs k 1 "2422 あ" && set_glyphs k 1 "2424 い" "2123 。" && echo; } >want || exit 1
want_out want
run8 -k -r -w 20 -i '#' -m i
want_status 0; want_no_err
{ set_glyphs k 1 "69 i" | awk '{ printf "%20s\n", $0 }' && echo; } >want || exit 1
want_out want

# Bad spacings are refused as bad widths are: the message alone, with
# the range, and no usage lines.
while IFS='|' read -r arg said; do
  run8 "--spacing=$arg" -m x
  want_status 1
  want_err "^sobrel-utf8: $said\$"
  grep -q . out && fail "--spacing=$arg drew a banner"
  grep -q '^usage:' err && fail "--spacing=$arg: the usage lines before a bad value"
done <<'EOF_CASES'
65|invalid spacing: '65': 0 to 64
-1|invalid spacing: '-1': 0 to 64
x|invalid spacing: 'x': 0 to 64
|invalid spacing: '': 0 to 64
EOF_CASES

# In a picture, a dot a pixel at --scale=1: PIL's pixels of the PNG are
# the dots of the text, and the empty line after the block a clear row.
windows && exit 0
/usr/bin/python3 -c 'import PIL' 2>/dev/null || skip "python3-pil is not installed"
run8 -k -E png --scale=1 -w 0 -m 'Hello World'
want_status 0; want_no_err
cp out hello.png
{ set_glyphs k 1 "${hello[@]}" && echo; } >want || exit 1
/usr/bin/python3 -c '
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert("RGBA")
w, h = im.size
rows = ["".join("#" if im.getpixel((x, y))[3] else " " for x in range(w)) for y in range(h)]
want = open(sys.argv[2]).read().split("\n")[:-1]
want = [r.ljust(w) for r in want]
if rows != want:
    print("\n".join(rows))
    sys.exit(1)
' hello.png want >png.got || fail "-k's PNG is not the dots of -k: $(head -c 600 png.got)"

# sobrel-utf8 with the fonts of the system (-f), their fallback for a
# character the built-in font lacks, and bad fonts. The glyphs wanted are
# read from pcf2bdf's BDF text of the installed PCF files, and the
# built-in font's from Shinonome's, which it is made of.
companion || skip "the companion is not tried on this build"
"$utf8" -f unifont -m A >/dev/null 2>err || skip "this build has no fonts of the system: $(head -c 200 err)"
command -v pcf2bdf >/dev/null || skip "pcf2bdf is not installed"
misc=/usr/share/fonts/X11/misc

# cell FONT CODE...: the rows of the glyphs of CODE (hex, the font's own
# encoding) in FONT's PCF file, side by side, each in the font's cell:
# FONT_ASCENT and FONT_DESCENT rows, its advance (DWIDTH) wide, the
# bitmap placed by its bounding box; # for a set dot, a space for a clear.
cell() {
  local font=$1
  shift
  pcf2bdf "$misc/$font.pcf.gz" | awk -v codes="$*" '
    function hex(s, i, v) {
      v = 0
      for (i = 1; i <= length(s); i++) v = v * 16 + index("0123456789abcdef", tolower(substr(s, i, 1))) - 1
      return v
    }
    BEGIN { n = split(codes, want, " "); for (i = 1; i <= n; i++) at[hex(want[i])] = i }
    $1 == "FONT_ASCENT" { asc = $2 }
    $1 == "FONT_DESCENT" { desc = $2 }
    $1 == "ENCODING" { enc = $2 + 0 }
    $1 == "DWIDTH" { dw = $2 }
    $1 == "BBX" { w = $2; h = $3; x = $4; y = $5 }
    $1 == "BITMAP" { bitmap = 1; r = 0; next }
    $1 == "ENDCHAR" {
      bitmap = 0
      if (!(enc in at)) next
      k = at[enc]; found[k] = 1
      for (row = 0; row < asc + desc; row++) {
        line = ""
        br = row - (asc - y - h)
        for (c = 0; c < dw; c++) {
          bc = c - x; on = 0
          if (br >= 0 && br < h && bc >= 0 && bc < w) {
            d = substr(bits[br], int(bc / 4) + 1, 1)
            on = int(hex(d) / 2 ^ (3 - bc % 4)) % 2
          }
          line = line (on ? "#" : " ")
        }
        glyph[k, row] = line
      }
      rows = asc + desc
      next
    }
    bitmap { bits[r++] = $1 }
    END {
      for (i = 1; i <= n; i++) if (!found[i]) { print "no glyph " want[i] > "/dev/stderr"; exit 1 }
      for (row = 0; row < rows; row++) {
        line = ""
        for (i = 1; i <= n; i++) line = line glyph[i, row]
        print line
      }
    }'
}

# The chain: 𠮟 (JIS X 0213 plane 1, 0x4F54) and 漢 from jiskan16-2004-1,
# 𩸽 (plane 2, 0x7D4C) from jiskan16-2000-2, which come first; A from
# unifont after them, which the jiskan16 fonts lack. A message is a block
# of its own, followed by an empty line.
run8 -f jiskan16-2004-1,jiskan16-2000-2,unifont -i '#' -m $'\xf0\xa0\xae\x9f\xf0\xa9\xb8\xbd\xe6\xbc\xa2A'
want_status 0; want_no_err
{
  paste -d '' <(cell jiskan16-2004-1 4f54) <(cell jiskan16-2000-2 7d4c) \
    <(cell jiskan16-2004-1 3441) <(cell unifont 41)
  echo
} >want || exit 1
want_out want

# -k with the fonts of the system: a narrow glyph of theirs (Unifont's A
# and i) is cut to the columns from its first set dot to its last, a wide
# one (jiskan16's 漢) keeps its cell, one clear dot between two. From the
# 65,536th character on, the glyphs come from those kept of the run, and
# are cut as they were: every block of 漢A is the first.
inked() {
  awk '{ row[NR] = $0; for (i = 1; i <= length($0); i++) if (substr($0, i, 1) == "#") {
      if (!first || i < first) first = i; if (i > last) last = i } }
    END { for (r = 1; r <= NR; r++) print substr(row[r], first, last - first + 1) }'
}
run8 -k -f jiskan16-2004-1,unifont -w 0 -i '#' -m $'A\xe6\xbc\xa2i'
want_status 0; want_no_err
{
  paste -d ' ' <(cell unifont 41 | inked) <(cell jiskan16-2004-1 3441) <(cell unifont 69 | inked)
  echo
} >want || exit 1
want_out want
{ paste -d ' ' <(cell jiskan16-2004-1 3441) <(cell unifont 41 | inked) && echo; } >block || exit 1
printf '\xe6\xbc\xa2A\n%.0s' $(seq 25000) >kerned.txt
run8 -k -n -w 0 -f jiskan16-2004-1,unifont -i '#' kerned.txt
want_status 0; want_no_err
awk '{ b = b $0 "\n" } END { for (i = 0; i < 25000; i++) printf "%s", b }' block >want
want_out want

# A long text: 漢A漢A漢AA, ten columns, a full block of sobrel's, 10,000
# times over, 70,000 characters. The glyphs drawn are kept after the first
# 65,536 characters, so that the last blocks are drawn from there; every
# block is the same, no empty line between them.
printf '\xe6\xbc\xa2A\xe6\xbc\xa2A\xe6\xbc\xa2AA%.0s' $(seq 10000) >long.txt
run8 -f jiskan16-2004-1,unifont -i '#' long.txt
want_status 0; want_no_err
paste -d '' <(cell jiskan16-2004-1 3441) <(cell unifont 41) <(cell jiskan16-2004-1 3441) \
  <(cell unifont 41) <(cell jiskan16-2004-1 3441) <(cell unifont 41) <(cell unifont 41) \
  >block || exit 1
awk '{ b = b $0 "\n" } END { for (i = 0; i < 10000; i++) printf "%s", b }' block >want
want_out want

# A character that the fonts lack comes from the built-in font: 漢 is not
# in the JIS X 0201 font shnm8x16r, whose A is drawn; the built-in 漢 is
# Shinonome's, shnmk16 0x3441.
run8 -f shnm8x16r -i '#' -m $'A\xe6\xbc\xa2'
want_status 0; want_no_err
{
  paste -d '' <(cell shnm8x16r 41) <(cell shnmk16 3441)
  echo
} >want || exit 1
want_out want

# A 12-dot font in blocks of a width of 40 columns: three glyphs of 12 dots
# fit in 40, the fourth ends the block at the width (its rows, no empty
# line), the last block ends with the text. あいうえお are JIS 0x2422 to
# 0x242A.
run8 -f K12-2004-1 -w 40 -i '#' -m $'\xe3\x81\x82\xe3\x81\x84\xe3\x81\x86\xe3\x81\x88\xe3\x81\x8a'
want_status 0; want_no_err
{
  cell K12-2004-1 2422 2424 2426
  cell K12-2004-1 2428 242a
  echo
} >want || exit 1
want_out want

# The dense forms of a font's blocks: the PCF's dots, '#' or a space, read
# in cells of 1 x 2 (half), 2 x 2 (quad) or 2 x 4 (braille) dots, the rows
# padded with clear dots to whole cells, as the Unicode charts draw them:
# the half blocks U+2580 (upper), U+2584 (lower), U+2588 (full); the
# quadrants by the quarters each fills; braille dot k, bit k - 1 of the
# offset from U+2800, numbered 1, 2, 3, 7 down the left and 4, 5, 6, 8
# down the right. A clear cell is a space.
dense() {
  python3 -c '
import sys
form = sys.argv[1]
w, h = {"half": (1, 2), "quad": (2, 2), "braille": (2, 4)}[form]
quad = {0: " ", 1: "\u2598", 2: "\u259d", 3: "\u2580", 4: "\u2596", 5: "\u258c", 6: "\u259e",
        7: "\u259b", 8: "\u2597", 9: "\u259a", 10: "\u2590", 11: "\u259c", 12: "\u2584",
        13: "\u2599", 14: "\u259f", 15: "\u2588"}
braille = [[1, 4], [2, 5], [3, 6], [7, 8]]
rows = sys.stdin.read().split("\n")[:-1]
wide = max(len(r) for r in rows)
wide += -wide % w
rows = [r.ljust(wide) for r in rows]
rows += [" " * wide] * (-len(rows) % h)
for y in range(0, len(rows), h):
    line = ""
    for x in range(0, wide, w):
        on = [[rows[y + dy][x + dx] == "#" for dx in range(w)] for dy in range(h)]
        if not any(map(any, on)):
            line += " "
        elif form == "half":
            line += {(1, 0): "\u2580", (0, 1): "\u2584", (1, 1): "\u2588"}[(on[0][0], on[1][0])]
        elif form == "quad":
            line += quad[on[0][0] | on[0][1] << 1 | on[1][0] << 2 | on[1][1] << 3]
        else:
            line += chr(0x2800 + sum(1 << (braille[dy][dx] - 1) for dy in range(4) for dx in range(2) if on[dy][dx]))
    print(line)
' "$1"
}

# A font's blocks in each dense form: three glyphs of 12 dots, 36 dots, end
# in the middle of a byte; twelve rows are six rows of half blocks and of
# quadrants and three of braille. A quadrant row of 18 cells centred in 40
# columns has 11 spaces before it.
if command -v python3 >/dev/null; then
  aiu=$'\xe3\x81\x82\xe3\x81\x84\xe3\x81\x86'
  cell K12-2004-1 2422 2424 2426 >k12 || exit 1
  for form in half quad braille; do
    run8 -f K12-2004-1 -p $form -m "$aiu"
    want_status 0; want_no_err
    { dense $form <k12; echo; } >want
    want_out want
  done
  run8 -f K12-2004-1 -p quad -c -w 40 -m "$aiu"
  want_status 0; want_no_err
  { dense quad <k12 | sed 's/^/           /'; echo; } >want
  want_out want
fi

# Centred and right in a width: あいう, 36 dots of '#' in 40 columns, have 2
# and 4 spaces before each row.
for a in c:2 r:4; do
  run8 -f K12-2004-1 -"${a%:*}" -w 40 -i '#' -m $'\xe3\x81\x82\xe3\x81\x84\xe3\x81\x86'
  want_status 0; want_no_err
  { cell K12-2004-1 2422 2424 2426 | sed "s/^/$(printf "%${a#*:}s")/"; echo; } >want || exit 1
  want_out want
done

# Blocks at a width break as Japanese text breaks. Each case: the font,
# the width, the text, and the codes of the glyphs of the two blocks.
# - 。 (JIS 0x2123) may not begin a block, so う goes with it to the next
#   one, and the first block of three glyphs' room holds あい alone;
# - the same for a character that code page 932 lacks: the small katakana
#   ㇷ (JIS X 0213 plane 1, 0x2675);
# - an accented letter is a letter: in Unifont's room of three glyphs of
#   8 dots, "a né" breaks after the space, not inside the word, and the
#   space at the break is not drawn.
while IFS='|' read -r font width text first second; do
  run8 -f "$font" -w "$width" -i '#' -m "$(printf '%b' "$text")"
  want_status 0; want_no_err
  {
    # shellcheck disable=SC2086 # the codes are words
    cell "$font" $first
    # shellcheck disable=SC2086
    cell "$font" $second
    echo
  } >want || exit 1
  want_out want
done <<'EOF_CASES'
jiskan16-2004-1|48|\xe3\x81\x82\xe3\x81\x84\xe3\x81\x86\xe3\x80\x82|2422 2424|2426 2123
jiskan16-2004-1|48|\xe3\x81\x82\xe3\x81\x84\xe3\x81\x86\xe3\x87\xb7|2422 2424|2426 2675
unifont|24|a n\xc3\xa9|61|6e e9
EOF_CASES

# A 24-pixel outline font: blocks of 24 rows; two glyphs of 24 dots fill
# 48 columns, and the 漢 of the second block is the 漢 of the first.
if fc-list | grep -q IPAGothic; then
  run8 -f 'IPAGothic:pixelsize=24' -w 48 -i '#' -m $'\xe6\xbc\xa2\xe5\xad\x97\xe6\xbc\xa2'
  want_status 0; want_no_err
  [ "$(wc -l <out)" -eq 49 ] || fail "$(wc -l <out) lines, wanted 24 + 24 + 1"
  head -n 24 out | cut -c 1-24 >first
  sed -n 25,48p out >second
  cmp -s first second || fail "the second 漢 differs from the first"
  [ "$(awk 'length($0) != 48' <(head -n 24 out) | wc -l)" -eq 0 ] || fail "rows of the first block are not 48 dots"
  grep -q '#' first || fail "漢 at 24 pixels has no dot"
fi

# Without -f, a character the built-in font lacks comes from the font of
# the system that fontconfig finds for it, with no warning; with
# --no-fallback it is 〓 and reported, as the old companion drew it.
if fc-list | grep -q 'Unifont Upper'; then
  run8 -i '#' -m $'A\xf0\x9f\x98\x80'
  want_status 0; want_no_err
  cp out fallen
  run8 --no-fallback -i '#' -m $'A\xf0\x9f\x98\x80'
  want_status 1
  want_err 'U+1F600 .* is not in code page 932; drawn as'
  cmp -s out fallen && fail "the fallback drew 😀 as 〓"
  printf 'A\xe3\x80\x93\n' | old - '#' >want
  want_out want
  # A private-use code point (U+E000, of the user-defined area) and a
  # combining mark (U+0301) are 〓 and reported even with a fallback: a
  # font's private glyph is not the character, and a mark would vanish.
  run8 -i '#' -m $'\xee\x80\x80\xcc\x81'
  want_status 1
  want_err 'U+E000 .*is not in code page 932; drawn as'
  want_err 'U+0301 .*is not in code page 932; drawn as'
fi

# A code point that is no character, unassigned (U+0378, U+3040) or a
# noncharacter (U+FDD0), has no glyph, though Unifont claims one (a box
# with its digits): 〓 and reported, as for a character that no font has.
# A font named by -f still draws what it has, as for private use.
if [ -n "$(fc-list ':charset=378 fdd0 3040' family)" ]; then
  run8 -i '#' -m $'A\xcd\xb8\xef\xb7\x90\xe3\x81\x80'
  want_status 1
  for u in 0378 FDD0 3040; do want_err "U+$u .*is not in code page 932; drawn as"; done
  printf 'A\xe3\x80\x93\xe3\x80\x93\xe3\x80\x93\n' | old - '#' >want
  want_out want
  run8 -f unifont -i '#' -m $'\xcd\xb8\xef\xb7\x90\xe3\x81\x80'
  want_status 0; want_no_err
  { cell unifont 378 fdd0 3040; echo; } >want || exit 1
  want_out want
fi

# With -f a character that nothing draws is reported at its own line and
# byte offset, as without -f, and not where the text or its piece of 64
# KiB ends. Unifont has no glyph in the user-defined area (U+E000 on), and
# no fallback draws one. The second text is 65,535 line ends (they draw
# nothing without -n) and then U+E000, whose three bytes are cut by the
# end of the first piece of 65,536 bytes, a, and U+E001.
m='is not in code page 932; drawn as 〓'
printf 'ab\n\xee\x80\x80c\xee\x80\x81\n\xee\x80\x82\n' >where.txt
printf 'sobrel-utf8: where.txt: line %s: U+%s "%b" %s\n' "2 (byte offset 3)" E000 '\xee\x80\x80' "$m" \
  "2 (byte offset 7)" E001 '\xee\x80\x81' "$m" "3 (byte offset 11)" E002 '\xee\x80\x82' "$m" \
  >where.want
{
  head -c 65535 /dev/zero | tr '\0' '\n'
  printf '\xee\x80\x80a\xee\x80\x81'
} >far.txt
printf 'sobrel-utf8: far.txt: line 65536 (byte offset %s): U+%s "%b" %s\n' 65535 E000 \
  '\xee\x80\x80' "$m" 65539 E001 '\xee\x80\x81' "$m" >far.want
# The width's warnings are a font's blocks' too, as the built-in font's:
# Unifont's A is 8 dots and あ 16, as the built-in font's glyphs are, so
# each run says what it says without -f. 600 A are 4800 dots: with no
# width (-w 0) a block of 4096 dots cuts them, said in text and in a
# picture; in a width of 4096 columns the block breaks at the width,
# unsaid. あ is wider than a width of 8 columns, first in its line or after
# A; in 16 it fits.
head -c 600 /dev/zero | tr '\0' A >long600.txt
wide='a glyph is wider than the width of 8 columns; drawn alone'
long='long600.txt: a line is wider than a block of 512 glyph columns; broken there'
while IFS='|' read -r args said; do
  for f in "" "-f unifont"; do
    # shellcheck disable=SC2086 # the options, a word each
    run8 $f $args
    want_status 0
    if [ -n "$said" ]; then
      [ "$(tr -d '\r' <err)" = "sobrel-utf8: ${!said}" ] || fail "$f $args: $(head -c 300 err)"
    else
      want_no_err
    fi
  done
done <<'EOF_CASES'
-w 0 long600.txt|long
-w 0 -E svg long600.txt|long
-w 4096 long600.txt|
-w 8 -m あい|wide
-w 8 -m Aあ|wide
-w 16 -m Aあ|
EOF_CASES

for t in where far; do
  for f in "" "-f unifont" "-f unifont -w 80"; do
    # shellcheck disable=SC2086 # the options, a word each
    run8 $f $t.txt
    want_status 1
    tr -d '\r' <err | cmp -s - $t.want || fail "$t.txt, ${f:-without -f}: $(head -c 300 err)"
  done
done

# The README's examples of -f draw every character from the fonts that
# they name: with --no-fallback none is 〓 and reported. 😀 (U+1F600) is in
# Unifont Upper, not in Unifont, which ends at U+FFFF. An example of a
# family that is not installed is left out.
readme=${case_file%/tests/e2e/cases/*}/README.md
grep -E '^ +(build/release/)?sobrel-utf8 -f ' "$readme" >examples ||
  fail "the README has no example of -f"
while read -r _ args; do
  case $args in *IPAGothic*) fc-list | grep -q IPAGothic || continue ;; esac
  eval "run8 --no-fallback $args"
  want_status 0
  [ ! -s err ] || fail "the README's -f $args: $(head -c 300 err)"
done <examples

# Bad fonts and odd requests: a message that names the font, status 1,
# nothing drawn.
printf 'not a font\n' >bad.pcf
head -c 3000 /usr/share/fonts/opentype/unifont/unifont.otf >cut.otf
for c in "bad.pcf:font bad.pcf: unknown file format" "cut.otf:font cut.otf: horizontal metrics" \
  "missing.otf:font missing.otf: No such file or directory" \
  "No Such Family:font No Such Family: no font of the family" \
  "unifont:pixelsize=5000:a pixel size of 5000: 1 to 256" \
  "unifont:pixelsize=0:a pixel size of 0: 1 to 256"; do
  f=${c%%:font*}
  case $c in *pixelsize*) f=${c%:a pixel*} ;; esac
  run8 -f "$f" -m A
  want_status 1; want_size 0
  want_err "^sobrel-utf8: .*${c#"$f":}"
done
# A name that no file answers is a fontconfig pattern when it has the
# syntax of one, though it holds a path or a font file's suffix: its
# property file= must be a font that fontconfig knows. A folder is no
# font, as the system says, unless the font folders have a font of its
# name (one named unifont, here, is Unifont).
mkdir folder unifont
for c in ":file=/no/such.ttf|font :file=/no/such.ttf: no font of the file \"/no/such.ttf\" (the nearest is \".*\")" \
  "folder|font folder: Is a directory" "./folder|font ./folder: Is a directory" \
  "$PWD|font $PWD: Is a directory" "folder.otf|font folder.otf: Is a directory"; do
  [ "${c%%|*}" = folder.otf ] && mv folder folder.otf
  run8 -f "${c%%|*}" -m A
  want_status 1; want_size 0
  want_err "^sobrel-utf8: ${c#*|}\$"
done
mv folder.otf folder
if [ -f /usr/share/fonts/opentype/unifont/unifont.otf ]; then
  for f in ':file=/usr/share/fonts/opentype/unifont/unifont.otf' unifont; do
    run8 -f "$f" -i '#' -m A
    want_status 0; want_no_err
    { cell unifont 41; echo; } >want || exit 1
    want_out want
  done
fi
run8 -f ./missing.otf -m A
want_status 1; want_size 0; want_err "^sobrel-utf8: font ./missing.otf: No such file or directory$"
# A FIFO is no font, and its open would wait for a writer that never
# comes: refused at once, as a device is.
mkfifo font.fifo
for f in ./font.fifo /dev/null; do
  timeout 20 "$utf8" -f "$f" -m A >out 2>err
  st=$?
  want_status 1; want_size 0; want_err "^sobrel-utf8: font $f: not a file of data$"
done
for s in 0 257 5000 x; do
  run8 --size="$s" -f unifont -m A
  want_status 1; want_size 0; want_err "invalid pixel size: '$s': 1 to 256"
done

# Without FreeType a font is refused with a message that names it; the
# run without -f does not need it. NODLOPEN is a library whose dlopen
# finds nothing; a build under a sanitizer, whose runtime must be loaded
# first, refuses to run with it, and is not tried.
if [ -n "${NODLOPEN:-}" ] && [ -z "$wrapped" ] &&
  [ -z "$(LD_PRELOAD=$NODLOPEN "$utf8" --version 2>&1 >/dev/null)" ]; then
  LD_PRELOAD=$NODLOPEN run8 -f unifont -m A
  want_status 1; want_size 0; want_err "^sobrel-utf8: fonts need FreeType (libfreetype6)"
  LD_PRELOAD=$NODLOPEN run8 --no-fallback -m A
  want_status 0; want_no_err
fi

# The list of fonts: each a line, its family, style, sizes and file.
run8 --list-fonts
want_status 0
grep -q $'^Unifont:style=Regular\tany size\t' out || fail "--list-fonts lacks Unifont"

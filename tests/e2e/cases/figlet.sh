# sobrel-utf8 --figlet-font: its glyphs as a FIGlet (flf) or TOIlet (tlf)
# font, read back by the tools that read those fonts: Debian's figlet and
# toilet and Python's pyfiglet print a text in it as the rows that
# sobrel-utf8 -w 0 prints of the same text in the same form (trailing
# spaces and the empty lines between blocks aside).
companion || skip "sobrel-utf8 runs only natively or under wine"

# rows FILE: the rows of a banner, without trailing spaces or empty lines.
rows() { sed 's/ *$//' "$1" | sed '/^$/d'; }

# The font's own structure, read from the file: a header "flf2a" or
# "tlf2a", the hardblank, then height, baseline, the longest line, -1 (full
# width), the comment lines, print direction 0, full layout 0 and the
# count of code-tagged characters; then the comments, the 102 characters
# every font has, and the code-tagged ones; every glyph height lines ended
# by the endmark, the last by two; no line longer than the longest.
check_font() {
  awk -v sig="$2" '
    NR == 1 {
      if (substr($1, 1, 5) != sig) { print "signature " $1; exit 1 }
      h = $2; maxlen = $4; ncom = $6; ntag = $9
      if ($5 != -1 || $7 != 0 || $8 != 0 || NF != 9) { print "header " $0; exit 1 }
      next
    }
    NR <= 1 + ncom { next }
    {
      if (length($0) > maxlen) { print "line " NR " longer than " maxlen; exit 1 }
      if (row == 0 && glyphs >= 102 && !tag) {
        if ($1 !~ /^0x[0-9A-F]+$/) { print "no code tag at line " NR ": " $0; exit 1 }
        tags++; tag = 1
        next
      }
      row++
      end = substr($0, length($0), 1)
      if (row < h && length($0) > 1 && substr($0, length($0) - 1, 1) == end) { print "two endmarks before the last row at line " NR; exit 1 }
      if (row == h) {
        if (substr($0, length($0) - 1) != end end) { print "last row without two endmarks at " NR; exit 1 }
        glyphs++; row = 0; tag = 0
      }
    }
    END {
      if (row != 0) { print "a glyph cut short"; exit 1 }
      if (tags != ntag) { print tags " code tags, the header says " ntag; exit 1 }
      if (glyphs < 102) { print glyphs " glyphs"; exit 1 }
    }' "$1"
}

text='Hi こんにちは漢字'
have_figlet=$(command -v figlet)
have_toilet=$(command -v toilet)
have_pyfiglet=$(/usr/bin/python3 -c 'import pyfiglet' 2>/dev/null && echo yes)
# CI has them all (SOBREL_DECODERS=required); elsewhere those installed.
missing=""
[ -n "$have_figlet" ] || missing+=" figlet"
[ -n "$have_toilet" ] || missing+=" toilet"
[ -n "$have_pyfiglet" ] || missing+=" python3-pyfiglet"
if [ -n "$missing" ] && [ "${SOBREL_DECODERS:-}" = required ]; then
  fail "not installed:$missing"
fi
mkdir -p fonts
for form in '-p half' '-p dot -i #' '-p quad' '-p braille' '-p dot'; do
  # shellcheck disable=SC2086 # the form is words
  run8 -w 0 $form -m "$text"
  rows out >want
  for kind in flf tlf; do
    # A font of the text's characters, and one of all of code page 932.
    for from in text all; do
      args=()
      [ "$from" = text ] && args=(-m "$text")
      # shellcheck disable=SC2086
      run8 --figlet-font=$kind $form --no-fallback "${args[@]}"
      want_status 0; want_no_err
      # Apart by name: pyfiglet takes a .tlf before a .flf of the same name.
      cp out "fonts/s$kind.$kind"
      why=$(check_font out "${kind}2a") || fail "--figlet-font=$kind $form ($from): $why"
      if [ "$kind" = flf ] && [ -n "$have_figlet" ]; then
        figlet -f "$PWD/fonts/sflf.flf" -W -w 10000 -C utf8 "$text" >fig.out 2>err ||
          fail "figlet: $(head -c 200 err)"
        rows fig.out | cmp -s - want || fail "figlet -f ($form, $from) is not sobrel-utf8 -w 0 $form"
      fi
      if [ "$kind" = flf ] && [ -n "$have_pyfiglet" ]; then
        (cd fonts && /usr/bin/python3 -c '
import sys, pyfiglet
sys.stdout.write(pyfiglet.Figlet(font="sflf", width=10000).renderText(sys.argv[1]))' "$text") >py.out 2>err ||
          fail "pyfiglet: $(head -c 200 err)"
        rows py.out | cmp -s - want || fail "pyfiglet ($form, $from) is not sobrel-utf8 -w 0 $form"
      fi
      if [ "$kind" = tlf ] && [ -n "$have_toilet" ]; then
        toilet -d "$PWD/fonts" -f stlf.tlf -W -w 10000 "$text" >toi.out 2>err ||
          fail "toilet: $(head -c 200 err)"
        rows toi.out | cmp -s - want || fail "toilet -f ($form, $from) is not sobrel-utf8 -w 0 $form"
      fi
    done
  done
done

# With -f, the glyphs of the fonts: Unifont's é and Ä, which code page 932
# lacks, and its ASCII, in blocks of Unifont's sixteen rows.
if [ -n "$have_figlet" ] && "$utf8" -f unifont -m A >/dev/null 2>&1; then
  run8 -f unifont -w 0 -p half -m 'né Ä'
  rows out >want
  run8 --figlet-font=flf -f unifont -p half --no-fallback -m 'né Ä'
  want_status 0; want_no_err
  cp out fonts/u.flf
  grep -q '^0x00E9  U+00E9 é$' out || fail "-f unifont: no code tag of é"
  figlet -f "$PWD/fonts/u.flf" -W -w 10000 -C utf8 'né Ä' >fig.out 2>err
  rows fig.out | cmp -s - want || fail "figlet of -f unifont's font is not sobrel-utf8 -f unifont -w 0"
fi

# The whole of code page 932 in half blocks: 16-dot glyphs are 8 rows of
# 16 cells of 3 bytes, the longest line 48 bytes and its two endmarks;
# the characters beside the 95 of ASCII with a glyph of their own: the 63
# half-width katakana and the two-byte characters of code page 932.
run8 --figlet-font=flf -p half --no-fallback
want_status 0
read -r sig h base longest _ <out
[ "$sig $h $base $longest" = 'flf2a$ 8 7 50' ] || fail "the header of the half blocks' font: $(head -n 1 out)"
grep -q '^0xFF71  U+FF71 ｱ$' out || fail "no code tag of the half-width katakana a"
grep -q '^0x6F22  U+6F22 漢$' out || fail "no code tag of 漢"

# The endmark and the hardblank are bytes no glyph's row holds: with @ as
# the display text the endmark is #, with $ the hardblank is %.
run8 --figlet-font=flf --no-fallback -i @ -m a
want_status 0
[ "$(sed -n 6p out | tail -c 2)" = '#' ] || fail "the endmark beside a display text of @: $(sed -n 6p out)"
run8 --figlet-font=flf --no-fallback -i '$' -m a
[ "$(head -c 6 out)" = 'flf2a%' ] || fail "the hardblank beside a display text of \$: $(head -n 1 out)"

# A font holds no colour, and is no picture: refused, nothing written.
# shellcheck disable=SC2089 # the quotes are the message's
for c in "--color=red:a FIGlet font holds no colour: color its banners with toilet's filters" \
  "--rainbow:a FIGlet font holds no colour: color its banners with toilet's filters" \
  "-E svg:a FIGlet font is text: -E cannot go with --figlet-font" \
  "--figlet-font=ttf:invalid FIGlet font: 'ttf': flf or tlf"; do
  # shellcheck disable=SC2086,SC2090 # the options, a word each
  run8 ${c%%:*} --figlet-font=flf -m a
  want_status 1; want_size 0
  want_err "^sobrel-utf8: ${c#*:}$"
done

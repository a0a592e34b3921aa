# sobrel-utf8 prints UTF-8 text exactly as the old pipeline
#   sobrel IN CHR | tr -d '\r' | fold -b -w $((80 * n)) | iconv -f CP932 -t UTF-8
# does (tests/oracle), IN and CHR being the text and the display character
# converted to code page 932 and n the bytes of CHR, for every display
# character whose columns are its bytes in code page 932.
companion || skip "the companion cannot run beside a Windows or cross-built tool"


# Hiragana, katakana, kanji, ASCII, row-13 signs and half-width katakana
# on three lines; the nine letters before 漢 leave it no room, so a
# partial block is pushed out in the middle as well as at the end.
printf 'ひらがなとカタカナ、漢字。\nASCII: sobrel ①②\nabcdefghi漢 ｻﾝﾌﾟﾙ\n' >text

for chr in ﾛ '#' '##' ｱ ＃; do
  old text "$chr" >want
  run8 text "$chr"
  want_status 0; want_out want; want_no_err
  run8 - "$chr" <text
  want_status 0; want_out want; want_no_err
done
# ﾛ is the default, from a file and from standard input alike.
old text >want
for args in "text" "" "-"; do
  eval "run8 $args" <text
  want_status 0; want_out want; want_no_err
done

# Ten A make one full block: sixteen lines of ten glyph rows each, as the
# font gives A, with ﾛ for a set dot and one space for a clear one.
printf 'AAAAAAAAAA\n' >a10
: >want
for r in $rows_A; do
  for i in 1 2 3 4 5 6 7 8 9 10; do dots "$r" 8 '#'; done | sed 's/#/ﾛ/g' >>want
  echo >>want
done
run8 a10
want_status 0; want_out want; want_no_err

# --help and --version answer on stdout with status 0.
run8 --help
want_status 0; want_no_err
head -n 1 out | grep -q '^usage: sobrel-utf8 \[FILE \[CHAR\]\]$' || fail "--help: $(head -n 1 out)"
run8 --version
want_status 0; want_no_err
grep -q '^sobrel-utf8 (sobrel) [0-9][0-9.]*$' out || fail "--version: $(cat out)"


# sobrel-utf8 prints UTF-8 text exactly as the pipeline
#   sobrel IN CHR | tr -d '\r' | fold -b -w $((80 * n)) | iconv -f CP932 -t UTF-8
# does, IN and CHR being the text and the display character converted to
# code page 932 and n the bytes of CHR. It is a POSIX sh script, run here
# under dash; a Windows build has none, and a cross build cannot run it.
companion || skip "the companion cannot run beside a Windows or cross-built tool"
dash=$(command -v dash)
run8() { "$dash" "$utf8" "$@" >out 2>err; st=$?; }

# Hiragana, katakana, kanji, ASCII, row-13 signs and half-width katakana
# on three lines; the nine letters before 漢 leave it no room, so a
# partial block is pushed out in the middle as well as at the end.
printf 'ひらがなとカタカナ、漢字。\nASCII: sobrel ①②\nabcdefghi漢 ｻﾝﾌﾟﾙ\n' >text
iconv -f UTF-8 -t CP932 text >text.cp932

# A sobrel in PATH that must not be used: the one beside the companion is.
mkdir fake
printf '#!/bin/sh\necho fake\n' >fake/sobrel
chmod +x fake/sobrel

for chr in ﾛ ■ '##'; do
  c=$(printf '%s' "$chr" | iconv -f UTF-8 -t CP932)
  n=${#c} # bytes, as LC_ALL is C
  "$sobrel" text.cp932 "$c" | tr -d '\r' | fold -b -w $((80 * n)) | iconv -f CP932 -t UTF-8 >want
  PATH=$PWD/fake:$PATH run8 text "$chr"
  want_status 0; want_out want; want_no_err
  run8 - "$chr" <text
  want_status 0; want_out want; want_no_err
done
# ﾛ is the default, from a file and from standard input alike; the same
# pipeline with it made the last file but one.
"$sobrel" text.cp932 | tr -d '\r' | fold -b -w 80 | iconv -f CP932 -t UTF-8 >want
for args in "text" "text ''" "" "-"; do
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

# Through its #! line, --help and --version answer on stdout with status 0.
"$utf8" --help >out 2>err
st=$?
want_status 0; want_no_err
head -n 1 out | grep -q '^usage: sobrel-utf8 \[FILE \[CHAR\]\]$' || fail "--help: $(head -n 1 out)"
run8 --version
want_status 0; want_no_err
grep -q '^sobrel-utf8 (sobrel) [0-9][0-9.]*$' out || fail "--version: $(cat out)"

# Away from the tool, the one in PATH is used, and its messages come out
# in UTF-8: this sobrel is the real one given a file that does not exist.
mkdir alone path
cp "$utf8" alone/
printf '#!/bin/sh\nexec "%s" no/such/file\n' "$sobrel" >path/sobrel
chmod +x path/sobrel
printf 'ファイルがありません。\n' >want
PATH=$PWD/path:$PATH "$dash" alone/sobrel-utf8 text >out 2>err
st=$?
want_status 1; want_out want

# With no sobrel beside it or in PATH, it says so.
mkdir tools
for t in iconv tr fold mktemp rm; do ln -s "$(command -v $t)" tools/; done
PATH=$PWD/tools "$dash" alone/sobrel-utf8 text >out 2>err
st=$?
want_status 1; want_err 'sobrel is neither beside'
[ ! -s out ] || fail "stdout not empty"

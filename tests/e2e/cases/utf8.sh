# sobrel-utf8 prints UTF-8 text exactly as the old pipeline
#   sobrel IN CHR | tr -d '\r' | fold -b -w $((80 * n)) | iconv -f CP932 -t UTF-8
# does (tests/oracle), IN and CHR being the text and the display character
# converted to code page 932 and n the bytes of CHR, for every display
# character whose columns are its bytes in code page 932.
companion || skip "the companion is not tried under this emulator"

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
# 400 lines of words drawn by a fixed pseudo-random sequence: kana,
# kanji, ASCII with its backslash and tilde, half-width katakana, row-13
# signs, symbols, Greek and Cyrillic, full-width forms and characters
# that glibc's iconv writes as IBM extension codes, joined by nothing, a
# space or a TAB; every third line ends in CR LF, and some are empty.
awk 'BEGIN {
  n = split("こんにちは 世界 ひらがな カタカナ 漢字 東京 大阪 日本語 表示 端末 " \
    "Hello, world. sobrel 123 a-b_c (x) [y] {z} ~ \\ | @ #! " \
    "ｻﾝﾌﾟﾙ ｶﾞｷﾞｸﾞ ﾃｽﾄｰ ｡｢｣､･ ①②③⑳ ⅠⅡⅩ ㍉㌔㌢ № ℡ ㈱ ㊤ ∮∑∟⊿ " \
    "■□◆◇○●△▲ ※〒 →←↑↓ ＋－±×÷ ＝≠∞∴ ♂♀°′″℃ ￥＄￠￡％ ＃＆＊＠§ ☆★ " \
    "αβγ ΑΒΓ абв АБВ 髙﨑 ⅰⅱ ￤＇＂ ＡＢＣ ａｂｃ ０１２ ～∥￢", w, " ")
  x = 1
  for (line = 0; line < 400; line++) {
    x = (x * 75 + 74) % 65537
    k = x % 9
    s = ""
    for (i = 0; i < k; i++) {
      x = (x * 75 + 74) % 65537
      s = s (x % 4 == 0 ? "" : x % 4 == 1 ? "\t" : " ") w[1 + x % n]
    }
    printf "%s%s\n", s, line % 3 == 0 ? "\r" : ""
  }
}' >real.txt

# Every character that code page 932 encodes: the single bytes but CR
# and Ctrl-Z, at which sobrel would stop, then every lead and trail byte
# pair outside the user-defined area (lead bytes 0xF0-0xF9, which have no
# glyph and which sobrel-utf8 reports). Each pair is on a line of its
# own, so that iconv -c, which drops only the lead byte of a pair that
# it cannot convert, drops the trail byte with it or leaves a lone
# ASCII or half-width katakana character, which is taken out again. What
# is left is the 7,724 pairs that Python's cp932 codec decodes there.
awk 'BEGIN {
  for (b = 0; b < 128; b++) if (b != 13 && b != 26) printf "%c", b
  for (b = 161; b <= 223; b++) printf "%c", b
}' | iconv -f CP932 -t UTF-8 >every.txt
awk 'BEGIN {
  for (l = 129; l <= 252; l++) {
    if ((l > 159 && l < 224) || (l >= 240 && l <= 249)) continue
    for (t = 64; t <= 252; t++) if (t != 127) printf "%c%c\n", l, t
  }
}' | iconv -c -f CP932 -t UTF-8 |
  grep -v -x -e '' -e '[ -~]' -e $'\xef\xbd[\xa1-\xbf]' -e $'\xef\xbe[\x80-\x9f]' >pairs.txt
[ "$(wc -l <pairs.txt)" -eq 7724 ] || fail "$(wc -l <pairs.txt) pairs, not 7,724"
cat pairs.txt >>every.txt

for text in real.txt every.txt; do
  for chr in ﾛ '#' '##' ｱ ＃; do
    old "$text" "$chr" >want 2>err
    st=$?
    want_status 0; want_no_err
    run8 "$text" "$chr"
    want_status 0; want_out want; want_no_err
  done
done
run8 - <real.txt
old real.txt >want
want_status 0; want_out want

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

# Any display text of up to 16 bytes: a set dot is its bytes, a clear
# dot as many spaces as it takes columns, two for each wide or
# full-width character, one for any other (East Asian Width): ■ and █
# are ambiguous, 😀 and 漢 wide, é ambiguous. A (one column) and 亜 (two)
# make a partial block of three columns.
printf 'A亜\n' >a.txt
for d in "■ 1" "█ 1" "██ 2" "😀 2" "漢字 4" "é 1" "0123456789abcdef 16"; do
  # shellcheck disable=SC2086 # "CHAR COLUMNS", split into its two words
  set -- $d
  hashes=$(printf '%*s' "$2" '' | tr ' ' '#')
  block "$hashes" "41 A" "3021 亜" >rows || exit 1
  { sed -E "s/#{$2}/$1/g" rows; echo; } >want
  run8 a.txt "$1"
  want_status 0; want_out want; want_no_err
done
old a.txt █ >out 2>err
st=$?
want_status 1

# The text: a byte-order mark at its start is dropped, a CR dropped
# wherever it is, so that CR LF is a line end as LF is, and a Ctrl-Z,
# an ordinary control character here, is drawn as its blank glyph, with
# the text after it. The old companion refused the mark and stopped at
# the Ctrl-Z.
block '#' "41 A" "42 B" >rows || exit 1
{ sed 's/#/ﾛ/g' rows; echo; } >ab.want
block '#' "41 A" "1a" "42 B" >rows || exit 1
{ sed 's/#/ﾛ/g' rows; echo; } >azb.want
for c in '\xef\xbb\xbfAB ab' 'A\r\nB\r\n ab' '\xef\xbb\xbfA\r\n\r\nB\n ab' 'A\rB ab' 'A\x1aB azb'; do
  # shellcheck disable=SC2086 # "TEXT WANT", split into its two words
  set -- $c
  # shellcheck disable=SC2059 # the text is a printf format, escapes and all
  printf "$1" >t.txt
  run8 t.txt
  want_status 0; want_out "$2.want"; want_no_err
done
printf '\xef\xbb\xbfAB' >t.txt
old t.txt >out 2>err
st=$?
want_status 1
printf 'A\x1aB' >t.txt
old t.txt >out 2>err
cmp -s out azb.want && fail "the old companion drew past a Ctrl-Z"

# --help and --version answer on stdout with status 0.
run8 --help
want_status 0; want_no_err
head -n 1 out | grep -q '^usage: sobrel-utf8 \[OPTION\]\.\.\. \[FILE \[CHAR\]\]$' || fail "--help: $(head -n 1 out)"
run8 --version
want_status 0; want_no_err
grep -q '^sobrel-utf8 (sobrel) [0-9][0-9.]*$' out || fail "--version: $(cat out)"


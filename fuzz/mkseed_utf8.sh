#!/bin/bash
# mkseed_utf8.sh: writes the seed corpus of the UTF-8 target,
# fuzz/utf8_corpus/, from the kinds of text that the end-to-end cases of
# sobrel-utf8 try, and two with a failing output device. It leaves
# fuzz/utf8_regressions/ alone, as mkseed.sh leaves fuzz/regressions/.
# Each seed is: the display text's length less one plus 16 for a failing
# device and 32 for a last piece marked as last, its columns less one
# plus 16 times the twenty-thousands of bytes a failing device takes, the
# piece size less one, the display text, then the text (see utf8_fuzz.cc).
set -euo pipefail
cd "$(dirname "$0")"
rm -rf utf8_corpus
mkdir utf8_corpus

# seed NAME PIECE DISPLAY COLUMNS FORMAT: the text is printf FORMAT; FLAGS
# (16, 32 or both) and ROOM (0 to 15) are 0 unless set.
seed() {
  local len
  len=$(($(printf '%s' "$3" | wc -c) - 1 + ${flags:-0}))
  {
    printf "\\x$(printf %02x "$len")\\x$(printf %02x $(($4 - 1 + 16 * ${room:-0})))\\x$(printf %02x "$2")%s" "$3"
    # shellcheck disable=SC2059 # FORMAT is a printf format, escapes and all
    printf "$5"
  } >"utf8_corpus/$1"
}

ro=$'\xef\xbe\x9b' # ﾛ
seed a 255 "$ro" 1 'A'
seed lines 255 "$ro" 1 'AB\nCD\n'
seed crlf 255 "$ro" 1 'AB\r\nC\rD\r\n\x1aEF\n'
seed bom 255 "$ro" 1 '\xef\xbb\xbfA\xef\xbb\xbfB'
seed kana 255 "$ro" 1 'ひらがなとカタカナ、漢字。ｻﾝﾌﾟﾙ①②'
seed over 255 "$ro" 1 'ABCDEFGHI漢'
seed twins 255 "$ro" 1 '髙﨑ⅰⅱ¬∵'
seed lacking 255 "$ro" 1 'A😀B\xcc\x81\xee\x80\x80\xee\x9d\x97\xf3\xa0\x80\x81C'
seed invalid 255 "$ro" 1 'ab\nc\xed\xa0\x80d'
seed overlong 255 "$ro" 1 'a\xe0\x80\x80'
seed cut 255 "$ro" 1 'abc\xe3\x81'
seed cut_f4 255 "$ro" 1 'abc\xf4\x8f'
seed sjis 255 "$ro" 1 '\x88\x9f'
seed split 0 "$ro" 1 'A漢😀B'
seed split3 2 "$ro" 1 '\xef\xbb\xbf漢字😀'
flags=32 seed last 6 "$ro" 1 'AB漢\xe3\x81'
seed square 255 '■' 1 '亜\n'
seed blocks2 255 '██' 2 'A亜'
seed emoji 255 '😀' 2 'ABC'
seed wide16 255 '0123456789abcdef' 16 'A亜B'
seed sample 255 "$ro" 1 \
  "$(iconv -f CP932 -t UTF-8 ../examples/sample.txt | od -An -v -tx1 | tr -d ' \n' | sed 's/../\\x&/g')"
# A device that fails at once, under 210 full blocks that fill the
# output buffer more than twice, and one that fails after 20,000 bytes.
flags=16 seed full_at_once 255 "$ro" 1 "$(printf 'ABCDEFGHIJ%.0s' {1..210})"
flags=16 room=1 seed full_later 255 "$ro" 1 "$(printf 'ABCDEFGHIJ%.0s' {1..40})"

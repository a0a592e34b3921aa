#!/bin/bash
# mkseed.sh: writes the seed corpus, fuzz/corpus/, from the inputs of the
# unit and end-to-end tests, and two with a failing output device. It
# leaves fuzz/regressions/ alone: the inputs that once made the target
# fail are kept there by hand, and ctest replays both folders. Each
# seed is: the display argument's length plus 6 times the device number,
# the piece size less one, the display argument, then the input file (see
# sobrel_fuzz.cc).
set -euo pipefail
cd "$(dirname "$0")"
rm -rf corpus
mkdir corpus

# seed NAME PIECE DISPLAY FORMAT: the input file is printf FORMAT; DEV is
# the device, 0 unless set.
seed() {
  local len
  len=$(($(printf '%s' "$3" | wc -c) + 6 * ${dev:-0}))
  {
    printf "\\x$(printf %02x "$len")\\x$(printf %02x "$2")%s" "$3"
    # shellcheck disable=SC2059 # FORMAT is a printf format, escapes and all
    printf "$4"
  } >"corpus/$1"
}

a='\x88\x9f' # 亜
seed a 255 "" 'A'
seed lines 255 "" 'AB\nCD\n'
seed dos 255 "" 'AB\r\nC\rD\r\n\x1aEF\n'
seed ten 255 "" 'ABCDEFGHIJ'
seed five 255 "" "$a$a$a$a$a"
seed over 255 "" "ABCDEFGHI$a"
seed exact 255 "" "ABCDEFGH$a"
seed lead_end 255 "" 'A\x88'
seed lead_lf 255 "" '\x88\nA'
seed lead_nul 255 "" '\x88\x00A'
seed nul 255 "" 'A\x00B'
seed leads 255 "" '\x81\x40\x9f\xfc\xe0\x40\xfc\xfc\xf0\x40'
# The IBM extension drawn as its twins (ⅰ, Ⅰ, ￢, 髙), the user-defined area
# and a pair after the last code of lead byte 0xFC blank.
seed twins 255 "" '\xfa\x40\xfa\x4a\xfa\x54\xfb\xfc\xf9\xfc\xfc\x4c'
seed singles 255 "" '\x80\xa0\xdf\xfd\xfe\xff\t '
seed square 255 $'\x81\xa1' "$a\n"
seed percent 255 '%s\n' 'A'
seed four 255 abcd 'ABCDEFGHIJ'
seed refused 255 12345 'A'
seed split 0 "" "A${a}B"
seed split_cr 1 "" '\x88\r\x9f\r\nA'
seed sample 255 "" "$(od -An -v -tx1 ../examples/sample.txt | tr -d ' \n' | sed 's/../\\x&/g')"
# A device that fails at once, under 210 full blocks that fill the
# output buffer twice, and one that fails after 50,000 bytes
# (forty full blocks are 51,280).
dev=1 seed full_at_once 255 "" "$(printf 'ABCDEFGHIJ%.0s' {1..210})"
dev=3 seed full_later 255 "" "$(printf 'ABCDEFGHIJ%.0s' {1..40})"

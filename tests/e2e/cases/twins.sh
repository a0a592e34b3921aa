# The pairs of lead bytes 0xFA-0xFC that code page 932 assigns (its IBM
# extension) are drawn with the glyphs of their twins, the other codes of
# the same characters; the user-defined area and the unassigned codes
# after 0xFC4B stay blank.

# ￢ 0xFA54, ∵ 0xFA5B, Ⅰ 0xFA4A, ㈱ 0xFA58 and 髙 0xFBFC fill one full
# block, drawn as their twins 0x81CA (JIS 0x224C) and 0x81E6 (0x2268) of
# JIS X 0208, 0x8754 (0x2D35) and 0x878A (0x2D6A) of NEC row 13 and 0xEEE0
# (0x7C62) of the NEC-selected rows. Then 0xF040 and 0xF9FC, the ends of
# the user-defined area, and 0xFC4C, just after the last code of 0xFC,
# are three blank two-column cells: a partial block of spaces.
printf '\xfa\x54\xfa\x5b\xfa\x4a\xfa\x58\xfb\xfc\xf0\x40\xf9\xfc\xfc\x4c' >ibm.txt
block $'\xdb' "224c ￢" "2268 ∵" "2d35 Ⅰ" "2d6a ㈱" "7c62 髙" >rows || exit 1
tr -d '\n' <rows >full
printf '\r\n' >>full
cp full want
for r in $(seq 16); do printf '%48s\r\n' '' >>want; done
printf '\r\n' >>want
run ibm.txt
want_status 0; want_out want; want_no_err

# The same pairs drawn as their twins are the same bytes.
printf '\x81\xca\x81\xe6\x87\x54\x87\x8a\xee\xe0' >twins.txt
run twins.txt
want_status 0; want_out full; want_no_err

# Through the UTF-8 companion, and through the old pipeline of iconv and
# sobrel: glibc's iconv writes 髙, 﨑, ⅰ and ⅱ only as the IBM extension
# codes 0xFBFC, 0xFAB1, 0xFA40 and 0xFA41; ¬ and ∵ become 0x81CA and
# 0x81E6 of JIS X 0208. The first block is full (髙橋, a space, 山﨑 and a
# space), the second (ⅰⅱ, a space, ¬∵) partial; each row is a line.
companion || skip "the companion is not tried under this emulator"
[ "$(printf '髙﨑ⅰⅱ' | iconv -f UTF-8 -t CP932 | od -An -tx1 | tr -d ' \n')" = fbfcfab1fa40fa41 ] ||
  fail "iconv does not write the IBM extension codes"
printf '髙橋 山﨑 ⅰⅱ ¬∵\n' >text
block '#' "7c62 髙" "3636 橋" "20" "3b33 山" "7975 﨑" "20" >rows || exit 1
block '#' "7c71 ⅰ" "7c72 ⅱ" "20" "224c ￢" "2268 ∵" >>rows || exit 1
echo >>rows
sed 's/#/ﾛ/g' rows >want
"$utf8" text >out 2>err
st=$?
want_status 0; want_out want; want_no_err
old text >out 2>err
st=$?
want_status 0; want_out want; want_no_err

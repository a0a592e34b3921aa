# A two-byte character is never split by the length of a line or by the
# size of a read: 510 A then 亜 across bytes 511 and 512 of a line, and the
# same at the 64 KiB boundary of a file.

# 510 + 2 + 88 = 600 columns: 60 full blocks, the 52nd starting with 亜.
{ head -c 510 /dev/zero | tr '\0' A; printf '%s' "$sj_a"; head -c 88 /dev/zero | tr '\0' A; printf '\n'; } >line.txt
run line.txt
want_status 0; want_size $((60 * 1282))
row1=$(tail -c +$((51 * 1282 + 80 + 1)) out | head -c 16)
[ "$row1" = "$(dots 3FFF 16 $'\xdb')" ] || fail "row 1 of block 52 is not that of 亜"

# 65535 A then 亜: 6553 full blocks, then 5 A and 亜 in a partial block.
{ head -c 65535 /dev/zero | tr '\0' A; printf '%s' "$sj_a"; } >chunk.txt
run chunk.txt
want_status 0; want_size $((6553 * 1282 + 16 * (56 + 2) + 2))

# A lead byte as the last byte of the file still takes two columns (blank).
printf 'A\x88' >lead.txt
run lead.txt
want_status 0; want_size $((16 * (24 + 2) + 2))
[ "$(head -n 16 out | cut -b 9-24 | sort -u)" = "                " ] || fail "the lone lead byte is not blank"

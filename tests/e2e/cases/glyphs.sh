# Glyph rows reach stdout dot for dot, as the font files draw them.

# A alone, default display byte 0xDB: a partial block of one column.
printf 'A' >a.txt
: >want
for r in $rows_A; do dots "$r" 8 $'\xdb' >>want; printf '\r\n' >>want; done
printf '\r\n' >>want
run a.txt
want_status 0; want_out want; want_no_err

# An empty display argument is the default.
run a.txt ""
want_status 0; want_out want

# 亜 with the two-byte display character ■: every dot two bytes wide.
printf '%s\n' "$sj_a" >k.txt
: >want
for r in $rows_a; do dots "$r" 16 $'\x81\xa1' >>want; printf '\r\n' >>want; done
printf '\r\n' >>want
run k.txt $'\x81\xa1'
want_status 0; want_out want

# A fallback glyph takes the cell of its character on a terminal: without
# -f, 16 dots for a wide character and 8 for a narrow one, as the built-in
# font's are. a😀b is 8 + 16 + 8 dots wide: a and b are the built-in
# font's (its own runs of a and of b), and 😀, wide, comes from the font
# that fontconfig finds for it, asked at the size whose drawing fits 16
# dots. Ā (narrow) fits 8: aĀb is 24 dots wide.
companion || skip "the companion is not tried on this build"
"$utf8" -f unifont -m A >/dev/null 2>err || skip "this build has no fonts of the system: $(head -c 200 err)"
command -v fc-list >/dev/null || skip "fc-list is not installed"
[ -n "$(fc-list ':charset=1f600 100' file)" ] || skip "no font of the system has both U+1F600 and U+0100"

run8 -i '#' -m a
cut -c1-8 out >a.txt
run8 -i '#' -m b
cut -c1-8 out >b.txt

# within WIDE TEXT: TEXT's rows are a's, WIDE dots of the fallback with at
# least one dot set, then b's, and its block ends in an empty line.
within() {
  run8 -i '#' -m "$2"
  want_status 0; want_no_err
  [ "$(wc -l <out)" -eq 17 ] || fail "$2: $(wc -l <out) lines, wanted 16 rows and an empty line"
  [ -z "$(sed -n 17p out)" ] || fail "$2: the block does not end in an empty line"
  head -n 16 out >rows
  awk -v w=$((16 + $1)) 'length($0) != w { exit 1 }' rows || fail "$2: rows not $((16 + $1)) dots wide: $(head -n 1 rows | wc -c)"
  cut -c1-8 rows | cmp -s - <(head -n 16 a.txt) || fail "$2: the first 8 dots are not a's"
  cut -c$((9 + $1))- rows | cmp -s - <(head -n 16 b.txt) || fail "$2: the last 8 dots are not b's"
  cut -c9-$((8 + $1)) rows | grep -q '#' || fail "$2: the fallback's glyph is blank"
}
within 16 'a😀b'
within 8 'aĀb'

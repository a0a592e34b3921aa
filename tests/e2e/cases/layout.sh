# The input is DOS text and its line structure does not reach the output.

# Nothing to draw: no output at all, status 0.
: >empty.txt
printf '\n\r\n\n' >ends.txt
for f in empty.txt ends.txt; do
  run $f
  want_status 0; want_size 0; want_no_err
done

# A B LF C D LF is one partial block of four columns: the same as ABCD.
printf 'AB\nCD\n' >lines.txt
printf 'ABCD' >flat.txt
run flat.txt; cp out flat.out
want_size $((16 * (32 + 2) + 2))
run lines.txt
want_status 0; want_out flat.out

# CR LF line ends, stray CRs and a Ctrl-Z with text after it.
printf 'AB\r\nC\rD\r\n\x1aEF\n' >dos.txt
run dos.txt
want_status 0; want_out flat.out

# Ten single-byte characters, or five two-byte ones, are one full block:
# 16 rows of 80 bytes with nothing between them, then CR LF.
printf 'ABCDEFGHIJ' >ten.txt
printf '%s' "$sj_a$sj_a$sj_a$sj_a$sj_a" >five.txt
for f in ten.txt five.txt; do
  run $f
  want_status 0; want_size $((16 * 80 + 2))
  [ "$(head -c 1280 out | tr -d '\r\n' | wc -c)" -eq 1280 ] || fail "$f: row ends inside a full block"
done

# Nine single-byte characters then a two-byte one: the nine go out as a
# partial block, the two-byte character starts the next one.
printf 'ABCDEFGHI%s' "$sj_a" >over.txt
run over.txt
want_status 0; want_size $((16 * (72 + 2) + 2 + 16 * (16 + 2) + 2))
# Eight and a two-byte character fill the block exactly.
printf 'ABCDEFGH%s' "$sj_a" >exact.txt
run exact.txt
want_size $((16 * 80 + 2))

# With 4-byte dots a full block is 16 rows of 320 bytes.
run ten.txt abcd
want_status 0; want_size $((16 * 320 + 2))

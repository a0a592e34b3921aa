# Input streams through in flat memory, however long its lines: a 100 MB
# line without a line end, and a file of NULs. The peak resident set size
# stays far below the input's size (its output, 128 bytes a column, goes to
# /dev/null). Under a wrapper the inputs shrink and memory is not measured.
mb=100
[ -n "$wrapped" ] && mb=1

# peak FILE: runs sobrel on FILE, output dropped; the status is in $st and
# the peak resident set size in KiB in $kib.
peak() {
  if [ -n "$wrapped" ]; then
    "$sobrel" "$1" >/dev/null 2>err
    st=$?
    kib=0
  else
    /usr/bin/time -f %M -o rss "$sobrel" "$1" >/dev/null 2>err
    st=$?
    kib=$(tail -n 1 rss)
  fi
}

head -c $((mb * 1000000)) /dev/zero | tr '\0' A >line.txt
head -c $((mb * 100000)) /dev/zero >nul.txt
for f in line.txt nul.txt; do
  peak $f
  want_status 0; want_no_err
  [ "$kib" -lt 16384 ] || fail "$f: peak resident set $kib KiB"
done

# The NULs are characters like any other: 25 of them are two full blocks
# and a partial block of five blank columns.
head -c 25 /dev/zero >nul25.txt
run nul25.txt
want_status 0; want_size $((2 * (16 * 80 + 2) + 16 * (40 + 2) + 2))
[ "$(tr -d ' \r\n' <out | wc -c)" -eq 0 ] || fail "a NUL is not blank"

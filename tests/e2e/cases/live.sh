# A live feed: the blocks that are complete reach the output while the
# input stays open, and the block still pending waits for the end. The
# input is a fifo whose writer end this script holds on descriptor 3;
# twenty A fill two full blocks, three more a partial block. The fifo is
# a POSIX device: not under wine.

# feed COMMAND FULL: runs COMMAND on the fifo, writes the 23 A and waits
# until FULL bytes are out; got is how many were out then, and st the
# status once the input has ended. The deadline (20 s) only ends a run
# that never shows them; nothing here is timed.
feed() {
  rm -f feed
  mkfifo feed
  "$1" feed >out 2>err &
  pid=$!
  exec 3>feed
  printf 'AAAAAAAAAA\nAAAAAAAAAA\nAAA' >&3
  for ((i = 0; i < 400 && $(wc -c <out) < $2; i++)); do sleep 0.05; done
  got=$(wc -c <out)
  exec 3>&-
  wait $pid
  st=$?
}

if ! windows; then
  full=$((2 * (16 * 80 + 2)))
  feed "$sobrel" "$full"
  [ "$got" -eq "$full" ] ||
    fail "$got bytes before the input ended, wanted the two full blocks, $full"
  : >want
  for b in 1 2; do
    for r in $rows_A; do
      for i in 1 2 3 4 5 6 7 8 9 10; do dots "$r" 8 $'\xdb' >>want; done
    done
    printf '\r\n' >>want
  done
  for r in $rows_A; do
    for i in 1 2 3; do dots "$r" 8 $'\xdb' >>want; done
    printf '\r\n' >>want
  done
  printf '\r\n' >>want
  want_status 0; want_no_err; want_out want
fi

# The companion likewise, with its blocks in lines: two full blocks of A,
# each row of ten A a line, while the input stays open.
if ! windows && companion; then
  : >want8
  for b in 1 2; do
    for r in $rows_A; do
      for i in 1 2 3 4 5 6 7 8 9 10; do dots "$r" 8 '#'; done | sed 's/#/ﾛ/g' >>want8
      echo >>want8
    done
  done
  full=$(wc -c <want8)
  feed "$utf8" "$full"
  [ "$got" -eq "$full" ] || fail "sobrel-utf8: $got bytes before the input ended, wanted $full"
  want_status 0; want_no_err
  cmp -s <(head -c "$full" out) want8 || fail "sobrel-utf8: the full blocks differ from the font's"
fi

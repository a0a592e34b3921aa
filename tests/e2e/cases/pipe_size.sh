# A standard output that is a Linux pipe is grown to 1 MiB, or to
# /proc/sys/fs/pipe-max-size when that is smaller, and never shrunk; the
# bytes are those written to a file. Where the kernel refuses a pipe that
# size (the user's pipe quota), the pipe keeps its size and nothing else
# changes. (PIPESIZE runs only in a native Linux build.)
if [ -n "${PIPESIZE:-}" ]; then
  printf 'ABCDEFGHIJ\n\x88\x9fAB' >in.txt
  run in.txt
  want_status 0
  cp out file.out

  max=$(cat /proc/sys/fs/pipe-max-size)
  want=$((max < 1048576 ? max : 1048576))
  # Whether this user may have a pipe of that size now: the helper sets
  # one itself before it runs a program that writes nothing.
  "$PIPESIZE" probe.out "$want" /bin/true >sizes || fail "pipesize failed"
  read -r can _ <sizes

  "$PIPESIZE" pipe.out 0 "$sobrel" in.txt >sizes 2>err
  st=$?
  want_status 0; want_no_err
  read -r before after <sizes
  cmp -s pipe.out file.out || fail "other bytes through a pipe than into a file"
  if [ "$can" -eq "$want" ] && [ "$before" -lt "$want" ]; then
    [ "$after" -eq "$want" ] || fail "pipe of $before bytes became $after, wanted $want"
  else
    [ "$after" -eq "$before" ] || fail "pipe of $before bytes became $after, wanted it kept"
  fi

  # A pipe that is larger already stays as it is. Past pipe-max-size only a
  # privileged user may set it; for others it keeps its first size.
  "$PIPESIZE" pipe.out $((4 * want)) "$sobrel" in.txt >sizes 2>err
  st=$?
  want_status 0; want_no_err
  read -r before after <sizes
  cmp -s pipe.out file.out || fail "other bytes through a large pipe than into a file"
  if [ "$before" -gt "$want" ]; then
    [ "$after" -eq "$before" ] || fail "pipe of $before bytes became $after"
  fi
fi

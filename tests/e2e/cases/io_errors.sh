# Failing output and a failing read are reported on stderr with status 1.
printf 'ABCDEFGHIJ\n' >ten.txt

"$sobrel" ten.txt >/dev/full 2>err
st=$?
want_status 1; want_err '^sobrel: standard output: No space left on device$'

"$sobrel" ten.txt >&- 2>err
st=$?
want_status 1; want_err '^sobrel: standard output: Bad file descriptor$'

# The messages are output too: a usage message that cannot be written.
"$sobrel" >/dev/full 2>err
st=$?
want_status 1; want_err 'No space left on device'

# Reading /proc/self/mem from offset 0 fails with EIO after a good open.
# Under wine the read fails too, but Windows names another reason.
run /proc/self/mem
want_status 1; want_size 0
if windows; then
  want_err '^sobrel: /proc/self/mem: '
else
  want_err '^sobrel: /proc/self/mem: Input/output error$'
fi

# A closed pipe ends the run by SIGPIPE, the default action, quietly.
# Windows has no SIGPIPE: the write fails, and that is reported. (Under
# wine one run in CI ended with status 1 and nothing on stderr, which
# hundreds of runs here did not repeat: the run is tried three times.)
head -c 200000 /dev/zero | tr '\0' A >big.txt
"$sobrel" big.txt 2>err | head -c 10 >/dev/null
st=${PIPESTATUS[0]}
if windows; then
  for try in 2 3; do
    [ "$st" -eq 1 ] && tr -d '\r' <err | grep -q '^sobrel: standard output: ' && break
    echo "try $try: status $st, stderr '$(head -c 200 err)'" >&2
    "$sobrel" big.txt 2>err | head -c 10 >/dev/null
    st=${PIPESTATUS[0]}
  done
  want_status 1; want_err '^sobrel: standard output: '
else
  want_status 141; want_no_err
fi

# A read error after text has been read: a terminal that fails with EIO
# once its data is taken. AAA and a lead byte still waiting for its second
# byte are drawn, a partial block of 3 + 2 columns, and the status is 1.
# (A terminal is a POSIX device: not under wine. A cross build has no
# helper that runs here, since qemu-user cannot drive the terminal: no
# PTYFEED then.)
if ! windows && [ -n "${PTYFEED:-}" ]; then
  printf 'AAA\x88' >tty.txt
  : >want
  for r in $rows_A; do
    for i in 1 2 3; do dots "$r" 8 $'\xdb' >>want; done
    printf '%16s\r\n' '' >>want
  done
  printf '\r\n' >>want
  "$PTYFEED" tty.txt "$sobrel" >out 2>err
  st=$?
  want_status 1; want_out want; want_err '^sobrel: /dev/pts/[0-9]*: Input/output error$'
fi

# Once output has failed no more input is read: an endless input ends at
# once. (A run that read on would be stopped by the timeout, status 124.
# /dev/stdin is a POSIX device: not under wine.)
if ! windows; then
  yes A | timeout 60 "$sobrel" /dev/stdin >/dev/full 2>err
  st=${PIPESTATUS[1]}
  want_status 1; want_err '^sobrel: standard output: No space left on device$'
fi

# A file name in a diagnostic stays one line, with no byte that drives
# the terminal or is not UTF-8, quoted as a shell takes it back: a read
# error on a link to /proc/self/mem under a name with an LF and a 0x01,
# one in Shift_JIS (表.txt, not UTF-8, its trail byte a backslash), one
# with the C1 control CSI (U+009B). (A Windows file name holds no
# control byte, and sobrel.exe's names are UTF-8.)
if ! windows; then
  for t in $'mem\n\x01:\'mem\'$\'\\n\\001\'' $'\x95\x5c.txt:$\'\\225\'\'\\.txt\'' \
    $'x\xc2\x9b:\'x\'$\'\\302\\233\''; do
    ln -s /proc/self/mem "${t%%:*}"
    run "${t%%:*}"
    want_status 1; want_size 0
    printf 'sobrel: %s: Input/output error\n' "${t#*:}" >err.want
    cmp -s err err.want || fail "stderr is not one quoted line: $(od -An -c err | head -n 3)"
  done
fi

# A non-blocking pipe that is read late: a full pipe (EAGAIN) is waited
# for, and nothing is lost. 1,000 full blocks of 1,282 bytes are far more
# than a pipe holds. (POSIX pipes: not under wine, nor in a cross build,
# which has no LATEREADER.)
if ! windows && [ -n "${LATEREADER:-}" ]; then
  head -c 10000 /dev/zero | tr '\0' A >blocks.txt
  "$LATEREADER" 300 "$sobrel" blocks.txt >out 2>err
  st=$?
  want_status 0; want_no_err; want_size $((1000 * 1282))
  cp out late.out
  run blocks.txt
  cmp -s out late.out || fail "the late reader got other bytes than a file does"
fi

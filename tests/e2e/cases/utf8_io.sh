# sobrel-utf8 meets failing and unusual standard streams as sobrel does:
# status 1 and the reason, nothing lost that was read, quiet on SIGPIPE.
# It runs no other program and writes no temporary file, and its memory
# stays flat. Where the shell companion of earlier releases failed at the
# same thing, old shows it.
companion || skip "the companion cannot run on a Windows or cross build"
# The streams, signals and devices here are POSIX ones.
! windows || skip "the standard streams of a POSIX system"

# Ten A are one full block: sixteen lines of the font's rows of A, ﾛ for
# a set dot and a space for a clear one. 1,000 of them are far more than
# a pipe holds.
printf 'AAAAAAAAAA' >a10.txt
block '#' "41 A" "41 A" "41 A" "41 A" "41 A" "41 A" "41 A" "41 A" "41 A" "41 A" >rows || exit 1
sed 's/#/ﾛ/g' rows >a10.want
head -c 10000 /dev/zero | tr '\0' A >blocks.txt
yes "$(cat a10.want)" | head -n 16000 >blocks.want

# A closed standard output and a read that fails (EIO at offset 0 of
# /proc/self/mem) are reported, and so is output that fails while an
# endless input is still coming: the run ends at once (a run that read on
# would be stopped by the timeout, status 124).
"$utf8" a10.txt >&- 2>err
st=$?
want_status 1; want_err '^sobrel-utf8: standard output: Bad file descriptor$'
run8 /proc/self/mem
want_status 1; want_size 0; want_err '^sobrel-utf8: /proc/self/mem: Input/output error$'
yes 'あいう' | timeout 60 "$utf8" >/dev/full 2>err
st=${PIPESTATUS[1]}
want_status 1; want_err '^sobrel-utf8: standard output: No space left on device$'

# A read that fails in the middle of a character (a socket that gives
# abc and the first byte of あ, then is reset) is reported as the read
# error, not as a character cut short; abc is drawn. (Linux, in a native
# build, which has the helper.)
if [ -n "${RESETFEED:-}" ]; then
  "$RESETFEED" $'abc\xe3' "$utf8" >out 2>err
  st=$?
  want_status 1
  printf 'abc' | old >want
  want_out want
  printf 'sobrel-utf8: standard input: Connection reset by peer\n' >err.want
  cmp -s err err.want || fail "a reset mid-character: $(head -c 300 err)"
fi

# A terminal narrower than the rows is warned of, in the right number:
# one column, 79. The run draws the banner all the same, status 0.
# (script gives the run a terminal of the width stty sets.)
if command -v script >/dev/null; then
  for t in '1:1 column' '79:79 columns'; do
    script -qec "stty cols ${t%%:*} rows 24; exec '$utf8' a10.txt" /dev/null </dev/null >tty.out
    st=$?
    want_status 0
    tr -d '\r' <tty.out | grep -q -a "^sobrel-utf8: the terminal is ${t#*:} wide; the banner's rows need 80; -t fits them to it\$" ||
      fail "no warning of ${t#*:}: $(head -c 200 tty.out)"
  done
fi

# A reader that leaves ends the run by SIGPIPE, the default action, quietly.
"$utf8" blocks.txt 2>err | head -c 10 >/dev/null
st=${PIPESTATUS[0]}
want_status 141; want_no_err

# A non-blocking standard output read late, and a non-blocking standard
# input written late (EAGAIN before any byte), empty or not: everything
# gets through, status 0. The old companion lost output and refused the
# empty input. (POSIX pipes: only in a native build, which has the
# helpers.)
if [ -n "${LATEREADER:-}" ]; then
  "$LATEREADER" 300 "$utf8" blocks.txt >out 2>err
  st=$?
  want_status 0; want_out blocks.want; want_no_err
  # The old companion loses output only when it fills the pipe before the
  # reading starts, which sobrel under a wrapper is too slow to do.
  if [ -z "$wrapped" ]; then
    PATH=${sobrel%/*}:$PATH "$LATEREADER" 300 "$dash" "$oracle" blocks.txt >out 2>err
    st=$?
    [ "$st" -ne 0 ] || fail "the old companion took a non-blocking output"
  fi
fi
if [ -n "${LATEWRITER:-}" ]; then
  : >empty.txt
  "$LATEWRITER" 300 empty.txt "$utf8" >out 2>err
  st=$?
  want_status 0; want_size 0; want_no_err
  "$LATEWRITER" 300 blocks.txt "$utf8" >out 2>err
  st=$?
  want_status 0; want_out blocks.want; want_no_err
  PATH=${sobrel%/*}:$PATH "$LATEWRITER" 300 empty.txt "$dash" "$oracle" >out 2>err
  st=$?
  want_status 1; want_err 'standard input: Resource temporarily unavailable'
fi

# The text streams through in flat memory: 30 MB of Japanese, ASCII and
# half-width katakana, with the one-byte ﾛ and with ██, six bytes a set
# dot and the widest output. The old companion's iconv held all its
# input. Under a wrapper the text shrinks and memory is not measured.
lines=410000
[ -n "$wrapped" ] && lines=20000
yes 'ひらがなとカタカナ、漢字。ASCII text ｶﾀｶﾅ ①②③' | head -n $lines >large.txt
for chr in ﾛ ██; do
  if [ -n "$wrapped" ]; then
    "$utf8" large.txt "$chr" >/dev/null 2>err
    st=$?
    kib=0
  else
    /usr/bin/time -f %M -o rss "$utf8" large.txt "$chr" >/dev/null 2>err
    st=$?
    kib=$(tail -n 1 rss)
  fi
  want_status 0; want_no_err
  [ "$kib" -lt 16384 ] || fail "$chr: peak resident set $kib KiB"
done

# No other program is run: a sobrel first in PATH, in the current
# directory, that prints something else is not heard of; the old
# companion ran it. No temporary file is made: a TMPDIR that does not
# exist or that looks like an option changes nothing.
printf '#!/bin/sh\necho not a banner\n' >sobrel
chmod +x sobrel
PATH=.:$PATH "$utf8" a10.txt >out 2>err
st=$?
want_status 0; want_out a10.want; want_no_err
PATH=.:$PATH "$dash" "$oracle" a10.txt >out 2>err
cmp -s out a10.want && fail "the old companion did not run the sobrel in PATH"
# (A wrapper such as valgrind needs a temporary directory of its own.)
if [ -z "$wrapped" ]; then
  for dir in /nonexistent -x; do
    TMPDIR=$dir "$utf8" a10.txt >out 2>err
    st=$?
    want_status 0; want_out a10.want; want_no_err
  done
fi
TMPDIR=/nonexistent old a10.txt >out 2>err
st=$?
want_status 1; want_err 'cannot make a temporary directory'

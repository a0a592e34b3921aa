# sobrel-utf8 refuses what it cannot convert before it draws anything: a
# message on stderr that says what and where, status 1, nothing on
# stdout, and no temporary file left behind.
companion || skip "the companion cannot run beside a Windows or cross-built tool"
mkdir tmp
run8() { TMPDIR=$PWD/tmp dash "$utf8" "$@" >out 2>err; st=$?; }
refused() {
  want_status 1
  [ ! -s out ] || fail "stdout not empty: $(head -c 200 out)"
  want_err "$1"
  [ -z "$(ls -A tmp)" ] || fail "left in TMPDIR: $(ls -A tmp)"
}

printf '漢字\n' >good
printf 'ab\nc\377d\n' >bad    # 0xFF at offset 4: a, b, LF, c before it
printf 'あ\n😀\n' >emoji      # あ is 3 bytes, LF 1: the emoji at offset 4
printf 'abc\343\201' >"cut"   # あ (E3 81 82) without its last byte

run8 bad
refused "^sobrel-utf8: 'bad': line 2 (byte offset 4): not valid UTF-8$"
run8 emoji
refused "^sobrel-utf8: 'emoji': line 2 (byte offset 4): a character that code page 932 lacks$"
run8 <emoji
refused "^sobrel-utf8: standard input: line 2 (byte offset 4): a character that code page 932 lacks$"
run8 cut
refused "^sobrel-utf8: 'cut': line 1 (byte offset 3): not valid UTF-8 (a character cut short at the end)$"

# The display character: 6 bytes in code page 932, none there, not UTF-8.
run8 good ■■■
refused "display character '■■■' is 6 bytes in code page 932; at most 4$"
run8 good 😀
refused "display character '😀' is not in code page 932$"
run8 good $'\xff'
refused "display character is not valid UTF-8$"

# Files that cannot be read; a name is shown quoted, its control bytes as ?.
run8 missing.txt
refused "^sobrel-utf8: 'missing.txt': No such file or directory$"
run8 .
refused "^sobrel-utf8: '.': Is a directory$"
run8 $'no\nsuch'
refused "^sobrel-utf8: 'no?such': No such file or directory$"
run8 ''
refused "^sobrel-utf8: '': No such file or directory$"
run8 -- -x
refused "^sobrel-utf8: '-x': No such file or directory$"

# The command line.
run8 -x
refused "unknown option '-x'"
run8 good ■ extra
refused "too many arguments"

# A full disk on standard output is reported.
dash "$utf8" good >/dev/full 2>err
st=$?
want_status 1; want_err "^sobrel-utf8: standard output: No space left on device$"

# A reader that leaves early ends the run as SIGPIPE ends a filter, quietly.
for i in $(seq 2000); do printf '漢字かなASCII\n'; done >long
dash "$utf8" long 2>err | head -c 10 >/dev/null
st=${PIPESTATUS[0]}
want_status 141; want_no_err

# sobrel-utf8 says what is wrong and where, on stderr, and ends with
# status 1; what it read before a fault in the text is drawn first.
companion || skip "the companion cannot run on a Windows or cross build"

printf '漢字\n' >good
printf 'ab\nc\377d\n' >bad    # 0xFF at offset 4: a, b, LF, c before it
printf 'あ\n😀\n' >emoji      # あ is 3 bytes, LF 1: the emoji at offset 4
printf 'abc\343\201' >"cut"   # あ (E3 81 82) without its last byte

run8 bad
want_status 1
want_err "^sobrel-utf8: bad: line 2 (byte offset 4): not valid UTF-8; Shift_JIS text is for sobrel$"
printf 'ab\nc' | "$utf8" >want
want_out want
run8 emoji
want_status 1
want_err "^sobrel-utf8: emoji: line 2 (byte offset 4): U+1F600 \"😀\" is not in code page 932; drawn as 〓$"
printf 'あ\n〓\n' | "$utf8" >want
want_out want
run8 cut
want_status 1
want_err "^sobrel-utf8: cut: line 1 (byte offset 3): a character cut short at the end; Shift_JIS text is for sobrel$"

run8 missing.txt
want_status 1
want_err "^sobrel-utf8: missing.txt: No such file or directory$"
want_err "echo こんにちは | sobrel-utf8$"
run8 .
want_status 1; want_err "^sobrel-utf8: \.: Is a directory$"
run8 -x
want_status 1; want_err "unknown option: -x"
run8 good ■ extra
want_status 1; want_err "too many arguments"

# A full disk on standard output is reported.
"$utf8" good >/dev/full 2>err
st=$?
want_status 1; want_err "^sobrel-utf8: standard output: No space left on device$"

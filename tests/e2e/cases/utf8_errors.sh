# sobrel-utf8 says what is wrong and where, on stderr, and ends with
# status 1; what it read before a fault in the text is drawn first, as
# the old companion drew that part alone.
companion || skip "the companion is not tried under this emulator"

# want_err_is FILE: stderr is exactly the lines of FILE (a line may end
# in CR LF, as on Windows).
want_err_is() { tr -d '\r' <err | cmp -s - "$1" || fail "stderr is not $1: $(head -c 300 err)"; }

printf '漢字\n' >good
printf 'ab\nc' >before   # what comes before each bad byte below: offset 4, line 2

# Bytes that are not UTF-8 stop the text there: a byte no character
# starts with, a stray continuation byte, overlong forms, a surrogate, a
# code point above U+10FFFF, a lead byte followed by no continuation,
# and the Shift_JIS pair of 亜.
old before >want
for bad in '\377' '\200' '\300\200' '\340\200\200' '\355\240\200' '\364\220\200\200' '\343\201A' \
  '\210\237'; do
  # shellcheck disable=SC2059 # the bytes are a printf format
  printf "ab\\nc$bad\\nd\\n" >bad
  run8 bad
  want_status 1; want_out want
  printf 'sobrel-utf8: bad: line 2 (byte offset 4): not valid UTF-8; Shift_JIS text is for sobrel\n' >err.want
  want_err_is err.want
done
printf 'abc\343\201' >"cut"   # あ (E3 81 82) without its last byte
run8 cut
want_status 1
want_err "^sobrel-utf8: cut: line 1 (byte offset 3): a character cut short at the end; Shift_JIS text is for sobrel$"
printf 'abc' | old >want
want_out want

# Standard input is read in binary, as a named file is, on Windows too:
# a Ctrl-Z is a character like any other and every CR counts in the byte
# offsets. The same text from a pipe and from a file draws the same, and
# the Ctrl-Z draws something (the run of x alone is not that).
printf 'x' | run8
cp out x.want
printf 'x\032\377' >ctrlz
run8 ctrlz
cp out ctrlz.want
cmp -s x.want ctrlz.want && fail "the Ctrl-Z of a file drew nothing"
for text in 'x\032\377:1 (byte offset 2)' 'a\r\nb\r\n\377:3 (byte offset 6)'; do
  # shellcheck disable=SC2059 # the bytes are a printf format
  printf "${text%%:*}" | run8
  want_status 1
  printf 'sobrel-utf8: standard input: line %s: not valid UTF-8; Shift_JIS text is for sobrel\n' \
    "${text#*:}" >err.want
  want_err_is err.want
done
printf 'x\032\377' | run8
want_out ctrlz.want

# A character that code page 932 lacks, an emoji or a combining acute
# accent, and the ends of its user-defined area, U+E000 and U+E757, which
# have no glyph: with --no-fallback, each is drawn as 〓 and named on a
# line of its own with its line and byte offset, the rest is drawn, and
# the status is 1, whatever fonts the system has. The old companion
# refused the whole text.
printf 'A😀\nB\xcc\x81C\n\xee\x80\x80\xee\x9d\x97D' >lack.txt
printf 'A〓\nB〓C\n〓〓D' | old >want
run8 --no-fallback lack.txt
want_status 1; want_out want
m='is not in code page 932; drawn as 〓'
printf 'sobrel-utf8: lack.txt: line %s: U+%s "%b" %s\n' "1 (byte offset 1)" 1F600 '\xf0\x9f\x98\x80' "$m" \
  "2 (byte offset 7)" 0301 '\xcc\x81' "$m" "3 (byte offset 11)" E000 '\xee\x80\x80' "$m" \
  "3 (byte offset 14)" E757 '\xee\x9d\x97' "$m" >err.want
want_err_is err.want
old lack.txt >out 2>err
st=$?
want_status 1; want_size 0
# A character that is invisible or turns the direction of the text (a
# zero-width space, the right-to-left override, a byte-order mark after
# the start) is named by its number alone: shown, it would hide or
# scramble the rest of the message.
printf 'a\xe2\x80\x8bb\xe2\x80\xaec\xef\xbb\xbf' >hidden.txt
run8 --no-fallback hidden.txt
want_status 1
printf 'sobrel-utf8: hidden.txt: line 1 (byte offset %s): U+%s %s\n' 1 200B "$m" 5 202E "$m" \
  9 FEFF "$m" >err.want
want_err_is err.want
# The first 20 such characters are each named; past them one last line
# counts the rest, so that a text full of them cannot flood standard
# error. é is two bytes: the nth is at byte offset 2 (n - 1).
for count in 20 21 25; do
  : >many
  : >many.want
  : >err.want
  for ((i = 0; i < count; i++)); do
    printf 'é' >>many
    printf '〓' >>many.want
    if ((i < 20)); then
      printf 'sobrel-utf8: many: line 1 (byte offset %d): U+00E9 "é" %s\n' $((2 * i)) "$m" >>err.want
    fi
  done
  more=$((count - 20))
  if ((more == 1)); then
    echo 'sobrel-utf8: many: 1 more character not in code page 932 drawn as 〓' >>err.want
  elif ((more > 1)); then
    echo "sobrel-utf8: many: $more more characters not in code page 932 drawn as 〓" >>err.want
  fi
  run8 --no-fallback many
  want_status 1; want_err_is err.want
  old many.want >want
  want_out want
done
printf 'あ\n😀\n' >emoji      # あ is 3 bytes, LF 1: the emoji at offset 4
run8 --no-fallback emoji
want_status 1
want_err "^sobrel-utf8: emoji: line 2 (byte offset 4): U+1F600 \"😀\" is not in code page 932; drawn as 〓$"
printf 'あ\n〓\n' | old >want
want_out want

# The display text is checked before the file is opened: empty, more than
# 16 bytes, not UTF-8 (a stray byte, a character cut short), or holding a
# control character (CR, LF, TAB, ESC, DEL, the C1 control U+0085), or a
# character of no width or a format character (a combining acute accent
# after a, the zero-width space, variation selector 16 alone, the soft
# hyphen, the line separator, the right-to-left override), which would
# make the clear dots too wide or turn the rows around. The old companion
# took CR, LF, TAB and ESC, which skewed or split the rows.
nw=', of no width or a format character'
for d in ":is empty" "12345678901234567:is longer than 16 bytes" $'\xff:is not valid UTF-8' \
  $'\xe3\x81:is not valid UTF-8' $'\r:holds a control character' $'\n:holds a control character' \
  $'\t:holds a control character' $'\e:holds a control character' \
  $'\x7f:holds a control character' $'\xc2\x85:holds a control character' \
  $'a\xcc\x81:holds U+0301'"$nw" $'\xe2\x80\x8b:holds U+200B'"$nw" \
  $'\xef\xb8\x8f:holds U+FE0F'"$nw" $'#\xc2\xad:holds U+00AD'"$nw" \
  $'\xe2\x80\xa8:holds U+2028'"$nw" $'\xe2\x80\xae#:holds U+202E'"$nw"; do
  # A Windows command line is Unicode: bytes that are not UTF-8 cannot
  # reach the program there.
  if windows && [[ ${d#*:} == "is not valid UTF-8" ]]; then continue; fi
  run8 missing.txt "${d%%:*}"
  want_status 1; want_size 0
  printf 'sobrel-utf8: the display character %s\n' "${d#*:}" >err.want
  want_err_is err.want
done
for d in $'\r' $'\n' $'\t' $'\e'; do
  old good "$d" >out 2>err
  st=$?
  want_status 0
done

# The file: one that does not exist gets the reason and a hint, a
# directory is refused, and a name with control bytes is quoted as
# sobrel quotes it, so that a message stays one line; the name is quoted
# in the messages about the text too. An empty name is shown as ''.
run8 missing.txt
want_status 1
want_err "^sobrel-utf8: missing.txt: No such file or directory$"
want_err "echo こんにちは | sobrel-utf8$"
run8 .
want_status 1; want_err "^sobrel-utf8: \.: Is a directory$"
run8 ''
want_status 1; want_err "^sobrel-utf8: '': No such file or directory$"
# A name whose characters would reorder the line or drive the terminal,
# a bidi override (U+202E) or a C1 control (U+009B, CSI), is quoted as a
# shell takes it back, those characters escaped byte by byte; so is,
# beyond Windows, one with bytes that are not UTF-8 (a Shift_JIS name,
# 表.txt) or a control byte. Each message is one line of printable ASCII
# (or the é of a name), and the shell reads the quoted name back as the
# name given.
names=($'\xe2\x80\xaeevil.txt' $'x\xc2\x9b2J' $'\xe2\x81\xa6caf\xc3\xa9\xe2\x81\xa9' $'it\'s\xe2\x80\x8e')
windows || names+=($'\x95\x5c.txt' $'\xff\xfe' $'a\nb' $'\e[31m\'' $'\r')
for name in "${names[@]}"; do
  SOBREL_ARGS=utf8 run8 "$name"
  want_status 1
  line=$(head -n 1 err | tr -d '\r')
  q=${line#sobrel-utf8: }
  q=${q%: No such file or directory}
  [ "$q" != "$line" ] || fail "no quoted name in: $line"
  [ -z "$(printf '%s' "$q" | sed 's/é//g' | LC_ALL=C tr -d ' -~')" ] ||
    fail "raw bytes in the quoted name: $(printf '%s' "$q" | od -An -c | head -n 2)"
  eval "back=$q"
  [ "$back" = "$name" ] || fail "the shell reads $q as another name"
done
SOBREL_ARGS=utf8 run8 $'\xe2\x80\xaeevil.txt'
want_err "^sobrel-utf8: \$'\\\\342\\\\200\\\\256''evil.txt': No such file or directory$"
# (A Windows file name holds no control byte.)
if ! windows; then
  run8 $'no\nsuch\x01'
  want_status 1; want_size 0
  printf '%s\n' "sobrel-utf8: 'no'\$'\\n''such'\$'\\001': No such file or directory" \
    'sobrel-utf8: text can also come as an argument, or on standard input: sobrel-utf8 -m こんにちは, or echo こんにちは | sobrel-utf8' >err.want
  want_err_is err.want
  printf 'A😀\377' >$'tab\tname'
  run8 --no-fallback $'tab\tname'
  want_status 1
  printf 'A〓' | old >want
  want_out want
  printf '%s\n' "sobrel-utf8: 'tab'\$'\\t''name': line 1 (byte offset 1): U+1F600 \"😀\" is not in code page 932; drawn as 〓" \
    "sobrel-utf8: 'tab'\$'\\t''name': line 1 (byte offset 5): not valid UTF-8; Shift_JIS text is for sobrel" >err.want
  want_err_is err.want
fi

# The command line: -h is --help; -- ends the options, so that a file may
# be named -x; an unknown option and a third argument are refused with
# the usage line.
run8 --help
cp out help.out
run8 -h
want_status 0; want_out help.out; want_no_err
printf 'AB' >-x
old -- -x >want
run8 -- -x
want_status 0; want_out want; want_no_err
run8 -x
want_status 1; want_size 0; want_err "^usage: sobrel-utf8 \[OPTION\]\.\.\. \[FILE \[CHAR\]\]$"; want_err "unknown option: -x"
for args in "good ■ extra" "-- good ■ extra"; do
  # shellcheck disable=SC2086 # the arguments, a word each
  run8 $args
  want_status 1; want_size 0; want_err "^usage: sobrel-utf8"; want_err "too many arguments"
done

# A full disk on standard output is reported, for the banner and for
# the help alike.
"$utf8" good >/dev/full 2>err
st=$?
want_status 1; want_err "^sobrel-utf8: standard output: No space left on device$"
"$utf8" --help >/dev/full 2>err
st=$?
want_status 1

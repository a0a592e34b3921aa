# sobrel-utf8's options: text as arguments, the width, line breaks kept,
# places, and a bad command line refused.
companion || skip "sobrel-utf8 runs only natively or under wine"

# One glyph row of A (8 dots) in ﾛ and spaces, from the font's rows.
rowA() { dots "$1" 8 '#' | sed 's/#/ﾛ/g'; }

# The GNU forms of an option with a value, and grouped short options,
# all ask for the same: blocks of 8 columns (64 dots), line breaks kept.
printf 'ABCDEFGHIJ\nK\n' >text.txt
run8 -n -w 64 text.txt
want_status 0; want_no_err
cp out want
for args in "-n --width=64" "--line-breaks --width 64" "-nw64" "-nw 64" "-w64 -n"; do
  # shellcheck disable=SC2086 # the options, a word each
  run8 $args text.txt
  want_status 0; want_no_err; want_out want
done
# The blocks: ABCDEFGH at the width, then IJ and K, each ending a line and
# so followed by an empty line.
[ "$(grep -c '^$' out)" -eq 2 ] || fail "-n -w 64: $(grep -c '^$' out) empty lines, wanted 2"
[ "$(wc -l <out)" -eq $((16 * 3 + 2)) ] || fail "-n -w 64: $(wc -l <out) lines"

# Each -m a line of its own: as the same lines on standard input with -n.
# The display text goes with -i; the operands stay FILE and CHAR.
printf '東京\n大阪\n' | run8 -n - '#'
cp out want
run8 -m 東京 -m 大阪 -i '#'
want_status 0; want_no_err; want_out want
run8 --message=東京 --message 大阪 --char='#'
want_status 0; want_out want
# Without an option the line breaks do not show, as ever.
printf '東京\n大阪\n' | run8
printf '東京大阪' | old >want
want_out want

# -t: the terminal's width, else $COLUMNS, else 80 (standard output and
# error are files here, and setsid leaves the run no terminal to ask).
printf 'ABCDEFGHIJKLMNOPQRSTUVWXYZ' >abc.txt
run8 -w 96 abc.txt
cp out want
COLUMNS=96 setsid -w "$utf8" -t abc.txt >out 2>err </dev/null
st=$?
want_status 0; want_no_err; want_out want
run8 -w 80 abc.txt
cp out want
env -u COLUMNS setsid -w "$utf8" -t abc.txt >out 2>err </dev/null
st=$?
want_status 0; want_out want

# -t with standard output a pipe takes the width of the terminal the user
# sits at: standard error's, else the controlling terminal's, before
# $COLUMNS. In a terminal of 100 columns, six kanji of 16 columns a row:
# 96 columns. (script gives the run a terminal of the width stty sets;
# wine has no console to open behind a pipe and a file, so the
# controlling terminal is tried natively alone.)
if command -v script >/dev/null; then
  run8 -w 96 -m 東京大阪京都神戸奈良
  cp out want
  ways=('')
  windows || ways+=('2>/dev/null')
  for e in "${ways[@]}"; do
    COLUMNS=60 script -qec "stty cols 100 rows 24; '$utf8' -t -m 東京大阪京都神戸奈良 $e | cat" /dev/null </dev/null >tty.out
    st=$?
    want_status 0
    tr -d '\r' <tty.out >out
    cmp -s out want || fail "-t through a pipe in a terminal of 100 (${e:-standard error the terminal}): $(head -c 300 out)"
  done
fi

# The spaces at a break go, at the end of one block and the start of the
# next, and a block of spaces alone is not drawn: in a width of five
# glyphs of 8 dots each text is drawn as the same text without its
# spaces (東京 | 大阪, Hello | world), in every form, colour, a picture
# and a font of the system.
fonts=('')
"$utf8" -f unifont -m A >/dev/null 2>&1 && fonts+=(unifont)
for font in "${fonts[@]}"; do
  for form in '-w 40' '-w 40 -p half' '-w 20 -p quad' '-w 20 -p braille' '-w 40 --color=red' '-w 40 -E svg'; do
    for pair in '東京 大阪|東京大阪' 'Hello world|Helloworld' 'Hello     world   |Helloworld'; do
      # shellcheck disable=SC2086 # the form is words
      run8 ${font:+-f $font} $form -m "${pair#*|}"
      cp out want
      # shellcheck disable=SC2086
      run8 ${font:+-f $font} $form -m "${pair%%|*}"
      want_status 0; want_no_err
      # A picture is named by its own text: the rest is the same.
      sed -i -e 's/ aria-label="[^"]*"//' -e 's|<title>.*</title>||' out want
      cmp -s out want || fail "${font:+-f $font} $form -m '${pair%%|*}' is not '${pair#*|}'"
    done
  done
done

# -c and -r place each block in the width: A alone in 40 columns has 16
# spaces before it centred and 32 at the right; -l is the default.
for a in "c:16" "r:32" "l:0"; do
  run8 -"${a%%:*}" -w 40 -m A
  want_status 0; want_no_err
  : >want
  for r in $rows_A; do printf '%*s%s\n' "${a#*:}" '' "$(rowA "$r")" >>want; done
  echo >>want
  want_out want
done

# -w 0: each line one block, however long; past the most a block holds
# (512 columns) the line breaks there, once said.
printf 'AB\nCDE\n' >two.txt
run8 -w 0 two.txt
want_status 0; want_no_err
[ "$(wc -l <out)" -eq $((2 * 17)) ] || fail "-w 0: $(wc -l <out) lines"
head -c 600 /dev/zero | tr '\0' A >long.txt
run8 -w 0 long.txt
want_status 0; want_err "a line is wider than a block of 512 glyph columns; broken there"
[ "$(grep -c '^$' out)" -eq 1 ] || fail "-w 0, 600 A: the line's blocks are not one line"
# A width of 4096 columns is 512 glyph columns, the most a block holds: a
# block breaks there at the width, and nothing is cut or said. A and 300
# 漢 break after 255 漢 in 4095 columns and in 4096 alike, to the same
# bytes. Quadrants are 4 columns a glyph column: 4096 of them would hold
# 1024, and the line is cut at 512, said.
{
  printf A
  printf '\xe6\xbc\xa2%.0s' $(seq 300)
} >kanji.txt
run8 -w 4095 kanji.txt
want_status 0; want_no_err
cp out want
run8 -w 4096 kanji.txt
want_status 0; want_no_err; want_out want
run8 -w 4096 long.txt
want_status 0; want_no_err
run8 -p quad -w 4096 long.txt
want_status 0; want_err "a line is wider than a block of 512 glyph columns; broken there"
# A glyph wider than the whole width is drawn alone, and said once.
run8 -w 8 -m あい
want_status 0; want_err "a glyph is wider than the width of 8 columns; drawn alone"
[ "$(wc -l <out)" -eq $((16 * 2 + 1)) ] || fail "-w 8: $(wc -l <out) lines"

# A bad command line is refused with a clear message and status 1, and
# nothing is drawn. A long option shortened to the beginning of several
# names is ambiguous, and they are named.
# shellcheck disable=SC2089 # the quotes are the message's
for c in "-w abc:invalid width: 'abc'" "-w -5:invalid width: '-5'" \
  "-w 1x:invalid width: '1x'" "-w 99999:invalid width: '99999': at most 4096" \
  "-w:option needs a value: -w" "--width:option needs a value: --width" \
  "-q:unknown option: -q" "--frobnicate:unknown option: --frobnicate" \
  "--help=x:option takes no value: --help=x" "--no-such=x:unknown option: --no-such=x" \
  "-m hi text.txt:-m draws its own text: a FILE cannot go with it" \
  "-i # text.txt #:the display text is given twice, as CHAR and with -i" \
  "-c -w 0 -m hi:-c and -r place a block within the width, and -w 0 sets none" \
  "-nw:option needs a value: -w" \
  "--gr -m hi:ambiguous option: --gr: --gradient or --gradient-dir" \
  "--c:ambiguous option: --c: --char, --center or --color" \
  "--l -m hi:ambiguous option: --l: --line-breaks, --left or --list-fonts" \
  "--hel=x:option takes no value: --hel=x"; do
  # shellcheck disable=SC2086,SC2090 # the arguments, a word each, quotes and all
  run8 ${c%%:*}
  want_status 1; want_size 0
  # The usage lines go with the command line's shape, not with one value.
  case "${c#*:}" in
    invalid*) ! grep -q '^usage:' err || fail "${c%%:*}: the usage lines before a bad value" ;;
    *) want_err "^usage: sobrel-utf8 \[OPTION\]\.\.\. \[FILE \[CHAR\]\]$" ;;
  esac
  want_err "^sobrel-utf8: ${c#*:}$"
done
# Well-formed options whose run is refused get the reason alone, without
# the usage lines. A PNG is not written to a terminal (script gives the
# run one), and an option with no effect where it is given is said once,
# the banner drawn all the same.
run8 --char= -m hi
want_status 1; want_size 0
printf 'sobrel-utf8: the display character is empty\n' >err.want
want_err_is err.want
if command -v script >/dev/null && ! windows; then
  script -qec "'$utf8' -E png -m hi; echo status \$?" /dev/null </dev/null >tty.out
  tr -d '\r' <tty.out >out
  printf 'sobrel-utf8: a PNG picture is not written to a terminal: send it to a file (> file.png)\nstatus 1\n' >want
  want_out want
  script -qec "'$utf8' -E svg -m hi | head -c 5; echo" /dev/null </dev/null >tty.out
  tr -d '\r' <tty.out | grep -q '^<?xml' || fail "an SVG to a terminal: $(head -c 100 tty.out)"
fi
run8 -w 40 -m hi
cp out want
run8 -w 40 --scale=3 --gradient-dir=down -m hi
want_status 0; want_out want
printf '%s\n' 'sobrel-utf8: --scale has no effect without a picture (-E svg, png or html)' \
  'sobrel-utf8: --gradient-dir has no effect without --gradient' >err.want
want_err_is err.want

# A live feed keeps going out as it comes with each layout: with -n, each
# line's block once its line end has come; with -t, each block once the
# glyph after it has come. (A fifo is a POSIX device: not under wine.)
if ! windows; then
  printf 'AAAAAAAAAA' | "$utf8" >full.out
  block=$(wc -c <full.out)
  for args in "-n" "-w 80"; do
    rm -f feed
    mkfifo feed
    # shellcheck disable=SC2086 # the options, a word each
    "$utf8" $args feed >out 2>err &
    pid=$!
    exec 3>feed
    printf 'AAAAAAAAAA\nAAAAAAAAAA\nAAA' >&3
    # Two blocks of ten A, each followed by an empty line with -n.
    want=$((2 * block))
    [ "$args" = -n ] && want=$((want + 2))
    for ((i = 0; i < 400 && $(wc -c <out) < want; i++)); do sleep 0.05; done
    got=$(wc -c <out)
    exec 3>&-
    wait $pid
    st=$?
    [ "$got" -eq "$want" ] || fail "$args: $got bytes before the input ended, wanted $want"
    want_status 0; want_no_err
  done
fi

# Memory stays flat whatever the layout: some 24 MB of text in each, with
# the peak resident size under 16 MiB, well under what holding the text
# would take, even with the sanitizers' own memory.
if [ -z "$wrapped" ] && ! windows && [ -x /usr/bin/time ]; then
  printf 'ABCDEFGHIJKLMNOPQRSTUVWXYZ東京大阪。、\n%.0s' $(seq 1 4096) >part.txt
  for i in 1 2 3 4 5 6 7 8; do cat part.txt part.txt part.txt part.txt; done >16m.txt
  for i in 1 2 3 4; do cat 16m.txt; done >big.txt
  for args in "-t" "-n" "-w 0" "-c -w 300"; do
    # shellcheck disable=SC2086 # the options, a word each
    COLUMNS=200 /usr/bin/time -f %M "$utf8" $args big.txt 2>rss >/dev/null
    kib=$(tail -n 1 rss)
    [ "$kib" -lt 16384 ] || fail "$args: peak resident size $kib KiB"
  done
fi

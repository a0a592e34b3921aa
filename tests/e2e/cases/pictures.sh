# sobrel-utf8's pictures and dense forms from the command line: the
# formats, the errors, and the pictures read back by decoders of their
# own (tests/e2e/pictures.py: PIL, rsvg-convert, headless Chromium).
companion || skip "sobrel-utf8 runs only natively or under wine"

# -E list names the formats of this build; one without PNG, as the
# Windows build, leaves it out (and so differs from the Linux build's).
"$utf8" -E list >out 2>err
st=$?
want_status 0; want_no_err
if windows; then printf 'text\nsvg\nhtml\n' >want; else printf 'text\nsvg\npng\nhtml\n' >want; fi
want_out want

# A bad value: a message that names it and what it may be, alone without
# the usage lines, status 1, nothing drawn.
while IFS='|' read -r args msg; do
  # shellcheck disable=SC2086 # the options, a word each
  run8 -m a $args
  want_status 1; want_size 0; want_err "$msg"
  case "$msg" in invalid*) grep -q '^usage:' err && fail "$args: the usage lines before a bad value" ;; esac
done <<'CASES'
-E gif|invalid format: 'gif'
--export=|invalid format: ''
--color=pinky|^sobrel-utf8: invalid color: 'pinky': black, red, green, yellow, blue, magenta, cyan, white, bright-NAME, a CSS color name or #rrggbb$
--color=#12345|invalid color: '#12345'
--background=transparent|invalid color: 'transparent'
--gradient=red|invalid gradient: 'red'
--gradient=red,,blue|invalid gradient: 'red,,blue'
--gradient-dir=up|invalid gradient direction: 'up'
--scale=0|^sobrel-utf8: invalid scale: '0': 1 to 1024$
--scale=-2|invalid scale: '-2': 1 to 1024
--scale=1025|invalid scale: '1025': 1 to 1024
-p tiny|invalid pixels: 'tiny'
--ambiguous=half|invalid ambiguous width: 'half'
-E svg --scale=1024 -m aaaaa|svg takes at most 32767 a side
-E html --scale=410 -w 80 -m a|html takes at most 32767 a side
-E html --scale=1024 -m aaaa|html takes at most 32767 a side
CASES

# No picture of more than 2^28 pixels: refused before a byte is written,
# with its size and the limit. 4096 dots of 1024 pixels by a block of
# 16 rows and its line end: 4194304 by 17408 pixels. An empty text of 256
# dots of 1024 pixels by its one row is 2^28 pixels and drawn, where
# libpng is there (its header gives 262144 by 1024, hex 40000 by 400); a
# dot wider is refused before any text is read, the span by one row being
# too large already.
if ! windows; then
  run8 -E png -w 4096 --scale=1024 -m あ
  want_status 1; want_size 0
  want_err "the picture would be 4194304 by 17408 pixels; png takes at most 268435456 in all"
fi
if ! windows && "$utf8" -E png -m a >/dev/null 2>&1; then
  run8 -E png -w 256 --scale=1024 </dev/null
  want_status 0; want_no_err
  [ "$(od -An -tx1 -j16 -N8 out | tr -d ' \n')" = 0004000000000400 ] ||
    fail "-w 256 --scale=1024: not a PNG of 262144 by 1024: $(od -An -tx1 -N24 out)"
  timeout 10 "$utf8" -E png -w 257 --scale=1024 < <(sleep 20 2>/dev/null) >out 2>err
  st=$?
  want_status 1; want_size 0
  want_err "the picture would be at least 263168 by 1024 pixels; png takes at most 268435456 in all"
fi

# Endless text is refused as soon as its picture passes the limit: from a
# device, standard input, a pipe and a large file on disk.
if ! windows; then
  for f in svg html png; do
    timeout 10 "$utf8" -E $f /dev/zero >out 2>err
    st=$?
    want_status 1; want_size 0; want_err "the picture would be at least .* pixels; $f takes at most"
  done
  # Without a width a line of them grows wide: the limit it passes first is
  # of the whole picture or of a side.
  timeout 10 "$utf8" -E svg </dev/zero >out 2>err
  st=$?
  want_status 1; want_size 0; want_err "svg takes at most "
  timeout 10 "$utf8" -E svg -w 80 </dev/zero >out 2>err
  st=$?
  want_status 1; want_size 0; want_err "svg takes at most 32767 a side"
  yes あ | timeout 10 "$utf8" -E png --scale=1 >out 2>err
  st=$?
  want_status 1; want_size 0; want_err "png takes at most 268435456 in all"
  if truncate -s 64G big 2>/dev/null; then
    timeout 10 "$utf8" -E html -w 80 big >out 2>err
    st=$?
    want_status 1; want_size 0; want_err "html takes at most 32767 a side"
    rm -f big
  fi
fi

# Without colour codes when NO_COLOR is set, and with the sixteen's code
# for a name, reset at the end of each row that set it.
run8 -m a -p half
cp out want.half
NO_COLOR=1 run8 -m a -p half --color=red
want_status 0; want_out want.half
NO_COLOR='' run8 -m a -p half --color=red
want_status 0
if [ "$(grep -c $'\e\\[31m' out)" -ne "$(grep -c $'\e\\[0m$' out)" ] || ! grep -q $'\e\\[31m' out; then
  fail "--color=red: rows do not set and reset red: $(od -c out | head -5)"
fi

# --background in text colours the clear dots behind each row of a block:
# the row, after the spaces that place it, starts with the background's
# code and ends with the reset; without the codes it is the row drawn
# without a background. A terminal name has its own code (blue 44,
# bright-blue 104), others 24-bit or the nearest of 256 (#102030: the
# gray 232 + 2, 28,28,28, nearer than the cube's 17); never with NO_COLOR.
# The rows between blocks (the empty line after a line) stay plain.
for c in 'blue|\e[44m' 'bright-blue|\e[104m' '#102030|\e[48;5;234m' 'T#102030|\e[48;2;16;32;48m'; do
  name=${c%%|*} code=$(printf '%b' "${c#*|}") ct=
  [ "${name:0:1}" = T ] && { ct=truecolor; name=${name:1}; }
  for args in '-m a -p half' '-m a' '-c -w 40 -m ab --color=red' '-m ab -p quad --rainbow'; do
    # shellcheck disable=SC2086 # the options, a word each
    COLORTERM=$ct run8 $args
    cp out want
    # shellcheck disable=SC2086
    COLORTERM=$ct run8 $args --background="$name"
    want_status 0; want_no_err
    awk -v code="$code" 'length($0) == 0 { next }
      { i = index($0, code); pad = substr($0, 1, i - 1)
        if (i == 0 || pad !~ /^ *$/ || substr($0, length($0) - 3) != "\033[0m") { print "row " NR ": " $0; exit 1 } }' out ||
      fail "--background=$name $args: a row not in the background: $(head -c 200 out | od -c | head -3)"
    # The rows without the background's code and the resets it added.
    awk -v code="$code" '{ i = index($0, code); if (i) $0 = substr($0, 1, i - 1) substr($0, i + length(code)); print }' out |
      sed 's/\x1b\[0m$//' >got
    sed 's/\x1b\[0m$//' want >want.plain
    cmp -s got want.plain || fail "--background=$name $args: the cells differ from those without it"
  done
done
NO_COLOR=1 run8 -m a -p half --background=blue
want_status 0; want_out want.half

# A picture without a width lays each line of its text as one, as wide
# as its longest line, with a clear dot on every side: the top margin,
# the glyphs' 16 rows and each line's end. Hi is 16 dots, 18 with its
# margin, of 4 pixels: 72 by 72; the 25 characters of the long line 200
# dots on one line; Hi and Hello, centred, the 40 dots of Hello and rows
# of 1 + 17 + 17 dots. With a width, the width in dots as before.
while IFS='|' read -r args size; do
  # shellcheck disable=SC2086 # the options, a word each
  run8 -E svg $args
  want_status 0; want_no_err
  [ "$(sed -n 's/^<svg .* width="\([0-9]*\)" height="\([0-9]*\)" .*/\1x\2/p' out)" = "$size" ] ||
    fail "-E svg $args: $(sed -n 2p out | head -c 200), not $size"
done <<'CASES'
-m Hi|72x72
-m Hello_world,_this_is_long|808x72
-c -m Hi -m Hello|168x140
-w 80 -m Hi|320x68
CASES

# An SVG picture and an HTML page say their text to a screen reader: the
# picture is an image (role="img") named by its text, in aria-label and
# a title, its line ends spaces, cut at 200 bytes on a whole character
# with an ellipsis, the page titled the same; read back by Python's XML
# parser, which undoes the escapes.
if command -v python3 >/dev/null; then
  long=$(printf '漢字%.0s' $(seq 1 60))
  for c in "東京 & \"大阪\"|x<y'z|東京 & \"大阪\" x<y'z" "$long||$(printf '漢字%.0s' $(seq 1 33))…"; do
    IFS='|' read -r one two name <<<"$c"
    args=(-m "$one")
    [ -n "$two" ] && args+=(-m "$two")
    for f in svg html; do
      run8 -E $f "${args[@]}"
      want_status 0
      python3 - "$name" "$f" out <<'PY' || fail "-E $f: the picture's name is not '$name'"
import sys, xml.etree.ElementTree as ET
text = open(sys.argv[3], encoding="utf-8").read()
if sys.argv[2] == "html":
    title = text.split("<title>", 1)[1].split("</title>", 1)[0]
    text = text[text.index("<svg"):text.index("</svg>") + 6]
    assert ET.fromstring("<t>" + title + "</t>").text == sys.argv[1], title
svg = ET.fromstring(text)
ns = "{http://www.w3.org/2000/svg}"
assert svg.get("role") == "img" and svg.get("aria-label") == sys.argv[1], svg.attrib
assert svg.find(ns + "title").text == sys.argv[1]
PY
    done
  done
fi

# A character that code page 932 lacks is reported once, though a picture
# reads the text twice.
run8 --no-fallback -m 'a😀' -E svg
want_status 1
[ "$(grep -c 'U+1F600' err)" -eq 1 ] || fail "-E svg: the lacking character reported $(grep -c 'U+1F600' err) times"
grep -q '^</svg>$' out || fail "-E svg: no end of the picture"

# A failing write: the message of the device's error, status 1.
if [ -w /dev/full ]; then
  "$utf8" -m a -E svg >/dev/full 2>err
  st=$?
  want_status 1; want_err "No space left on device"
fi

# A FILE that is a pipe or a FIFO is held as text for the picture's two
# passes, as standard input is: the picture of a file's text, not an empty
# one, and no second open of a FIFO whose writer has gone.
if ! windows; then
  printf 'こんにちは\n' >text.txt
  "$utf8" -E svg text.txt >want 2>/dev/null
  "$utf8" -E svg <(printf 'こんにちは\n') >out 2>err
  st=$?
  want_status 0; want_no_err; want_out want
  mkfifo fifo
  (printf 'こんにちは\n' >fifo &)
  timeout 20 "$utf8" -E svg fifo >out 2>err
  st=$?
  want_status 0; want_no_err; want_out want
fi

# A libpng that is there but cannot be loaded, a file of zeros where the
# loader looks first, is reported with the loader's reason, which names
# the file, and not as missing; nothing is drawn and the status is 1.
if ! windows; then
  mkdir badlib
  head -c 300 /dev/zero >badlib/libpng16.so.16
  LD_LIBRARY_PATH=$PWD/badlib run8 -E png -m a
  want_status 1; want_size 0
  want_err "^sobrel-utf8: PNG needs libpng (libpng16-16): $PWD/badlib/libpng16.so.16: ."
fi

# A file on disk is read twice, and the second reading must give the text
# that the first measured. REOPEN changes it at the second open, or at
# the first read after it: another file under its name, or one of another
# size, is refused before anything is written; the same file changed as
# it is read is reported after the picture; a change that keeps the text
# the same to the picture, or comes after the open, draws it as read. A
# file that is gone is refused as one that cannot be opened. Each refusal
# and report with status 1, and the file named as names are quoted.
if [ -n "${REOPEN:-}" ]; then
  # LeakSanitizer cannot look for leaks in a program under ptrace, and
  # fails its exit instead: a build with it then looks for none here.
  reopen() { ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 "$REOPEN" "$@"; }
  while IFS='|' read -r when how old new args drawn want; do
    printf '%b' "$old" >text.txt
    printf '%b' "$new" >new.txt
    # shellcheck disable=SC2086 # the options, a word each
    reopen "$when" "$how" text.txt new.txt "$utf8" $args text.txt >out 2>err
    st=$?
    case "$want" in
      0) want_status 0; want_no_err ;;
      1) want_status 1; want_err "^sobrel-utf8: text.txt: changed after its picture was measured$" ;;
      *) want_status 1; want_err "^sobrel-utf8: text.txt: $want$" ;;
    esac
    if [ "$drawn" = no ]; then
      want_size 0
    else
      # The picture of the text that the second reading gave, or a whole
      # picture of the measured size.
      [ "$(tail -n 1 out)" = '</svg>' ] || [ "$(tail -n 1 out)" = '</body></html>' ] ||
        fail "$when $how: the picture does not end: $(tail -c 100 out)"
      if [ "$drawn" = new ]; then
        printf '%b' "$new" >want.txt
        # shellcheck disable=SC2086
        "$utf8" $args want.txt >want 2>/dev/null
        # The name is of the text first read, which the picture's head
        # gives before the second reading: the rest is the text read.
        unnamed() { sed -e 's/ aria-label="[^"]*"/ aria-label=""/' -e 's|<title>.*</title>|<title></title>|' "$1"; }
        unnamed out >out.unnamed
        unnamed want >want.unnamed
        cmp -s out.unnamed want.unnamed || fail "$when $how: the picture is not that of the text read"
      fi
    fi
  done <<'CASES'
open|rename|あ\n|あ\nい\n|-E svg|no|1
open|rename|あ\nい\n|い\n|-E html -n|no|1
open|copy|あ\nい\n|あ\n|-E svg|no|1
open|copy|あ\n|あいう\n|-E png|no|1
open|copy|あ\n|い\n|-E svg|new|0
open|remove|あ\n||-E svg|no|No such file or directory
read|copy|あ\n|あ\nい\n|-E svg -n|yes|1
read|copy|あ\nい\n|あ\n|-E svg -n|yes|1
read|copy|あ\nあ\n|aaaaaaa\n|-E html -n|yes|1
read|copy|あ\nあ\n|aaaaaaa\n|-E svg -w 80|new|0
CASES
  # Another file under the name after the second open: the old text's
  # picture, the file that was opened being read to its end.
  printf 'あ\n' >text.txt
  printf 'あい\n' >new.txt
  "$utf8" -E svg text.txt >want 2>/dev/null
  reopen read rename text.txt new.txt "$utf8" -E svg text.txt >out 2>err
  st=$?
  want_status 0; want_no_err; want_out want
  # A name that needs quotes is quoted.
  printf 'あ\n' >$'a\tb'
  printf 'あい\n' >new.txt
  reopen open copy $'a\tb' new.txt "$utf8" -E svg $'a\tb' >out 2>err
  st=$?
  want_status 1; want_size 0
  want_err "^sobrel-utf8: 'a'\$'.t''b': changed after its picture was measured$"
fi

windows && skip "the decoders run on Linux"
py=python3
/usr/bin/python3 -c 'import PIL' 2>/dev/null && py=/usr/bin/python3
"$py" "$(dirname "$case_file")/../pictures.py" "$utf8"
st=$?
[ "$st" -eq 77 ] && skip "a decoder is missing (tools/deps.sh test installs them)"
[ "$st" -eq 0 ] || fail "the decoders disagree with the pictures"

# Font names as sobrel-utf8 prints them, from the command line and from
# the system, whose fonts here are those of a fontconfig configuration of
# the case's own: a name that holds a control reaches the terminal quoted
# as every other name is ('a'$'\n''b', text/quote.h), never raw.
companion || skip "the companion is not tried on this build"
"$utf8" -f unifont -m A >/dev/null 2>err || skip "this build has no fonts of the system: $(head -c 200 err)"
esc=$'\033'

# want_said TEXT: stderr holds TEXT as it is, and no escape byte.
want_said() {
  grep -qF -e "$1" err || fail "stderr lacks '$1': $(head -c 300 err | od -c | head -n 8)"
  ! grep -q "$esc" err || fail "stderr holds an escape byte: $(od -c err | head -n 8)"
}

# bdf FAMILY CODE ROWS: a BDF font of 16 rows, of the family FAMILY, with
# one glyph of eight dots, all set, at the code point CODE (decimal),
# ROWS rows tall.
bdf() {
  printf 'STARTFONT 2.1\nFONT -test-test-medium-r-normal--16-160-75-75-c-80-iso10646-1\n'
  printf 'SIZE 16 75 75\nFONTBOUNDINGBOX 8 %d 0 0\nSTARTPROPERTIES 6\nPIXEL_SIZE 16\n' "$3"
  printf 'FONT_ASCENT 16\nFONT_DESCENT 0\nFAMILY_NAME "%s"\n' "$1"
  printf 'CHARSET_REGISTRY "ISO10646"\nCHARSET_ENCODING "1"\nENDPROPERTIES\nCHARS 1\n'
  printf 'STARTCHAR g\nENCODING %d\nSWIDTH 500 0\nDWIDTH 8 0\nBBX 8 %d 0 0\nBITMAP\n' "$2" "$3"
  for ((r = 0; r < $3; r++)); do echo FF; done
  printf 'ENDCHAR\nENDFONT\n'
}

# fonts DIR: a fontconfig configuration whose only fonts are DIR's, with
# its cache beside it, in ./fonts.conf.
fonts() {
  printf '<fontconfig><dir>%s</dir><cachedir>%s/cache</cachedir></fontconfig>\n' "$1" "$PWD" \
    >fonts.conf
}

# A name of -f with an escape and a line feed: in the message it is quoted,
# where it names the font and where it names the family asked for.
q="'x'\$'\\033''[31mRED'\$'\\n''2nd line'"
for f in $'x\e[31mRED\n2nd line' $'./x\e[31mRED\n2nd line.otf'; do
  run8 -f "$f" -m A
  want_status 1; want_size 0
  [ "$(wc -l <err)" -eq 1 ] || fail "the message of $f is not one line: $(od -c err | head)"
done
run8 -f $'x\e[31mRED\n2nd line' -m A
want_said "font $q: no font of the family \"$q\" (the nearest is "
run8 -f $'./x\e[31mRED\n2nd line.otf' -m A
want_said "font './x'\$'\\033''[31mRED'\$'\\n''2nd line.otf': No such file or directory"

# The nearest family that fontconfig answers with is a font's own name:
# one that holds an escape is quoted.
mkdir evil
bdf "x${esc}[31mEvil" 256 16 >evil/evil.bdf
fonts "$PWD/evil"
FONTCONFIG_FILE=$PWD/fonts.conf run8 -f Nothing -m A
want_status 1; want_size 0
want_said "font Nothing: no font of the family \"Nothing\" (the nearest is \"'x'\$'\\033''[31mEvil'\")"

# So is a font file's name, and the character set its properties name
# (upper-cased as the message gives it).
bdf plain 65 16 | sed "s/\"ISO10646\"/\"koi8${esc}[31m\"/; s/ENCODING \"1\"/ENCODING \"r\"/" \
  >"k${esc}[1m.bdf"
run8 -f "k${esc}[1m.bdf" -m A
want_status 1; want_size 0
want_said "font 'k'\$'\\033''[1m.bdf': it has no Unicode charmap, and its character set ('KOI8'\$'\\033''[31M-R') is none"

# The list of fonts: fontconfig's, their names quoted, and the font files
# of the font folders that -f finds by their names, which fontconfig does
# not show, each once: by the name -f takes, its pixel size and the file
# that name opens. Here the folders of the user are the case's own.
mkdir -p home/.fonts data/fonts/a
bdf mine 65 16 >home/.fonts/mine.bdf
bdf twice 65 16 | sed 's/PIXEL_SIZE 16/PIXEL_SIZE 12/; s/FONT_ASCENT 16/FONT_ASCENT 12/' >data/fonts/a/twice.bdf
bdf twice 65 16 >home/.fonts/twice.bdf
cp evil/evil.bdf "home/.fonts/e${esc}[1m.bdf"
fonts "$PWD/evil"
HOME=$PWD/home XDG_DATA_HOME=$PWD/data FONTCONFIG_FILE=$PWD/fonts.conf run8 --list-fonts
want_status 0
! grep -q "$esc" out || fail "the list holds an escape byte: $(od -c out | head)"
grep -qxF "mine	16 px	$PWD/home/.fonts/mine.bdf" out || fail "the list lacks mine.bdf: $(cat out)"
# The first folder that has a name gives its file, as -f finds it.
[ "$(grep -c '^twice	' out)" -eq 1 ] || fail "twice is not listed once: $(cat out)"
grep -qxF "twice	12 px	$PWD/data/fonts/a/twice.bdf" out || fail "twice is not data's: $(cat out)"
grep -qxF "'e'\$'\\033''[1m'	16 px	'$PWD/home/.fonts/e'\$'\\033''[1m.bdf'" out ||
  fail "the list lacks the file with an escape, quoted: $(cat -v out)"
grep -q "^'x'\$'\\\\033''\[31mEvil':style=[^	]*	16 px	$PWD/evil/evil.bdf\$" out ||
  fail "the list lacks fontconfig's font, its family quoted: $(cat -v out)"
[ "$(grep -c "$PWD/" out)" -eq 4 ] || fail "the case's fonts are not four lines: $(cat -v out)"

# The X11 bitmap fonts of the system are listed as -f finds them, with the
# pixel size their files give.
if [ -f /usr/share/fonts/X11/misc/jiskan16-2004-1.pcf.gz ] && command -v pcf2bdf >/dev/null; then
  run8 --list-fonts
  want_status 0
  px=$(pcf2bdf /usr/share/fonts/X11/misc/jiskan16-2004-1.pcf.gz | awk '$1 == "PIXEL_SIZE" { print $2 }')
  grep -qxF "jiskan16-2004-1	$px px	/usr/share/fonts/X11/misc/jiskan16-2004-1.pcf.gz" out ||
    fail "the list lacks jiskan16-2004-1: $(head -c 300 out)"
  [ -z "$(grep -v ':style=' out | cut -f 1 | sort | uniq -d)" ] || fail "a name is listed twice"
fi

# No font at all, neither fontconfig's nor in the font folders (the
# system's hidden under empty folders in a namespace of the run's own):
# said on standard error, status 1, as a font that is not there is.
mkdir empty
printf '<fontconfig></fontconfig>\n' >empty.conf
if unshare -rm true 2>/dev/null; then
  # shellcheck disable=SC2016 # the script expands its own
  HOME=$PWD/empty XDG_DATA_HOME=$PWD/empty FONTCONFIG_FILE=$PWD/empty.conf unshare -rm sh -c \
    'for d in /usr/share/fonts /usr/local/share/fonts; do
       [ ! -d $d ] || mount --bind "$PWD/empty" $d || exit 99
     done
     exec "$0" --list-fonts >out 2>err' "$utf8"
  st=$?
  if [ "$st" -ne 99 ]; then
    want_status 1; want_size 0
    want_err "^sobrel-utf8: no font to list: fontconfig knows none, and the font folders hold none$"
  fi
fi

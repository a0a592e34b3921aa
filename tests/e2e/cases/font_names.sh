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
  printf 'SIZE 16 75 75\nFONTBOUNDINGBOX 8 %d 0 0\nSTARTPROPERTIES 5\n' "$3"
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

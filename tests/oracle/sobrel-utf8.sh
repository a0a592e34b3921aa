#!/bin/sh
# sobrel-utf8 [FILE [CHAR]]: sobrel for a UTF-8 terminal. The text of FILE
# (standard input when FILE is absent or "-") and the display character
# CHAR are UTF-8. Both are converted to code page 932 before sobrel runs,
# so that bad input stops the run before any banner is written; the banner
# comes back in UTF-8 with LF line ends, each full block folded into its
# sixteen rows, exactly as
#   sobrel IN CHR | tr -d '\r' | fold -b -w $((80 * n)) | iconv -f CP932 -t UTF-8
# prints it, n being the bytes of CHR. The work is done by iconv, tr and
# fold; sobrel is the one beside this script, else the one in PATH.

version=1.0.0
me='sobrel-utf8'

# Bytes, not characters, for ${#...} and fold; iconv's messages in the
# untranslated form that the reports below take apart.
LC_ALL=C
export LC_ALL

usage() {
  printf '%s\n' "usage: $me [FILE [CHAR]]"
}

help() {
  usage
  printf '%s\n' \
    'Print the UTF-8 text of FILE as large banner letters on a UTF-8 terminal.' \
    'With no FILE, or when FILE is -, read standard input.' \
    '' \
    '  CHAR       the display character in UTF-8, at most 4 bytes in code' \
    '             page 932 (default ﾛ; # or ## also read well)' \
    '  --help     show this help and exit' \
    '  --version  show the version and exit' \
    '' \
    'FILE and CHAR are converted to code page 932 for sobrel, and its banner' \
    'back to UTF-8 with LF line ends, each full block folded into its sixteen' \
    'rows. sobrel is run from the directory of sobrel-utf8, else from PATH.' \
    'Exit status: 0 after a run, 1 after an error.'
}

die() {
  printf '%s\n' "$me: $*" >&2
  exit 1
}

# shown NAME: NAME in quotes, with its control bytes as "?", so that a
# message stays one line.
shown() {
  printf "'%s'" "$(printf '%s' "$1" | tr '\001-\037\177' '[?*]')"
}

case ${1-} in
  --help)
    help
    exit 0
    ;;
  --version)
    printf '%s\n' "$me (sobrel) $version"
    exit 0
    ;;
  --)
    shift
    ;;
  -?*)
    usage >&2
    die "unknown option $(shown "$1")"
    ;;
esac
if [ $# -gt 2 ]; then
  usage >&2
  die "too many arguments"
fi

case $0 in
  */*) here=${0%/*} ;;
  *) here=. ;;
esac
if [ -f "$here/sobrel" ] && [ -x "$here/sobrel" ]; then
  sobrel=$here/sobrel
elif ! sobrel=$(command -v sobrel); then
  die "sobrel is neither beside $(shown "$0") nor in PATH"
fi

tmp=$(mktemp -d) || die "cannot make a temporary directory"
trap 'rm -rf "$tmp"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# The display character, ﾛ (the byte 0xDB, sobrel's own default) when it
# is absent or empty. The x keeps a line feed at its end.
chr=${2-}
[ -n "$chr" ] || chr=$(printf '\357\276\233') # ﾛ
printf '%s' "$chr" | iconv -f UTF-8 -t UTF-8 >/dev/null 2>&1 ||
  die "the display character is not valid UTF-8"
c=$(printf '%s' "$chr" | iconv -f UTF-8 -t CP932 2>/dev/null && echo x) ||
  die "the display character $(shown "$chr") is not in code page 932"
c=${c%x}
n=${#c}
[ "$n" -le 4 ] ||
  die "the display character $(shown "$chr") is $n bytes in code page 932; at most 4"

# The text: first checked as UTF-8 into a copy (iconv's UTF-8 to UTF-8
# passes valid text through unchanged and stops at the first bad byte),
# then converted to code page 932, so that each failure has its own
# message.
file=${1--} # an empty name is a name, one that no file has
case $file in
  -) name="standard input" ;;
  *) name=$(shown "$file") ;;
esac
case $file in
  -?*) file=./$file ;; # not an option of iconv
esac

# lines FILE: 1 + the line feeds in FILE.
lines() {
  l=$(tr -cd '\n' <"$1" | tr '\n' x)
  echo $((${#l} + 1))
}

# bytes FILE: its size.
bytes() {
  l=$(tr -c x '[x*]' <"$1")
  echo ${#l}
}

# message: the message of a failed iconv run, in $tmp/err, as one line (a
# file name in it may hold line feeds); its reason comes after its last
# ": ".
message() {
  err=
  while IFS= read -r l || [ -n "$l" ]; do err=$err$l; done <"$tmp/err"
}

# fail WHAT DONE: reports the failure of an iconv run whose output so far
# is DONE (the text before the fault, whose line feeds give the line);
# WHAT says what was wrong.
fail() {
  message
  case $err in
    *"illegal input sequence at position "*)
      die "$name: line $(lines "$2") (byte offset ${err##* }): $1"
      ;;
    *"incomplete character"*)
      die "$name: line $(lines "$2") (byte offset $(bytes "$2")): $1 (a character cut short at the end)"
      ;;
    *"cannot open input file"* | *"error while reading"*)
      die "$name: ${err##*: }"
      ;;
    *) die "$name: ${err#iconv: }" ;;
  esac
}

iconv -f UTF-8 -t UTF-8 "$file" >"$tmp/text" 2>"$tmp/err" ||
  fail "not valid UTF-8" "$tmp/text"
iconv -f UTF-8 -t CP932 "$tmp/text" >"$tmp/in" 2>"$tmp/err" ||
  fail "a character that code page 932 lacks" "$tmp/in"

# Draw. sobrel's status comes back through a file, since a pipeline
# reports only its last command's; its messages, if any, go through the
# same conversion as the banner.
{
  "$sobrel" "$tmp/in" "$c"
  echo $? >"$tmp/status"
} | tr -d '\r' | fold -b -w $((80 * n)) | iconv -f CP932 -t UTF-8 2>"$tmp/err"
st=$?
if [ "$st" -gt 128 ]; then
  exit "$st" # a signal, SIGPIPE from a reader that left, say
elif [ "$st" -ne 0 ]; then
  message
  die "standard output: ${err##*: }"
fi
IFS= read -r st <"$tmp/status" || st=1
exit "$st"

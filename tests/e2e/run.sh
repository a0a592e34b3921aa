#!/bin/bash
# run.sh SOBREL CASE: runs one end-to-end case in a scratch directory of its
# own. A case is a bash script that calls the helpers below; the first
# failed check ends it with status 1, and a case that cannot run here ends
# with status 77 (skip, below), which ctest reports as skipped.
#
# SOBREL_WRAP (below) runs every call of the tool under a command prefix.
# SOBREL_REF, another build of the tool, must print the same stdout and
# end with the same status on every run below, and SOBREL_UTF8_REF on
# every run8 of the companion. All take absolute paths: the case runs
# elsewhere.
set -u
export LC_ALL=C
sobrel=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
# windows: true when the tool is a Windows program.
case "$sobrel" in
  *.exe) windows() { true; } ;;
  *) windows() { false; } ;;
esac
case_file=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
# utf8: the UTF-8 companion, which the build puts beside the tool.
# companion: true when it can be tried: natively, or a Windows build under
# wine (another cross build's emulator is not tried with it yet).
# oracle: the shell companion of earlier releases, the pipeline of iconv,
# sobrel, tr and fold, which runs the sobrel in PATH: what sobrel-utf8
# must print for the text it accepted.
# shellcheck disable=SC2034 # for the cases, as are the names below
utf8=${sobrel%/*}/sobrel-utf8
windows && utf8=$utf8.exe
# shellcheck disable=SC2034
oracle=$(cd "$(dirname "$0")/../oracle" && pwd)/sobrel-utf8.sh
companion() { windows || [ -z "${SOBREL_CROSS:-}" ]; }
scratch=$(mktemp -d)
# SOBREL_WRAP, when set, is a command (split at spaces) put in front of
# every run of the tool: valgrind, say. A case may then scale down work
# that only makes sense at full speed; $wrapped is not empty then.
wrapped=""
if [ -n "${SOBREL_WRAP:-}" ]; then
  wrapped=$(mktemp -d)
  printf '#!/bin/bash\nexec %s %q "$@"\n' "$SOBREL_WRAP" "$sobrel" >"$wrapped/sobrel"
  # The companion's arguments are UTF-8 (cmake/wine.sh).
  printf '#!/bin/bash\nSOBREL_ARGS=utf8 exec %s %q "$@"\n' "$SOBREL_WRAP" "$utf8" \
    >"$wrapped/sobrel-utf8"
  chmod +x "$wrapped/sobrel" "$wrapped/sobrel-utf8"
  sobrel=$wrapped/sobrel
  utf8=$wrapped/sobrel-utf8
fi
trap 'rm -rf "$scratch" $wrapped' EXIT
cd "$scratch" || exit 1

# run ARGS...: runs sobrel; its stdout is in ./out, stderr in ./err, status in $st.
run() {
  "$sobrel" "$@" >out 2>err
  st=$?
  if [ -n "${SOBREL_REF:-}" ]; then
    "$SOBREL_REF" "$@" >.ref 2>/dev/null
    local rst=$?
    [ "$rst" -eq "$st" ] || fail "status $st, but $rst from $SOBREL_REF"
    cmp -s out .ref || fail "stdout differs from that of $SOBREL_REF: $(cmp out .ref)"
  fi
}

# run8 ARGS...: runs sobrel-utf8 as run runs sobrel. SOBREL_UTF8_REF,
# another build of it, must print the same stdout and end with the same
# status; a standard input that is a file or a pipe is then read whole
# first, so that both get it.
run8() {
  if [ -z "${SOBREL_UTF8_REF:-}" ]; then
    "$utf8" "$@" >out 2>err
    st=$?
    return
  fi
  if [ -f /dev/stdin ] || [ -p /dev/stdin ]; then cat >.in; else : >.in; fi
  "$utf8" "$@" <.in >out 2>err
  st=$?
  "$SOBREL_UTF8_REF" "$@" <.in >.ref 2>/dev/null
  local rst=$?
  [ "$rst" -eq "$st" ] || fail "status $st, but $rst from $SOBREL_UTF8_REF"
  cmp -s out .ref || fail "stdout differs from that of $SOBREL_UTF8_REF: $(cmp out .ref) [run8 $*]"
}

# old ARGS...: the shell companion of earlier releases over the tool
# (through dash, as /bin/sh runs it on Debian), its output on stdout.
dash=$(command -v dash)
old() { PATH=${sobrel%/*}:$PATH "$dash" "$oracle" "$@"; }

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# skip WHY: ends a case that cannot run on this build. Its own status, so
# that a case which tried nothing is not counted as passed.
skip() {
  echo "skipped: $(basename "$case_file" .sh): $*"
  exit 77
}

want_status() { [ "$st" -eq "$1" ] || fail "status $st, wanted $1 ($(head -c 200 err))"; }

# want_out FILE: stdout is exactly the bytes of FILE; a mismatch shows hex.
want_out() {
  if ! cmp -s out "$1"; then
    echo "stdout differs from $1 (first differing bytes, then both in hex):" >&2
    cmp out "$1" >&2
    echo "got:" >&2; od -An -tx1 out | head -n 8 >&2
    echo "wanted:" >&2; od -An -tx1 "$1" | head -n 8 >&2
    exit 1
  fi
}

want_size() {
  local n
  n=$(wc -c <out)
  [ "$n" -eq "$1" ] || fail "stdout is $n bytes, wanted $1"
}

# Windows ends a diagnostic with CR LF, as its text streams do; the CR is
# not part of the message.
want_err() { tr -d '\r' <err | grep -q -e "$1" || fail "stderr lacks '$1': $(head -c 200 err)"; }
want_no_err() { [ ! -s err ] || fail "stderr not empty: $(head -c 200 err)"; }

# given BYTES: whether the tool can be given BYTES as an argument. A
# Windows command line is UTF-16, so a Windows build can be given only
# bytes that stand for characters of code page 932.
given() { ! windows || printf '%s' "$1" | iconv -f CP932 -t UTF-16LE >/dev/null 2>&1; }

# dots HEX WIDTH CHR: the text of one glyph row of WIDTH dots, high bit
# leftmost: CHR for a set dot, as many spaces for a clear one.
dots() {
  local v=$((16#$1)) d sp
  sp=$(printf '%*s' ${#3} '')
  for ((d = $2 - 1; d >= 0; d--)); do
    if (((v >> d) & 1)); then printf '%s' "$3"; else printf '%s' "$sp"; fi
  done
}

# font_rows CODE CHAR: the rows of the glyph of JIS code CODE (two hex
# digits for a single byte) in the compiled font, as hex words, read from
# the table's own lines; the line must name CHAR, the character as code
# page 932 decodes it (nothing for a space), so a wrong code shows.
font_data=${case_file%/tests/e2e/cases/*}/glyph/font_data.inc
font_rows() {
  awk -v code="$1" -v ch="${2:-}" '
    {
      s = "}, // " code (ch == "" ? "" : " " ch)
      i = index($0, s)
      if (i == 0) next
      rest = substr($0, i + length(s))
      if (rest != "" && substr(rest, 1, 1) != " ") next
      found++
      n = split(substr($0, 2, index($0, "}") - 2), b, ",")
      wide = length(code) == 4
      out = ""
      for (r = 0; r < 16; r++) {
        if (n == 0) w = wide ? "0000" : "00"
        else w = wide ? substr(b[2 * r + 1], 3) substr(b[2 * r + 2], 3) : substr(b[r + 1], 3)
        out = out (r ? " " : "") w
      }
    }
    END { if (found == 1) print out; else exit 1 }' "$font_data" ||
    { echo "FAIL: font_data.inc has no single glyph line for $*" >&2; return 1; }
}

# block CHR GLYPH...: the rows of the glyphs GLYPH ("CODE CHAR" each),
# side by side, CHR for a set dot; one line a row. Fails if a glyph is
# not found, so call it outside a pipeline, with || exit 1.
block() {
  local chr=$1 r g glyph
  shift
  local -a rows=()
  for glyph in "$@"; do
    # shellcheck disable=SC2086 # "CODE CHAR", split into its two words
    g=$(font_rows $glyph) || return 1
    rows+=("$g")
  done
  for ((r = 0; r < 16; r++)); do
    for g in "${rows[@]}"; do
      # shellcheck disable=SC2086 # the glyph's rows, a word each
      set -- $g
      shift $r
      dots "$1" $((${#1} * 4)) "$chr"
    done
    echo
  done
}

# The glyph rows of a few characters, as the font files give them.
# shellcheck disable=SC2034
rows_A="00 10 10 28 28 28 44 44 44 7C 82 82 82 82 00 00"
# shellcheck disable=SC2034
rows_a="0000 3FFF 0220 0220 0220 1FFC 1224 1224 1224 1224 1FFC 0220 0220 0220 7FFF 0000" # 亜
# shellcheck disable=SC2034
sj_a=$'\x88\x9f' # 亜 in Shift_JIS

# The messages, in Shift_JIS, each ending in CR LF.
# shellcheck disable=SC2034
usage_msg=$'\x8e\x67\x82\xa2\x95\xfb\x81\x46Sobrel.exe \x83\x74\x83\x40\x83\x43\x83\x8b\x96\xbc (\x95\x5c\x8e\xa6\x83\x4c\x83\x83\x83\x89\x83\x4e\x83\x5e\x81\x5b) \r\n'
# shellcheck disable=SC2034
nofile_msg=$'\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xaa\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1\x81\x42\r\n'

# The case is checked by shellcheck on its own (tools/lint.sh).
# shellcheck source=/dev/null
. "$case_file"
echo "ok: $(basename "$case_file" .sh)"

#!/bin/bash
# wine.sh PREFIX [PROGRAM [ARG...]]: runs a Windows program under wine in
# the wine prefix PREFIX, which it makes on first use; without a program it
# only makes the prefix ready.
#
# Each argument is taken as code page 932 bytes, the bytes sobrel works in,
# and handed to wine in UTF-8, the form in which wine reads a command line:
# so the program sees the characters the bytes stand for, as it would on a
# Japanese Windows. An argument that is not code page 932 goes as it is.
# With SOBREL_ARGS=utf8 every argument is taken as UTF-8 and goes as it
# is: the command line of sobrel-utf8, or a file name with characters
# that code page 932 lacks.
set -u
WINEPREFIX=$(realpath -m "$1") # wine takes absolute paths only
export WINEPREFIX
shift
export WINEDEBUG=-all WINEDLLOVERRIDES='winedbg.exe=d;mscoree,mshtml=' LC_ALL=C.UTF-8

# The first run makes the prefix. The server and wineboot are kept off the
# caller's standard streams (and off the lock): they outlive this script,
# and a test that waits for the end of a pipe would wait for them too. The
# lock lets parallel first runs make the prefix once.
mkdir -p "$WINEPREFIX"
(
  flock 9
  if [ ! -e "$WINEPREFIX/.booted" ]; then
    wineserver -p </dev/null >/dev/null 2>&1 9>&-
    wineboot -i </dev/null >/dev/null 2>&1 9>&- && touch "$WINEPREFIX/.booted"
  fi
) 9>"$WINEPREFIX.lock"
# A prefix made earlier may have lost its server: start it again, quietly.
wineserver -p </dev/null >/dev/null 2>&1

[ $# -eq 0 ] && exit 0
[ "${SOBREL_ARGS:-}" = utf8 ] && exec wine "$@"
args=()
for a in "$@"; do
  u=$(printf '%s' "$a" | iconv -f CP932 -t UTF-8 2>/dev/null) || u=$a
  args+=("$u")
done
exec wine "${args[@]}"

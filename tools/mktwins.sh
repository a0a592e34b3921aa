#!/bin/sh
# mktwins.sh: regenerates the twin table of the pairs of lead bytes
# 0xFA-0xFC from glibc's CP932 conversion.
#
# usage: tools/mktwins.sh OUT     (normally: tools/mktwins.sh glyph/twins.inc)
#
# Needs a C++20 compiler ($CXX, default c++). The counts of each kind of
# twin go to stderr.
set -eu

if [ $# -ne 1 ]; then
  echo "usage: $0 OUT" >&2
  exit 2
fi
out=$1
here=$(cd "$(dirname "$0")" && pwd)

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
trap 'exit 1' HUP INT TERM

${CXX:-c++} -std=c++20 -O2 -Wall -Wextra -o "$tmp/mktwins" "$here/mktwins.cc"

# Written beside OUT and moved into place, so a failed run leaves OUT alone.
"$tmp/mktwins" >"$tmp/out"
mv "$tmp/out" "$out"

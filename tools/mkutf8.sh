#!/bin/sh
# mkutf8.sh: regenerates the tables of sobrel-utf8: the code page 932 code
# of each Unicode code point, from glibc's iconv, and the code points two
# columns wide, from the East Asian Width of Debian's Unicode data.
#
# usage: tools/mkutf8.sh DIR     (normally: tools/mkutf8.sh utf8)
#
# Writes DIR/cp932.inc and DIR/width.inc. Needs glibc (libc6) with its
# CP932 converter, the package unicode-data, and a C++20 compiler ($CXX,
# default c++). The counts go to stderr.
set -eu

if [ $# -ne 1 ]; then
  echo "usage: $0 DIR" >&2
  exit 2
fi
out=$1
here=$(cd "$(dirname "$0")" && pwd)

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
trap 'exit 1' HUP INT TERM

# The package version goes into the output so a table can be traced to
# the data it came from.
version() {
  v=$(dpkg-query -W -f '${Version}' "$1" 2>/dev/null) || v=
  if [ -z "$v" ]; then
    echo "$0: package $1 is not installed" >&2
    exit 1
  fi
  echo "$v"
}

# The release of glibc, not the Debian package's version, which changes
# with every security update while the conversion stays the same.
libc=$(getconf GNU_LIBC_VERSION)
ucd=$(version unicode-data)
# Found through the package's file list, so that the file and the stamped
# version belong together.
eaw=$(dpkg-query -L unicode-data | grep '/EastAsianWidth\.txt$' || true)
if [ -z "$eaw" ] || [ "$(echo "$eaw" | wc -l)" -ne 1 ]; then
  echo "$0: package unicode-data has no single EastAsianWidth.txt" >&2
  exit 1
fi

${CXX:-c++} -std=c++20 -O2 -Wall -Wextra -o "$tmp/mkutf8" "$here/mkutf8.cc"

# Written beside the tables in DIR and moved into place, so that a failed
# run leaves them alone.
trap 'rm -f "$out/cp932.inc.part$$" "$out/width.inc.part$$"; rm -rf "$tmp"' EXIT
"$tmp/mkutf8" cp932 "$libc" >"$out/cp932.inc.part$$"
"$tmp/mkutf8" width "$ucd" "$eaw" >"$out/width.inc.part$$"
mv "$out/cp932.inc.part$$" "$out/cp932.inc"
mv "$out/width.inc.part$$" "$out/width.inc"

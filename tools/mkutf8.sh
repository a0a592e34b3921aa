#!/bin/sh
# mkutf8.sh: regenerates the tables of sobrel-utf8: the code page 932 code
# of each Unicode code point, from glibc's iconv, the code points two
# columns wide, from the East Asian Width of Debian's Unicode data, and
# the code points refused in a display text, and those that are no
# character (unassigned, noncharacters, surrogates), from the general
# categories of the same data.
#
# usage: tools/mkutf8.sh DIR     (normally: tools/mkutf8.sh utf8)
#
# Writes DIR/cp932.inc, DIR/width.inc, DIR/invisible.inc and
# DIR/unassigned.inc. Needs glibc
# (libc6) with its CP932 converter, the package unicode-data, and a C++20
# compiler ($CXX, default c++). The counts go to stderr.
set -eu
# shellcheck source=tools/gen.sh
. "$(dirname "$0")/gen.sh"
gen_start DIR "$@"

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

ucdata=$(dpkg-query -L unicode-data | grep '/UnicodeData\.txt$' || true)
if [ -z "$ucdata" ] || [ "$(echo "$ucdata" | wc -l)" -ne 1 ]; then
  echo "$0: package unicode-data has no single UnicodeData.txt" >&2
  exit 1
fi

gen_build mkutf8
cp932=$(gen_part "$out/cp932.inc")
width=$(gen_part "$out/width.inc")
invisible=$(gen_part "$out/invisible.inc")
unassigned=$(gen_part "$out/unassigned.inc")
"$tmp/mkutf8" cp932 "$libc" >"$cp932"
"$tmp/mkutf8" width "$ucd" "$eaw" >"$width"
"$tmp/mkutf8" invisible "$ucd" "$ucdata" >"$invisible"
"$tmp/mkutf8" unassigned "$ucd" "$ucdata" >"$unassigned"
mv "$cp932" "$out/cp932.inc"
mv "$width" "$out/width.inc"
mv "$invisible" "$out/invisible.inc"
mv "$unassigned" "$out/unassigned.inc"

#!/bin/sh
# mkjisx0213.sh: regenerates the JIS X 0213 table of the bitmap fonts
# from glibc's EUC-JISX0213 conversion.
#
# usage: tools/mkjisx0213.sh OUT   (normally: tools/mkjisx0213.sh glyph/jisx0213.inc)
#
# Needs glibc (libc6) with its EUC-JISX0213 converter and a C++20 compiler
# ($CXX, default c++). The counts of each plane go to stderr.
set -eu
# shellcheck source=tools/gen.sh
. "$(dirname "$0")/gen.sh"
gen_start OUT "$@"

# The release of glibc, as for the code page 932 table.
libc=$(getconf GNU_LIBC_VERSION | sed 's/^glibc //')
gen_build mkjisx0213
part=$(gen_part "$out")
"$tmp/mkjisx0213" "$libc" >"$part"
mv "$part" "$out"

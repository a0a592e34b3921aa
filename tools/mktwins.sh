#!/bin/sh
# mktwins.sh: regenerates the twin table of the pairs of lead bytes
# 0xFA-0xFC from glibc's CP932 conversion.
#
# usage: tools/mktwins.sh OUT     (normally: tools/mktwins.sh glyph/twins.inc)
#
# Needs a C++20 compiler ($CXX, default c++). The counts of each kind of
# twin go to stderr.
set -eu
# shellcheck source=tools/gen.sh
. "$(dirname "$0")/gen.sh"
gen_start OUT "$@"

gen_build mktwins
part=$(gen_part "$out")
"$tmp/mktwins" >"$part"
mv "$part" "$out"

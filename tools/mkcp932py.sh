#!/bin/sh
# mkcp932py.sh: regenerates the test fixture of Python's cp932 codec, the
# independent data that the tests compare sobrel-utf8's code page 932
# table with.
#
# usage: tools/mkcp932py.sh OUT   (normally: tools/mkcp932py.sh tests/unit/utf8/cp932_python.inc)
#
# Needs Debian's python3, whose cp932 codec is the source: /usr/bin/python3
# by its path, not another Python that PATH may find first. The counts go
# to stderr.
set -eu
# shellcheck source=tools/gen.sh
. "$(dirname "$0")/gen.sh"
gen_start OUT "$@"

part=$(gen_part "$out")
/usr/bin/python3 "$here/mkcp932py.py" >"$part"
mv "$part" "$out"

#!/bin/sh
# checkutf8.sh: fails if utf8/cp932.inc, width.inc, invisible.inc or
# unassigned.inc is not what tools/mkutf8.sh makes from the installed C
# library and Unicode data, or the test fixture
# tests/unit/utf8/cp932_python.inc not what tools/mkcp932py.sh makes from
# Python's cp932 codec, or the JIS X 0213 table of the bitmap fonts,
# glyph/jisx0213.inc, not what tools/mkjisx0213.sh makes from glibc's
# iconv, i.e. if one was edited by hand or its generator changed without
# a regeneration.
set -eu
# shellcheck source=tools/gen.sh
. "$(dirname "$0")/gen.sh"

gen_check mkutf8.sh utf8 utf8/cp932.inc utf8/width.inc utf8/invisible.inc utf8/unassigned.inc
gen_check mkcp932py.sh tests/unit/utf8/cp932_python.inc tests/unit/utf8/cp932_python.inc
gen_check mkjisx0213.sh glyph/jisx0213.inc glyph/jisx0213.inc

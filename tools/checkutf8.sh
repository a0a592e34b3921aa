#!/bin/sh
# checkutf8.sh: fails if utf8/cp932.inc or utf8/width.inc is not what
# tools/mkutf8.sh makes from the installed C library and Unicode data,
# i.e. if one was edited by hand or the generator changed without a
# regeneration.
set -eu
# shellcheck source=tools/gen.sh
. "$(dirname "$0")/gen.sh"

gen_check mkutf8.sh utf8 utf8/cp932.inc utf8/width.inc

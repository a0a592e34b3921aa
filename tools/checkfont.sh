#!/bin/sh
# checkfont.sh: fails if glyph/font_data.inc is not what tools/mkfont.sh
# makes from the installed fonts, or glyph/twins.inc not what
# tools/mktwins.sh makes from glibc's CP932 conversion, i.e. if either was
# edited by hand or its generator changed without a regeneration.
set -eu
# shellcheck source=tools/gen.sh
. "$(dirname "$0")/gen.sh"

gen_check mkfont.sh glyph/font_data.inc glyph/font_data.inc
gen_check mktwins.sh glyph/twins.inc glyph/twins.inc

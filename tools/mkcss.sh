#!/bin/sh
# mkcss.sh: regenerates the table of the CSS named colors, which the
# pictures take a color's name from.
#
# usage: tools/mkcss.sh OUT   (normally: tools/mkcss.sh banner/css_names.inc)
#
# The names and values are those of the named colors of CSS Color Module
# Level 4, as Debian's python3-pil holds them (PIL.ImageColor.colormap):
# /usr/bin/python3 by its path, not another Python that PATH may find
# first. The tests check the table against librsvg's own (rsvg-convert).
set -eu
# shellcheck source=tools/gen.sh
. "$(dirname "$0")/gen.sh"
gen_start OUT "$@"

part=$(gen_part "$out")
/usr/bin/python3 - "$out" >"$part" <<'PY'
import sys
from PIL import ImageColor

names = sorted(ImageColor.colormap)
print("// css_names.inc: the named colors of CSS, by name, for the pictures.")
print("// Made by: tools/mkcss.sh " + sys.argv[1])
print("// From the named colors of CSS Color Module Level 4 (W3C), as Debian's")
print("// python3-pil holds them (PIL.ImageColor.colormap). Generated; do not edit.")
print()
print("// In the order of their names, for a search by name.")
print("const css_colour css_names[%d] = {" % len(names))
for n in names:
    r, g, b = ImageColor.getrgb(n)[:3]
    print('    {"%s", {0x%02x, 0x%02x, 0x%02x}},' % (n, r, g, b))
print("};")
PY
mv "$part" "$out"

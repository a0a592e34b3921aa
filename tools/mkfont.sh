#!/bin/sh
# mkfont.sh: regenerates the compiled font from the Debian Shinonome,
# JIS X 0213, Mona, JIS X 0212 and efont bitmap fonts and the glyphs drawn
# for sobrel (glyph/drawn16.txt).
#
# usage: tools/mkfont.sh OUT     (normally: tools/mkfont.sh glyph/font_data.inc)
#
# Needs the packages xfonts-shinonome, xfonts-jisx0213, xfonts-mona,
# xfonts-intl-japanese, xfonts-efont-unicode and pcf2bdf, and a C++20
# compiler ($CXX, default c++). The coverage figures go to stderr.
set -eu
# shellcheck source=tools/gen.sh
. "$(dirname "$0")/gen.sh"
gen_start OUT "$@"

# Finds a font through its package's file list rather than a fixed
# directory, so the file and the stamped version always belong together.
pcf() {
  f=$(dpkg-query -L "$1" | grep "/$2\.pcf\.gz\$" || true)
  if [ -z "$f" ] || [ "$(echo "$f" | wc -l)" -ne 1 ]; then
    echo "$0: package $1 has no single $2.pcf.gz" >&2
    exit 1
  fi
  # pcf2bdf wants a file it can seek in, so unpack first.
  gzip -dc "$f" >"$tmp/$2.pcf"
  pcf2bdf -o "$tmp/$2.bdf" "$tmp/$2.pcf"
}

shinonome=$(version xfonts-shinonome)
jisx0213=$(version xfonts-jisx0213)
mona=$(version xfonts-mona)
intl=$(version xfonts-intl-japanese)
efont=$(version xfonts-efont-unicode)
for f in shnmk16 shnm8x16a shnm8x16r; do pcf xfonts-shinonome $f; done
for f in jiskan16-2004-1 jiskan16-2000-2; do pcf xfonts-jisx0213 $f; done
pcf xfonts-mona monak16
pcf xfonts-intl-japanese jksp16
pcf xfonts-efont-unicode f16

gen_build mkfont
part=$(gen_part "$out")
"$tmp/mkfont" "$shinonome" "$jisx0213" "$mona" "$intl" "$efont" "$tmp/shnmk16.bdf" \
  "$tmp/shnm8x16a.bdf" "$tmp/shnm8x16r.bdf" "$tmp/jiskan16-2004-1.bdf" \
  "$tmp/jiskan16-2000-2.bdf" "$tmp/monak16.bdf" "$tmp/jksp16.bdf" "$tmp/f16.bdf" \
  "$here/../glyph/drawn16.txt" >"$part"
mv "$part" "$out"

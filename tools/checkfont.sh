#!/bin/sh
# checkfont.sh: fails if glyph/font_data.inc is not what tools/mkfont.sh
# makes from the installed fonts, i.e. if it was edited by hand or the
# generator changed without a regeneration.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
trap 'exit 1' HUP INT TERM

"$root/tools/mkfont.sh" "$tmp/font_data.inc" 2>"$tmp/coverage" || {
  cat "$tmp/coverage" >&2
  exit 1
}
if ! cmp -s "$root/glyph/font_data.inc" "$tmp/font_data.inc"; then
  echo "glyph/font_data.inc differs from a fresh tools/mkfont.sh run:" >&2
  diff -u --label glyph/font_data.inc --label regenerated "$root/glyph/font_data.inc" "$tmp/font_data.inc" | head -n 40 >&2 || true
  echo "(if the font packages were updated on purpose, run tools/mkfont.sh glyph/font_data.inc)" >&2
  exit 1
fi
echo "glyph/font_data.inc is up to date"

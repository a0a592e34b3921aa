#!/bin/sh
# checkfont.sh: fails if glyph/font_data.inc is not what tools/mkfont.sh
# makes from the installed fonts, or glyph/twins.inc not what
# tools/mktwins.sh makes from glibc's CP932 conversion, i.e. if either was
# edited by hand or its generator changed without a regeneration.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
trap 'exit 1' HUP INT TERM

# check TABLE GENERATOR: regenerates glyph/TABLE with tools/GENERATOR and
# compares; the generator's figures are shown only when it fails.
check() {
  "$root/tools/$2" "$tmp/$1" 2>"$tmp/figures" || {
    cat "$tmp/figures" >&2
    exit 1
  }
  if ! cmp -s "$root/glyph/$1" "$tmp/$1"; then
    echo "glyph/$1 differs from a fresh tools/$2 run:" >&2
    diff -u --label "glyph/$1" --label regenerated "$root/glyph/$1" "$tmp/$1" | head -n 40 >&2 || true
    echo "(if its sources were updated on purpose, run tools/$2 glyph/$1)" >&2
    exit 1
  fi
  echo "glyph/$1 is up to date"
}

check font_data.inc mkfont.sh
check twins.inc mktwins.sh

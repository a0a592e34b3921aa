#!/bin/bash
# mkseed_cells.sh: writes the seed corpus of the target of the fonts'
# blocks, fuzz/cells_corpus/: glyphs of 16 and of 32 rows, of 8 and 16
# dots and of odd widths, on the composer's blocks and on held ones with
# line ends, left, centred and right (see cells_fuzz.cc for the format).
# It leaves fuzz/cells_regressions/ alone.
set -euo pipefail
cd "$(dirname "$0")"
rm -rf cells_corpus
mkdir cells_corpus

# byte N: the byte of value N.
byte() { printf '%b' "\\x$(printf %02x "$1")"; }

# seed NAME ROWS BASE ROOM FLAGS SPAN GLYPH...: a GLYPH is W:ROWS:BASE, its
# bits a pattern of 0x5a, or "line" for a line end; ROWS above 64 carry a
# class in their high bits.
seed() {
  local name=$1
  shift
  {
    byte $(($1 - 1)); byte "$2"; byte $(($3 - 1)); byte "$4"; byte "$5"
    shift 5
    for g in "$@"; do
      if [ "$g" = line ]; then
        printf '\xff'
        continue
      fi
      IFS=: read -r w rows base <<<"$g"
      byte "$w"; byte $((rows - 1)); byte "$base"
      n=$(((w + 7) / 8))
      for ((i = 0; i < n * ((rows - 1) % 64 + 1); i++)); do printf '\x5a'; done
    done
  } >"cells_corpus/$name"
}

seed builtin 16 14 80 0 20 16:16:14 8:16:14 16:16:14 16:16:14 16:16:14 16:16:14 8:16:14
seed full 16 14 32 0 20 16:16:14 16:16:14 16:16:14
seed tall 32 28 80 1 20 32:32:28 32:32:28 17:32:28 16:16:14
seed lines 16 14 64 3 40 16:16:14 line line 9:12:10 8:16:14
seed centre 16 14 64 5 60 16:16:14 8:16:14
seed right 24 20 48 25 80 13:24:20 7:12:10 30:24:20 line
seed wide 16 14 8 1 20 40:16:14 8:16:14 40:16:14
seed cut 12 10 80 0 20 16:16:14 16:8:0 16:30:30
# Glyphs of the class that may not start a line (rows + 64) and of the
# one that may not end it (rows + 128), in a held block that breaks as
# Japanese text breaks.
seed kinsoku 16 14 48 33 20 16:16:14 16:16:14 16:80:14 16:80:14 16:144:14 16:16:14 16:16:14
# Blocks handed turned to a form of the layout's (flag 64): of odd widths,
# held and centred, and of the composer's form.
seed form 12 10 40 69 30 12:12:10 12:12:10 9:12:10 line 13:12:10
seed formfull 16 14 32 64 20 16:16:14 11:16:14 16:16:14
# Blocks of sixteen rows that go to the built-in font's writers (flag
# 128): of the composer's form, held, centred and with line ends, with
# dots of two bytes, handed to a form, breaking as Japanese text breaks;
# with glyphs cut, of a few rows or not on the baseline, wider than the
# block, and of odd widths, which turn the block back to rows.
seed lined 16 14 80 128 20 16:16:14 8:16:14 16:16:14 16:16:14 16:16:14 16:16:14 8:16:14 16:16:14
seed linedheld 16 14 64 131 40 16:16:14 line line 8:16:14 9:12:10 16:16:14 16:16:14 8:16:14
seed linedcentre 16 14 64 133 60 16:16:14 8:16:14 16:16:14 16:16:14 16:16:14 8:16:14 line
seed linedsquare 16 14 40 145 30 16:16:14 8:16:14 16:16:14 16:16:14 8:16:14
seed linedform 16 14 32 193 20 16:16:14 8:16:14 16:16:14 line 8:16:14
seed linedformfull 16 14 32 192 20 16:16:14 16:16:14 8:16:14 8:16:14 16:16:14
seed linedkinsoku 16 14 48 161 20 16:16:14 16:16:14 16:80:14 16:80:14 16:144:14 16:16:14 16:16:14
seed linedcut 16 14 80 128 20 16:8:0 16:30:30 8:20:16 16:16:14 8:5:2 16:16:14
seed linedwide 16 14 16 128 20 40:16:14 8:16:14 16:16:14 24:16:14
seed linedwideheld 16 14 16 129 20 40:16:14 8:16:14 16:16:14 24:16:14
seed linedodd 16 14 80 128 20 16:16:14 13:16:14 16:16:14 16:16:14 16:16:14 16:16:14 8:16:14 7:16:14

# A large input comes out whole: its size follows from the layout rules,
# and units sampled from its start, its middle and its end hold the glyph
# rows of the font files. The unit, 9 A, 亜, 4 亜, CR LF (21 bytes), makes
# a partial block of nine columns (亜 does not fit beside them) and then a
# full block of five 亜; repeated, it crosses the 64 KiB reads of the input
# at every offset in the unit, a split pair included, and the output
# buffer at many places in a block.

unit_in() {
  printf 'AAAAAAAAA%s%s%s%s%s\r\n' "$sj_a" "$sj_a" "$sj_a" "$sj_a" "$sj_a"
}

# unit_out CHR: the unit's output: 16 rows of nine A, each with CR LF, and
# CR LF; then 16 rows of five 亜 with nothing between them, and CR LF.
unit_out() {
  local r a
  for r in $rows_A; do
    a=$(dots "$r" 8 "$1")
    printf '%s%s%s%s%s%s%s%s%s\r\n' "$a" "$a" "$a" "$a" "$a" "$a" "$a" "$a" "$a"
  done
  printf '\r\n'
  for r in $rows_a; do
    a=$(dots "$r" 16 "$1")
    printf '%s%s%s%s%s' "$a" "$a" "$a" "$a" "$a"
  done
  printf '\r\n'
}

# check UNITS CHR: renders UNITS units with display string CHR.
check() {
  local units=$1 c=$2 n=${#2} size u
  unit_in >unit.txt
  for ((u = 0; u < 12; u++)); do cat unit.txt unit.txt unit.txt unit.txt unit.txt; done >60.txt
  : >big.txt
  for ((u = 0; u < units / 60; u++)); do cat 60.txt; done >>big.txt
  unit_out "$c" >unit.out

  # The partial block: 16 rows of 72 dots and CR LF, then CR LF; the full
  # block: 16 rows of 80 dots, then CR LF.
  size=$((16 * (72 * n + 2) + 2 + 16 * 80 * n + 2))
  [ "$(wc -c <unit.out)" -eq "$size" ] || fail "the expected unit is $(wc -c <unit.out) bytes"

  run big.txt "$c"
  want_status 0; want_no_err; want_size $((units * size))
  # The first unit, the one across the first 64 KiB read, and the last.
  for u in 0 $((65536 / 21)) $((units - 1)); do
    tail -c +$((u * size + 1)) out | head -c "$size" >got.out
    cmp -s got.out unit.out || fail "unit $u with ${n}-byte dots differs from the font's rows"
  done
}

check 24000 $'\xdb'
check 6000 abcd

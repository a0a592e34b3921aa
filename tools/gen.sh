# shellcheck shell=sh
# gen.sh: what the table generators mkfont.sh, mktwins.sh and mkutf8.sh
# share, and the check of checkfont.sh and checkutf8.sh that regenerates
# their tables; they source it. A table is written beside its file and
# renamed into place once complete: on the same file system the rename is
# atomic, so the file is either the old table or the new one, and a failed
# run leaves it alone.

# gen_start WHAT ARG...: the one argument, the output that WHAT names in
# the usage line, goes into out; here is the folder of the generators and
# tmp a folder of the run's own, removed at exit with every part left.
gen_start() {
  if [ $# -ne 2 ]; then
    echo "usage: $0 $1" >&2
    exit 2
  fi
  # shellcheck disable=SC2034 # out is for the generator that sources this
  out=$2
  here=$(cd "$(dirname "$0")" && pwd)
  tmp=$(mktemp -d)
  trap gen_clean EXIT
  trap 'exit 1' HUP INT TERM
}

gen_clean() {
  if [ -f "$tmp/parts" ]; then
    while IFS= read -r p; do rm -f "$p"; done <"$tmp/parts"
  fi
  rm -rf "$tmp"
}

# gen_part FILE: the name to write the new FILE to, beside it.
gen_part() {
  echo "$1.part$$" >>"$tmp/parts"
  echo "$1.part$$"
}

# gen_build NAME: compiles tools/NAME.cc into $tmp/NAME, with $CXX
# (default c++), with the top of the repository to include from (gen.h
# takes the tool's UTF-8 encoder).
gen_build() {
  ${CXX:-c++} -std=c++20 -O2 -Wall -Wextra -I"$here/.." -o "$tmp/$1" "$here/$1.cc"
}

# version PACKAGE: its installed version, which goes into the output so
# that a table can be traced to the data it came from.
version() {
  v=$(dpkg-query -W -f '${Version}' "$1" 2>/dev/null) || v=
  if [ -z "$v" ]; then
    echo "$0: package $1 is not installed" >&2
    exit 1
  fi
  echo "$v"
}

# gen_check GENERATOR TARGET FILE...: runs tools/GENERATOR TARGET into a
# scratch copy of the tree and compares each FILE (from the top of the
# repository, as TARGET) with the committed one. Exits 1 when one differs,
# after showing every difference, and when the generator fails, after
# showing what it wrote on stderr; its figures are kept out of the way
# otherwise.
gen_check() {
  gen=$1
  target=$2
  shift 2
  root=$(cd "$(dirname "$0")/.." && pwd)
  if [ -z "${scratch:-}" ]; then
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    trap 'exit 1' HUP INT TERM
  fi
  for f in "$@"; do mkdir -p "$scratch/$(dirname "$f")"; done
  "$root/tools/$gen" "$scratch/$target" 2>"$scratch/figures" || {
    cat "$scratch/figures" >&2
    exit 1
  }
  bad=0
  for f in "$@"; do
    if ! cmp -s "$root/$f" "$scratch/$f"; then
      echo "$f differs from a fresh tools/$gen run:" >&2
      diff -u --label "$f" --label regenerated "$root/$f" "$scratch/$f" | head -n 40 >&2 || true
      bad=1
    fi
  done
  if [ $bad -ne 0 ]; then
    echo "(if its sources were updated on purpose, run tools/$gen $target)" >&2
    exit 1
  fi
  echo "$* up to date"
}

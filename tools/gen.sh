# shellcheck shell=sh
# gen.sh: what the table generators mkfont.sh, mktwins.sh and mkutf8.sh
# share; they source it. A table is written beside its file and renamed
# into place once complete: on the same file system the rename is atomic,
# so the file is either the old table or the new one, and a failed run
# leaves it alone.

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
# (default c++).
gen_build() {
  ${CXX:-c++} -std=c++20 -O2 -Wall -Wextra -o "$tmp/$1" "$here/$1.cc"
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

# Standard output that is the input file itself would be read again and
# grow until the disk is full: the run is refused, nothing is written, and
# the status is 1. The file is known by its device and inode, not by its
# name: a hard link to it is the same file. Both commands, the Windows
# builds under wine too.
same_file() { # COMMAND NAME-IN-MESSAGES
  rm -f f.txt hard.txt
  printf 'AB\n' >f.txt
  cp f.txt f.orig
  ln f.txt hard.txt
  for name in f.txt hard.txt; do
    "$1" "$name" >>f.txt 2>err
    st=$?
    want_status 1; want_err "^$2: $name: input file is output file\$"
    cmp -s f.txt f.orig || fail "$2 $name: the file changed"
  done

  # Standard error appended to the input is refused the same way, before
  # anything is read: a warning about the text would be read back and
  # warned about again. The message itself is all that reaches the file.
  # shellcheck disable=SC2094 # the same file on both sides is the case
  "$1" f.txt 2>>f.txt >out
  st=$?
  want_status 1; want_size 0
  { cat f.orig; printf '%s: f.txt: input file is output file\n' "$2"; } >f.want
  tr -d '\r' <f.txt | cmp -s - f.want || fail "$2: stderr into the input: $(head -c 200 f.txt)"
  cp f.orig f.txt

  # "sobrel f >f" finds f emptied by the shell: nothing to read back, so
  # it is drawn like any empty file, with no output and status 0.
  # shellcheck disable=SC2094 # the same file on both sides is the case
  "$1" f.txt >f.txt 2>err
  st=$?
  want_status 0
  { [ ! -s f.txt ] && [ ! -s err ]; } || fail "$2: an emptied input: output or a diagnostic"
}

same_file "$sobrel" sobrel
if companion; then same_file "$utf8" sobrel-utf8; fi

# A file is opened by the name given, whatever characters it holds: on
# Windows by its Unicode name, never by a conversion to code page 932 that
# would turn café.txt into cafe.txt. The names go to the tool as UTF-8
# (SOBREL_ARGS, cmake/wine.sh); elsewhere they are the same bytes.
export SOBREL_ARGS=utf8
printf 'A' >café.txt
printf 'B' >cafe.txt
printf 'A' >漢字.txt

# A in sobrel's form, each row ending in CR LF, and in the companion's,
# with ﾛ and LF: a partial block of one column and its empty line.
: >a.want
: >a8.want
for r in $rows_A; do
  dots "$r" 8 '#' >>a.want; printf '\r\n' >>a.want
  dots "$r" 8 '#' | sed 's/#/ﾛ/g' >>a8.want; echo >>a8.want
done
printf '\r\n' >>a.want
echo >>a8.want

for name in café.txt 漢字.txt; do
  run "$name" '#'
  want_status 0; want_out a.want; want_no_err
  if companion; then
    run8 "$name"
    want_status 0; want_out a8.want; want_no_err
  fi
done

# A display character of é: bytes on POSIX, taken as they are (0xC3 0xA9,
# two bytes a dot). On Windows it is a character that code page 932 lacks,
# which a best fit would make e: refused with the usage message instead.
if windows; then
  printf '%s' "$usage_msg" >usage.want
  "$sobrel" café.txt é >out 2>err
  st=$?
  want_status 1; want_out usage.want; want_no_err
  # A character that code page 932 holds is taken, in its bytes there
  # (not with run: the build of SOBREL_REF would take UTF-8 bytes).
  : >want
  for r in $rows_A; do dots "$r" 8 $'\x81\xa1' >>want; printf '\r\n' >>want; done
  printf '\r\n' >>want
  "$sobrel" café.txt ■ >out 2>err
  st=$?
  want_status 0; want_out want; want_no_err
else
  : >want
  for r in $rows_A; do dots "$r" 8 é >>want; printf '\r\n' >>want; done
  printf '\r\n' >>want
  run café.txt é
  want_status 0; want_out want; want_no_err
fi

# A display character is bytes taken literally: format signs, backslashes
# and high bytes go out as they were given, up to 4 bytes (longer ones are
# refused: messages.sh).
printf 'A' >a.txt

# shellcheck disable=SC1003 # '\' is one backslash
for d in '%' '\' '%n%s' '\\%%' $'\xff' $'\x80\xfd' $'\xdb\xdb\xdb' $'\xff\xfe\x80\x81' '%s\n'; do
  given "$d" || continue
  : >want
  for r in $rows_A; do dots "$r" 8 "$d" >>want; printf '\r\n' >>want; done
  printf '\r\n' >>want
  run a.txt "$d"
  want_status 0; want_out want; want_no_err
done

# Arguments after the display character are ignored, even one that would
# be refused as a display character.
: >want
for r in $rows_A; do dots "$r" 8 '#' >>want; printf '\r\n' >>want; done
printf '\r\n' >>want
run a.txt '#' 12345 ''
want_status 0; want_out want; want_no_err
run a.txt '#' missing.txt a.txt
want_status 0; want_out want; want_no_err

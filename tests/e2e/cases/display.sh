# A display character is bytes taken literally: format signs, backslashes
# and high bytes go out as they were given, up to 4 bytes; 5 are refused.
printf 'A' >a.txt

# A Windows command line is UTF-16, so a Windows build can be given only
# bytes that stand for characters of code page 932: skip the others there.
given() { ! windows || printf '%s' "$1" | iconv -f CP932 -t UTF-16LE >/dev/null 2>&1; }

for d in '%' '\' '%n%s' '\\%%' $'\xff' $'\x80\xfd' $'\xdb\xdb\xdb' $'\xff\xfe\x80\x81' '%s\n'; do
  given "$d" || continue
  : >want
  for r in $rows_A; do dots "$r" 8 "$d" >>want; printf '\r\n' >>want; done
  printf '\r\n' >>want
  run a.txt "$d"
  want_status 0; want_out want; want_no_err
done

printf '%s' "$usage_msg" >usage.want
for d in '%%%%%' '\\\\\' $'\xff\xff\xff\xff\xff' $'\x81\xa1\x81\xa1\x81\xa1'; do
  given "$d" || continue
  run a.txt "$d"
  want_status 1; want_out usage.want; want_no_err
done

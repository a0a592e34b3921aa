# The usage and open-error messages: exact Shift_JIS bytes, CR LF, status 1.
printf '%s' "$usage_msg" >usage.want
printf '%s' "$nofile_msg" >nofile.want
printf 'A\n' >a.txt

run
want_status 1; want_out usage.want; want_no_err

# A display character of five bytes or more is refused, whatever its
# bytes, and before the file is opened.
# shellcheck disable=SC1003 # '\\\\\' is five backslashes
for d in 12345 '%%%%%' '\\\\\' $'\xff\xff\xff\xff\xff' $'\x81\xa1\x81\xa1\x81\xa1'; do
  given "$d" || continue
  run a.txt "$d"
  want_status 1; want_out usage.want; want_no_err
done
run missing.txt $'\x81\xa1\x81\xa1x'
want_status 1; want_out usage.want

for path in missing.txt . "$PWD" "no/such/dir/a.txt" $'odd\xff\x01name' ""; do
  run "$path"
  want_status 1; want_out nofile.want; want_no_err
done

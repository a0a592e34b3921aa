#!/bin/sh
# checkutf8.sh: fails if utf8/cp932.inc, width.inc or invisible.inc is not what
# tools/mkutf8.sh makes from the installed C library and Unicode data,
# i.e. if one was edited by hand or the generator changed without a
# regeneration.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
trap 'exit 1' HUP INT TERM

"$root/tools/mkutf8.sh" "$tmp" 2>"$tmp/counts" || {
  cat "$tmp/counts" >&2
  exit 1
}
bad=0
for f in cp932.inc width.inc invisible.inc; do
  if ! cmp -s "$root/utf8/$f" "$tmp/$f"; then
    echo "utf8/$f differs from a fresh tools/mkutf8.sh run:" >&2
    diff -u --label "utf8/$f" --label regenerated "$root/utf8/$f" "$tmp/$f" | head -n 40 >&2 || true
    bad=1
  fi
done
if [ $bad -ne 0 ]; then
  echo "(if libc6 or unicode-data were updated on purpose, run tools/mkutf8.sh utf8)" >&2
  exit 1
fi
echo "utf8/cp932.inc, width.inc and invisible.inc are up to date"

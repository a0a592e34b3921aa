# The fonts of the system in flat memory: a text of every code point
# (U+0000 to U+10FFFF without the surrogates, 1,112,064 characters) drawn
# with the fallbacks that fontconfig finds, and with a chain of eight
# fonts, three of them named twice, keeps its peak resident set under
# 64 MiB and ends within two minutes. A glyph, a face or an answer of
# fontconfig's kept for each character asked about would take hundreds
# of MiB (16 bytes a character and a font is 140 MiB for eight fonts). Not
# measured under a wrapper; output dropped.
companion || skip "the companion is not tried on this build"
[ -z "$wrapped" ] || skip "memory is not measured under a wrapper"
[ -x /usr/bin/time ] || skip "/usr/bin/time is not installed"
command -v python3 >/dev/null || skip "python3 is not installed"
"$utf8" -f unifont -m A >/dev/null 2>err || skip "this build has no fonts of the system: $(head -c 200 err)"
chain=DejaVuSans,unifont,ipag,DejaVuSerif,DejaVuSans,unifont_upper,unifont,ipag
"$utf8" -f "$chain" -m A >/dev/null 2>err || skip "a font of $chain is missing: $(head -c 200 err)"

python3 -c '
import sys
cps = (c for c in range(0x110000) if not 0xD800 <= c < 0xE000)
sys.stdout.buffer.write("".join(map(chr, cps)).encode())' >all.txt
[ "$(wc -c <all.txt)" -eq $((128 + 1920 * 2 + 61440 * 3 + 1048576 * 4)) ] || fail "all.txt is not every code point"

# peak ARG...: runs the companion on all.txt, output dropped; its status
# in $st and its peak resident set size in KiB in $kib. Under
# AddressSanitizer the blocks freed would be held in its quarantine (up to
# 256 MiB) and counted: it holds none here, and the build's own memory
# is measured with the sanitizer's shadow.
peak() {
  ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0:thread_local_quarantine_size_kb=0 \
    timeout 120 /usr/bin/time -f %M -o rss "$utf8" "$@" all.txt >/dev/null 2>err
  st=$?
  kib=$(tail -n 1 rss)
}

for fonts in "" "-f $chain"; do
  # shellcheck disable=SC2086 # no fonts, or -f and the chain
  peak $fonts
  # Status 1: code page 932 lacks most of the characters, as reported.
  [ "$st" -eq 1 ] || fail "${fonts:-no -f}: status $st ($(head -c 200 err))"
  [ "$kib" -lt 65536 ] || fail "${fonts:-no -f}: peak resident set $kib KiB"
done

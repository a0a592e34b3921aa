#!/bin/bash
# inputs.sh DIR GEN: makes the benchmark's inputs in DIR, keeping those
# already there: the Japanese manual pages of Debian's manpages-ja in code
# page 932 (manpages-ja.txt), and from GEN (bench_gen) with its fixed seed
# prose, ascii and kanji text, one line of 1 MiB and of 100 MiB, and the
# first line of the prose.
#
# The manual pages are text that nobody here wrote: the package is fetched
# with apt-get download, every page under /usr/share/man/ja (the links to
# pages included, as the package lays them out) is unpacked and
# concatenated in the order of their paths, converted from UTF-8 with
# iconv -c (a character that code page 932 lacks is left out) and its
# Ctrl-Z bytes removed, so that the tool draws the whole text.
set -euo pipefail
dir=$1 gen=$2
mkdir -p "$dir"
cd "$dir"
mib=$((1 << 20))
if [ ! -s manpages-ja.txt ]; then
  rm -rf pkg && mkdir pkg
  # grep fails when apt-get says nothing else; the check below finds a
  # download that failed.
  (cd pkg && { apt-get download -qq manpages-ja 2>&1 | grep -v "^W: Download is performed unsandboxed" || true; })
  deb=$(echo pkg/manpages-ja_*_all.deb)
  [ -f "$deb" ] || { echo "inputs.sh: apt-get download manpages-ja gave no package" >&2; exit 1; }
  dpkg-deb -x "$deb" pkg/tree
  find pkg/tree/usr/share/man/ja \( -type f -o -type l \) -name '*.gz' | LC_ALL=C sort | xargs zcat |
    iconv -c -f UTF-8 -t CP932 | tr -d '\032' >manpages-ja.tmp
  mv manpages-ja.tmp manpages-ja.txt
  echo "manpages-ja.txt from $(basename "$deb")" >manpages-ja.source
  rm -rf pkg/tree
fi
input() {  # NAME KIND BYTES
  [ -s "$1" ] || "$gen" "$2" "$3" >"$1" 2>/dev/null
}
input prose.txt prose $((10 * mib))
input ascii.txt ascii $((10 * mib))
input kanji.txt kanji $((10 * mib))
input line1.txt line $((1 * mib))
input line100.txt line $((100 * mib))
[ -s oneline.txt ] || head -n 1 prose.txt >oneline.txt

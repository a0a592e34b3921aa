#!/bin/bash
# web.sh: the web page's speed. Builds the page (the web preset), the page
# of the portable composer alone (build/web-none) and a Release tree of the
# command, and times on each page a key typed in a text of 100 characters
# and a paste of 1 MiB, from the change to the drawn banner, in headless
# Chromium, beside the native command on the same text (bench/web.js).
# It measures; it fails only when something does not run.
#
#   bench/web.sh     ROUNDS=N (default 9)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh web
cmake --preset web >/dev/null
cmake --build --preset web >/dev/null
cmake --preset web -B build/web-none -DSOBREL_SIMD=none >/dev/null
cmake --build build/web-none >/dev/null
cmake --preset release >/dev/null
cmake --build --preset release --target sobrel-utf8 >/dev/null
echo "machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//');" \
  "$(chromium --version 2>/dev/null); load $(cut -d' ' -f1-3 /proc/loadavg)"
for page in build/web/page build/web-none/page; do
  node bench/web.js "$page" build/release/sobrel-utf8 "${ROUNDS:-9}"
done

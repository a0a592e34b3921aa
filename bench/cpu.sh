#!/bin/bash
# cpu.sh [UTF8]: the processor, as the benchmark's first line names it: its name, family and
# model from /proc/cpuinfo. Given sobrel-utf8 (UTF8), also the forms of its line writer, one
# a line: each form this processor runs, the one sobrel-utf8 chooses first; a form it cannot
# run is left out. sobrel-utf8 tells, by a line on standard error, when SOBREL_CPU names a
# form it cannot run (banner/forms.h).
set -euo pipefail
field() { grep -m1 "^$1[[:space:]]*:" /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'; }
echo "$(field 'model name') (family $(field 'cpu family'), model $(field model))"
[ $# -gt 0 ] || exit 0
for f in avx512 avx2 sse2 none; do
  [ -z "$(SOBREL_CPU=$f "$1" </dev/null 2>&1 >/dev/null)" ] && echo "$f"
done

#!/bin/bash
# dev.sh sample|test: the two newcomer commands. Both install what is
# missing, configure and build; "sample" then prints the bundled Shift_JIS
# sample as banner letters (folded and converted to UTF-8 for the
# terminal), "test" runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh "${1:-}"
case "${1:-}" in
  sample)
    cmake --preset release >/dev/null
    cmake --build --preset release -j"$(nproc)" --target sobrel sobrel-utf8 >/dev/null
    # Each full block folded into its sixteen rows of 80 bytes, so that any
    # terminal of 80 columns or more shows them as rows.
    build/release/sobrel examples/sample.txt | tr -d '\r' | fold -b -w 80 | iconv -f CP932 -t UTF-8
    ;;
  test)
    cmake --preset dev
    cmake --build --preset dev -j"$(nproc)"
    ctest --preset dev -j"$(nproc)"
    ;;
  *)
    echo "usage: tools/dev.sh sample|test" >&2
    exit 2
    ;;
esac

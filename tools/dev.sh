#!/bin/bash
# dev.sh sample|test|wheel: the newcomer commands. Each installs what is
# missing, configures and builds; "sample" then prints the bundled
# Shift_JIS sample as banner letters (folded and converted to UTF-8 for the
# terminal), "test" runs every test, and "wheel" makes the Python package's
# wheel in build/wheel with Debian's Python, offline.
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
  wheel)
    # The static library's position-independent objects, linked into the
    # package's C part; setup.py builds from a copy of python/ with the
    # licence and the font's notice beside it, so that the tree stays clean.
    cmake --preset release >/dev/null
    cmake --build --preset release -j"$(nproc)" --target sobrel_static >/dev/null
    rm -rf build/wheel
    mkdir -p build/wheel/src
    cp -R python/. build/wheel/src/
    cp LICENSE glyph/FONT.md build/wheel/src/
    (cd build/wheel/src && SOBREL_TREE=../../.. SOBREL_LIBRARY=../../release/libsobrel.a \
      /usr/bin/python3 setup.py -q bdist_wheel -d .. >../setup.log 2>&1) ||
      { cat build/wheel/setup.log >&2; exit 1; }
    ls build/wheel/*.whl
    ;;
  *)
    echo "usage: tools/dev.sh sample|test|wheel" >&2
    exit 2
    ;;
esac

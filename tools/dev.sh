#!/bin/bash
# dev.sh sample|test|wheel|npm: the newcomer commands. Each installs what is
# missing, configures and builds; "sample" then prints the bundled
# Shift_JIS sample as banner letters (folded and converted to UTF-8 for the
# terminal), "test" runs every test, and "wheel" makes the Python package's
# wheel in build/wheel with Debian's Python, offline; "npm" makes the npm
# package build/npm/sobrel-VERSION.tgz from the web page's module.
set -euo pipefail
cd "$(dirname "$0")/.."
dep=${1:-}
[ "$dep" = npm ] && dep=web
tools/deps.sh "$dep"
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
  npm)
    # The page's module (its loader made an ES module, web/npm/module_head.mjs
    # before it and its factory exported after) and the package's own
    # files, the licence and the font's notice, packed with the project's
    # version.
    cmake --preset web >/dev/null
    cmake --build --preset web -j"$(nproc)" --target sobrel_web >/dev/null
    version=$(sed -n 's/^project(sobrel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
    rm -rf build/npm
    mkdir -p build/npm/src
    cp web/npm/index.* web/npm/package.json web/npm/README.md LICENSE glyph/FONT.md build/npm/src/
    { cat web/png.js
      echo 'export { png_rows, png_file };'; } >build/npm/src/png.mjs
    { cat web/npm/module_head.mjs build/web/page/sobrel.js
      echo 'export default sobrel_module;'; } >build/npm/src/sobrel_module.mjs
    cp build/web/page/sobrel.wasm build/npm/src/
    (cd build/npm/src && npm pkg set version="$version" &&
      npm pack --silent --pack-destination .. >/dev/null)
    ls "build/npm/sobrel-$version.tgz"
    ;;
  *)
    echo "usage: tools/dev.sh sample|test|wheel|npm" >&2
    exit 2
    ;;
esac

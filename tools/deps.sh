#!/bin/bash
# deps.sh [test|ship|win|cross|bench|web|wheel]: installs the Debian packages that
# building needs, when any is missing, and with "test" those that the
# tests, the font check, the lint of the shell scripts and the checks of
# the UTF-8 tables and the Python fixture need; with "ship" those of the
# Debian package, its lintian check and the check of the manual pages;
# with "win" those of the Windows cross build, its tests under wine and
# the check of its zip; with "cross" those of the big-endian s390x build
# and its tests under qemu-user; with "bench" those of the benchmark; and
# with "web" emscripten, node and npm, Chromium and a Japanese font for
# the web page and its tests, the libpng of the native command's -E png,
# which the page's pictures are compared with, PIL, which decodes the npm
# package's PNG and the command's for its tests, and then the npm packages of
# package-lock.json (playwright-core, which drives that Chromium: no
# browser of its own is downloaded, and figlet, which reads sobrel-utf8's
# FIGlet fonts in tests/npm); with "wheel" Debian's Python, its
# headers and the tools that build, install and test the Python package
# offline. Runs apt-get as root, through sudo
# otherwise.
set -euo pipefail
# The headers of FreeType, fontconfig and zlib, which the fonts of the
# system are built against; the commands load the libraries only when a
# font is asked for, and need no more than the C library otherwise.
pkgs=(cmake make ninja-build g++ libfreetype-dev libfontconfig-dev zlib1g-dev)
[ "${1:-}" = test ] && pkgs+=(clang clang-format libgtest-dev xfonts-shinonome xfonts-jisx0213 xfonts-mona xfonts-intl-japanese xfonts-efont-unicode xfonts-unifont fonts-unifont fonts-ipafont-gothic pcf2bdf shellcheck unicode-data python3 pkgconf)
[ "${1:-}" = ship ] && pkgs+=(dpkg-dev file lintian groff-base man-db)
[ "${1:-}" = win ] && pkgs+=(libgtest-dev g++-mingw-w64-x86-64-posix wine wine64 unzip)
[ "${1:-}" = cross ] && pkgs+=(libgtest-dev g++-s390x-linux-gnu qemu-user)
[ "${1:-}" = bench ] && pkgs+=(valgrind)
# The Python package's wheel, built and installed into a venv with Debian's
# own tools (no registry), and its tests with pytest and PIL from Debian.
[ "${1:-}" = wheel ] && pkgs+=(python3 python3-dev python3-setuptools python3-wheel python3-venv
  python3-pip-whl python3-pytest python3-pil)
# The figlet of Python that bench/python.sh times the package beside.
[ "${1:-}" = bench ] && pkgs+=(python3-pyfiglet)
# The fonts and figlet that bench/fonts.sh times sobrel-utf8 -f beside.
[ "${1:-}" = bench ] && pkgs+=(figlet fonts-unifont xfonts-jisx0213 fonts-ipafont-gothic)
# The decoders that read sobrel-utf8's pictures back (tests/e2e/pictures.py),
# and the libpng that -E png loads.
[ "${1:-}" = test ] && pkgs+=(python3-pil librsvg2-bin chromium libpng16-16)
# The readers of FIGlet and TOIlet fonts that sobrel-utf8 --figlet-font is
# read back by (tests/e2e/cases/figlet.sh).
[ "${1:-}" = test ] && pkgs+=(figlet toilet python3-pyfiglet)
# node and npm may come from elsewhere than Debian: their commands count.
if [ "${1:-}" = web ]; then
  pkgs+=(emscripten chromium fonts-ipafont-gothic libpng16-16 python3-pil)
  command -v node >/dev/null || pkgs+=(nodejs)
  command -v npm >/dev/null || pkgs+=(npm)
fi
# The fonts that the fallbacks' tests draw with (DejaVu Sans has 😀 in
# outlines, without colour) and fontconfig's commands, fc-match and
# fc-list, which name the font it matches to a character.
[ "${1:-}" = test ] && pkgs+=(fonts-dejavu-core fontconfig)
# The fuzzer runtime, memcheck and the peak-memory measurement.
[ "${1:-}" = test ] && pkgs+=(libclang-rt-dev valgrind time)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  echo "deps.sh: installing ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ "${1:-}" = web ]; then
  cd "$(dirname "$0")/.."
  if [ ! -f node_modules/playwright-core/package.json ] || [ ! -f node_modules/figlet/package.json ]; then
    PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund
  fi
fi

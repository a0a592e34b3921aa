#!/bin/bash
# run.sh: the Python package's tests, on the wheel that "tools/dev.sh
# wheel" made, installed offline into a fresh venv of Debian's Python.
# The venv sees the system's packages, for Debian's pytest and PIL, which
# no registry here could install into it; the package itself comes from
# the wheel alone (a test checks that it is the one in the venv). The
# tests compare it with SOBREL_UTF8, build/dev/sobrel-utf8 unless set.
set -euo pipefail
cd "$(dirname "$0")/../.."
wheel=$(echo build/wheel/sobrel-*.whl)
[ -f "$wheel" ] || { echo "run.sh: no single wheel in build/wheel: run tools/dev.sh wheel" >&2; exit 1; }
venv=build/wheel/venv
rm -rf "$venv"
/usr/bin/python3 -m venv --system-site-packages "$venv"
"$venv/bin/pip" install -q --no-index --disable-pip-version-check "$wheel"
# -P: the top of the tree, which has a folder named sobrel, stays off
# the path; no cache is written into the tree.
"$venv/bin/python" -P -m pytest -q -p no:cacheprovider tests/python "$@"

#!/bin/bash
# check.sh: whitespace and formatting of the sources (not of test data or
# the generated font).
set -euo pipefail
cd "$(dirname "$0")/.."
bad=0
mapfile -t src < <(git ls-files '*.cc' '*.h' 'python/*.c' ':!glyph/font_data.inc')
if git grep -n -I -E ' +$' -- "${src[@]}" '*.sh' '*.txt' 'CMakeLists.txt' '*.cmake' '*.md' ':!examples/*'; then
  echo "check.sh: trailing whitespace" >&2
  bad=1
fi
if ! clang-format --dry-run --Werror "${src[@]}"; then
  echo "check.sh: run clang-format -i on the files above" >&2
  bad=1
fi
exit $bad

#!/bin/bash
# lint.sh: runs shellcheck on every shell script of the repository, that
# is every tracked file named *.sh and every one whose #! line runs sh or
# bash. The end-to-end cases have no #! line: they are sourced by
# tests/e2e/run.sh, and tests/e2e/cases/.shellcheckrc tells shellcheck so.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts=()
while IFS= read -r f; do
  [ -f "$f" ] || continue
  case "$f" in
    *.sh) scripts+=("$f") ;;
    *) if head -n 1 "$f" | grep -qE '^#!.*[/ ](ba)?sh( |$)'; then scripts+=("$f"); fi ;;
  esac
done < <(git ls-files)
[ ${#scripts[@]} -gt 0 ] || { echo "lint.sh: no shell scripts found" >&2; exit 1; }
echo "lint.sh: shellcheck on ${#scripts[@]} scripts: ${scripts[*]}"
shellcheck "${scripts[@]}" || { echo "lint.sh: shellcheck reports the above" >&2; exit 1; }

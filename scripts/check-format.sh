#!/usr/bin/env bash
# Fails when a C++ file of the repository differs from .clang-format, naming each such file.
#   scripts/check-format.sh          checks every tracked .cpp and .h file
#   scripts/check-format.sh --fix    formats them in place instead
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i -- "${files[@]}"
  exit 0
fi
unformatted=()
for file in "${files[@]}"; do
  clang-format --dry-run --Werror -- "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
[ ${#unformatted[@]} -eq 0 ] && exit 0
echo "These files differ from .clang-format (scripts/check-format.sh --fix formats them):"
printf '  %s\n' "${unformatted[@]}"
exit 1

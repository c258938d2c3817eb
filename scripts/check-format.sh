#!/usr/bin/env bash
# Checks every C++ file of the tree against .clang-format: the files git tracks and the new
# ones it does not ignore. Exits with 1 and names each place that differs.
#
#   scripts/check-format.sh [--fix]   (--fix formats the files in place instead)
#   CLANG_FORMAT=clang-format-14 scripts/check-format.sh
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format=${CLANG_FORMAT:-clang-format}

files=()
while IFS= read -r file; do
    [ -f "$file" ] && files+=("$file")
done < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
if [ ${#files[@]} -eq 0 ]; then
    echo "no C++ files found: is this a git checkout?" >&2
    exit 1
fi

if [ "${1:-}" = --fix ]; then
    exec "$clang_format" -i "${files[@]}"
fi
"$clang_format" --dry-run -Werror "${files[@]}"
echo "${#files[@]} files formatted as .clang-format says"

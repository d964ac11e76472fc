#!/usr/bin/env bash
# make lint: clang-format in check mode (.clang-format says the style) over
# every C++ source and header of the tree. Prints each place that differs
# and fails if there is one; `clang-format -i FILE` makes a file right.
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format)
mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h')
if "$format" --dry-run --Werror "${files[@]}"; then
    echo "clang-format: ${#files[@]} files as .clang-format has them"
else
    echo "clang-format: the places above differ from .clang-format's style" >&2
    exit 1
fi

#!/usr/bin/env bash
# Checks that the includes of src/ point only down the layer tree: each
# folder may include itself and the folders listed for it below, nothing
# else; SDL only in the window display. And that every .cpp of a folder is
# a source of its library (its CMakeLists.txt names it), so none is left
# out unseen. Prints each fault and fails if there is one.
# docs/ARCHITECTURE.md draws the same tree.
set -euo pipefail
cd "$(dirname "$0")/../src"

declare -A may_include=(
    [.]="app cli program input numeric console keyboard ground platform platform/shared platform/headless platform/terminal platform/window platform/web"
    [app]="input numeric program console keyboard ground"
    [input]="numeric console keyboard ground"
    [numeric]="console ground"
    [program]="console keyboard ground"
    [console]="keyboard ground"
    [keyboard]="ground"
    [cli]=""
    [ground]=""
    [platform]="platform/headless platform/terminal platform/window platform/shared keyboard ground"
    [platform/headless]="platform/shared keyboard ground"
    [platform/terminal]="platform/shared keyboard ground"
    [platform/window]="platform/shared keyboard ground"
    [platform/web]="platform/shared keyboard ground"
    [platform/shared]="keyboard ground"
)

faults=0
fault() {
    echo "src/$1" >&2
    faults=$((faults + 1))
}

while IFS= read -r -d '' file; do
    folder=$(dirname "${file#./}")
    if [[ ! -v may_include[$folder] ]]; then
        fault "$folder: a folder the layer table in tools/check-layers.sh does not know"
        continue
    fi
    allowed=" $folder ${may_include[$folder]} "
    while IFS=: read -r line included; do
        target=$(dirname "$included")
        [[ "$allowed" == *" $target "* ]] || fault "${file#./}:$line: $folder may not include $included"
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" | sed 's/^\([0-9]*\):[^"]*"\([^"]*\)".*/\1:\2/')
    if [[ "$file" == *.cpp && "$folder" != . ]] && ! grep -qw "$(basename "$file")" "$folder/CMakeLists.txt"; then
        fault "${file#./}: not a source of its folder's library (src/$folder/CMakeLists.txt)"
    fi
    if [[ "$folder" != platform/window ]] && grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*<SDL' "$file" >/dev/null; then
        fault "${file#./}: SDL is included in $folder; only platform/window may include it"
    fi
done < <(find . \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if [ "$faults" -gt 0 ]; then
    echo "check-layers: $faults fault(s) against the layer tree" >&2
    exit 1
fi
echo "check-layers: every include of src/ points down the layer tree; every source is in its library"

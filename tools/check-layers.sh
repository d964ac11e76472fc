#!/usr/bin/env bash
# Checks that the includes of src/ point only down the layer tree: each
# folder may include itself and the folders its row of the layer table
# lists, nothing else; SDL only in the window display, and the system's
# own headers (unistd.h, fcntl.h, sys/...) only under platform/. And that every .cpp
# of a folder is a source of its library (its CMakeLists.txt names it), so
# none is left out unseen. Prints each fault and fails if there is one.
#
# The layer table is kept once, in docs/ARCHITECTURE.md: the rows of the
# table under "| folder | may include |", each "| `folder/` | `other/`, ... |"
# (several folders in the first cell share the row; "nothing" for none,
# "any folder" for every folder; words outside backquotes are comments).
# `main.cpp` stands for the files at the top of src/.
set -euo pipefail
cd "$(dirname "$0")/.."
document=docs/ARCHITECTURE.md

# The folder a backquoted name of the table stands for, as find prints it.
folder_of() {
    local name=${1%/}
    [[ "$name" == main.cpp ]] && name=.
    echo "$name"
}

declare -A may_include=()
rows=0
while IFS= read -r row; do
    IFS='|' read -r _ folders includes _ <<<"$row"
    allowed=""
    if [[ "$includes" == *"any folder"* ]]; then
        allowed="*"
    else
        for name in $(grep -o '`[^`]*`' <<<"$includes" | tr -d '`'); do
            allowed+=" $(folder_of "$name")"
        done
    fi
    for name in $(grep -o '`[^`]*`' <<<"$folders" | tr -d '`'); do
        may_include[$(folder_of "$name")]=$allowed
        rows=$((rows + 1))
    done
done < <(sed -n '/^| folder | may include |$/,/^$/p' "$document" | grep '^| `')
if [ "$rows" -eq 0 ]; then
    echo "check-layers: no layer table in $document" >&2
    exit 1
fi
cd src
for folder in "${!may_include[@]}"; do
    [ -d "$folder" ] || { echo "check-layers: $document names src/$folder, which is not there" >&2; exit 1; }
done

# The headers of the system's own calls (beyond the C and C++ libraries).
posix_include='^[[:space:]]*#[[:space:]]*include[[:space:]]*<(unistd|fcntl|poll|termios|dirent|dlfcn|pthread|pwd|grp|spawn|signal|syslog|pty|utmp|sched|semaphore|mqueue|netdb|libgen|glob|wordexp|sys/[a-z_]+|arpa/[a-z_]+|netinet/[a-z_]+|linux/[a-z_]+)\.h>'

faults=0
fault() {
    echo "src/$1" >&2
    faults=$((faults + 1))
}

while IFS= read -r -d '' file; do
    folder=$(dirname "${file#./}")
    if [[ ! -v may_include[$folder] ]]; then
        fault "$folder: a folder the layer table in $document does not know"
        continue
    fi
    allowed=" $folder ${may_include[$folder]} "
    while IFS=: read -r line included; do
        target=$(dirname "$included")
        [[ "$allowed" == *" * "* || "$allowed" == *" $target "* ]] || fault "${file#./}:$line: $folder may not include $included"
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" | sed 's/^\([0-9]*\):[^"]*"\([^"]*\)".*/\1:\2/')
    if [[ "$file" == *.cpp && "$folder" != . ]] && ! grep -qw "$(basename "$file")" "$folder/CMakeLists.txt"; then
        fault "${file#./}: not a source of its folder's library (src/$folder/CMakeLists.txt)"
    fi
    if [[ "$folder" != platform && "$folder" != platform/* ]] \
        && grep -nE "$posix_include" "$file" >/dev/null; then
        fault "${file#./}: a system header of POSIX in $folder; only src/platform/ calls the system"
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

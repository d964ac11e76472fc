#!/usr/bin/env bash
# make lint: every name docs/ARCHITECTURE.md puts in backquotes is in the
# code, so the document cannot name a function that moved or went:
# - a path (with a "/" or a file ending) is a file or folder of the tree
#   or of src/;
# - Scope::member is defined as such in src/, or its class, struct or
#   namespace is there with the member declared in its body;
# - a plain identifier is a word of the code of src/, comments aside.
# Anything else in backquotes (a key, a command) is not a name.
# Prints each name it cannot find and fails if there is one.
#
#   tools/check-doc-names.sh [document...]
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- docs/ARCHITECTURE.md

# The code of src/ without its comment lines and line comments, each line
# prefixed with its file, as grep prints it.
code=$(mktemp)
trap 'rm -f "$code"' EXIT
grep -r --include='*.h' --include='*.cpp' -H '' src | sed 's#//.*##' >"$code"

# The body of each class, struct or namespace named SCOPE: from its opening
# line to the closing brace at the same indentation.
scope_bodies() {
    local scope=$1
    grep -rl --include='*.h' --include='*.cpp' -E "(class|struct|namespace)[[:space:]]+$scope\\b" src | while read -r file; do
        awk -v scope="$scope" '
            !inside && match($0, "^[[:space:]]*(class|struct|namespace)[[:space:]]+" scope "([^A-Za-z0-9_;]|$)") && $0 !~ /;[[:space:]]*$/ {
                inside = 1; match($0, /^[[:space:]]*/); indent = RLENGTH; next
            }
            inside {
                match($0, /^[[:space:]]*/)
                if (RLENGTH == indent && $0 ~ /^[[:space:]]*}/) { inside = 0; next }
                print
            }' "$file"
    done
}

found() {
    local name=$1
    case "$name" in
    */* | *.h | *.cpp | *.sh | *.md)
        [ -e "$name" ] || [ -e "src/$name" ]
        ;;
    *::*)
        local scope=${name%::*} member=${name##*::}
        grep -qE "(^|[^A-Za-z0-9_])${name}([^A-Za-z0-9_]|$)" "$code" && return 0
        scope_bodies "${scope##*::}" | sed "s#//.*##" | grep -E "(^|[^A-Za-z0-9_])${member}([^A-Za-z0-9_]|$)" >/dev/null
        ;;
    *)
        grep -qE "(^|[^A-Za-z0-9_])${name}([^A-Za-z0-9_]|$)" "$code"
        ;;
    esac
}

missing=0
checked=0
for document in "$@"; do
    while IFS= read -r name; do
        [[ "$name" =~ ^[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_][A-Za-z0-9_]*)*$ || "$name" =~ ^[A-Za-z0-9_./-]+$ && "$name" == *[/.]* ]] || continue
        checked=$((checked + 1))
        if ! found "$name"; then
            echo "$document: \`$name\` is not in the code" >&2
            missing=$((missing + 1))
        fi
    done < <(grep -o '`[^`]*`' "$document" | tr -d '`' | sort -u)
done

if [ "$missing" -gt 0 ]; then
    echo "check-doc-names: $missing name(s) the code does not have" >&2
    exit 1
fi
echo "check-doc-names: the $checked names of $* are in the code"

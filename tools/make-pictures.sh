#!/usr/bin/env bash
# Makes the README's pictures: each key script of docs/scripts runs through
# the headless display, and its snap lands in the picture directory. The
# keys come from the script only while standard input and output are
# terminals, so the program runs under script(1)'s pseudo-terminal. With a
# directory to compare with (docs/pictures), names each picture that differs
# from the one there, or is new.
#
#   tools/make-pictures.sh build-directory picture-directory [compare-directory]
set -euo pipefail
build=${1:?usage: make-pictures.sh build-directory picture-directory [compare-directory]}
out=${2:?usage: make-pictures.sh build-directory picture-directory [compare-directory]}
compare=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
changed=0
for script in docs/scripts/*.keys; do
    name=$(basename "$script" .keys)
    mkdir -p "$work/$name"
    ZEMBRIOL_DISPLAY=headless ZEMBRIOL_KEYS="$script" ZEMBRIOL_SNAPSHOTS="$work/$name" \
        script -qec "$build/zembriol" /dev/null </dev/null >/dev/null || true  # a script may end in an error report, status 1
    cp "$work/$name/$name.png" "$out/$name.png"
    if [ -z "$compare" ]; then
        echo "$out/$name.png"
    elif [ ! -f "$compare/$name.png" ]; then
        echo "$out/$name.png: new, not in $compare"
        changed=$((changed + 1))
    elif ! cmp -s "$out/$name.png" "$compare/$name.png"; then
        echo "$out/$name.png: differs from $compare/$name.png"
        changed=$((changed + 1))
    else
        echo "$out/$name.png: as $compare/$name.png"
    fi
done
if [ -n "$compare" ] && [ "$changed" -gt 0 ]; then
    echo "make-pictures: $changed picture(s) differ from $compare; make update-pictures accepts them"
fi

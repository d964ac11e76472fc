#!/usr/bin/env bash
# Makes the README's pictures: each key script of docs/scripts runs through
# the headless display, and its snap lands in docs/pictures. The keys come
# from the script only while standard input and output are terminals, so the
# program runs under script(1)'s pseudo-terminal.
#
#   tools/make-pictures.sh [build-directory [picture-directory]]
set -euo pipefail
build=${1:-build}
out=${2:-docs/pictures}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for script in docs/scripts/*.keys; do
    name=$(basename "$script" .keys)
    mkdir -p "$work/$name"
    ZEMBRIOL_DISPLAY=headless ZEMBRIOL_KEYS="$script" ZEMBRIOL_SNAPSHOTS="$work/$name" \
        script -qec "$build/zembriol" /dev/null </dev/null >/dev/null || true  # a script may end in an error report, status 1
    cp "$work/$name/$name.png" "$out/$name.png"
    echo "$out/$name.png"
done

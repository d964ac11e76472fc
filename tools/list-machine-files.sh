#!/usr/bin/env bash
# Every path on the root file system and in HOME, sorted, but for the
# temporary folders, the kernel's and the package manager's bookkeeping
# (logs, caches, dpkg's and apt's state) and the folders given: what a test
# run must leave as it found it.
#
#   tools/list-machine-files.sh [SKIPPED_FOLDER...]
set -euo pipefail
skipped=(/proc /sys /dev /run /tmp /var/tmp /var/log /var/cache /var/lib/apt /var/lib/dpkg "$@")
prune=()
for folder in "${skipped[@]}"; do
    prune+=(-path "$folder" -o)
done
{
    find / -xdev \( "${prune[@]}" -false \) -prune -o -print 2>/dev/null || true
    find "$HOME" \( "${prune[@]}" -false \) -prune -o -print 2>/dev/null || true
} | LC_ALL=C sort -u

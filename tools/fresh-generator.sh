#!/usr/bin/env bash
# Makes a build folder ready for the generator the Makefile uses: one that
# CMake configured with another generator loses its cache and CMake's own
# files, so that the next configure starts afresh there; the build's other
# files stay (they are made again as needed). A folder that does not exist
# yet, or that has the generator already, is left as it is.
#
#   tools/fresh-generator.sh BUILD_FOLDER GENERATOR
set -euo pipefail
folder=$1
generator=$2
cache="$folder/CMakeCache.txt"
[ -f "$cache" ] || exit 0
made_with=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$cache")
[ "$made_with" = "$generator" ] && exit 0
echo "$folder was made with the generator \"$made_with\"; configuring it afresh with \"$generator\""
rm -rf "$cache" "$folder/CMakeFiles"

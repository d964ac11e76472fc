#!/usr/bin/env bash
# Puts the web test's scripts and node modules (from the lock file, through
# the npm registry) into a folder of the build tree, with npm's cache there
# too, so that nothing is written into the source tree or the home folder.
# Prints the folder.
#
#   tests/platform/web/setup-modules.sh BUILD_FOLDER
set -euo pipefail
here=$(dirname "$0")
modules="$1/web-test"
mkdir -p "$modules"
cp "$here"/*.mjs "$here/package.json" "$here/package-lock.json" "$modules/"
(cd "$modules" && npm_config_cache="$PWD/.npm" npm ci --no-audit --no-fund --loglevel=error >/dev/null)
echo "$modules"

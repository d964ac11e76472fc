#!/usr/bin/env bash
# The web page against the headless display: makes the pictures of the key
# scripts with the native build, installs the test's node modules from the
# lock file, and drives build-web/zembriol.html in headless Chromium.
#
#   tests/platform/web/run-tests.sh [native-build [web-build]]
set -euo pipefail
build=${1:-build}
web=${2:-build-web}
here=$(dirname "$0")
[ -f "$web/zembriol.html" ] || { echo "run-tests: no page at $web/zembriol.html (make web)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tools/make-pictures.sh "$build" "$work" >/dev/null
(cd "$here" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
node "$here/web_page_test.mjs" "$web/zembriol.html" "$work"
node "$here/web_input_test.mjs" "$web/zembriol.html" "$work"

#!/usr/bin/env bash
# The web page against the headless display: makes the pictures of the key
# scripts with the native build, installs the test's node modules from the
# lock file into the web build folder, and drives build-web/zembriol.html
# in headless Chromium; then reads the page's accessibility tree through a
# calculation.
#
#   tests/platform/web/run-tests.sh [native-build [web-build]]
set -euo pipefail
build=${1:-build}
web=${2:-build-web}
[ -f "$web/zembriol.html" ] || { echo "run-tests: no page at $web/zembriol.html (make web)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The browser's own files (crash reports, caches) go to a home of the run's.
mkdir "$work/home" "$work/pictures"
export HOME="$work/home"
tools/make-pictures.sh "$build" "$work/pictures" >/dev/null
modules=$(tests/platform/web/setup-modules.sh "$web")
node "$modules/web_page_test.mjs" "$web/zembriol.html" "$work/pictures" docs/scripts
node "$modules/accessibility_test.mjs" "$web/zembriol.html"
node "$modules/web_input_test.mjs" "$web/zembriol.html" "$work/pictures"

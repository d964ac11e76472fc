#!/usr/bin/env bash
# Where the web page's first frame goes, from one traced load in headless
# Chromium: the main thread's longest steps up to the first frame, with the
# time in them spent compiling (tests/platform/web/trace_first_frame.mjs).
#
#   tools/trace-web-first-frame.sh [TRACE.json]   (the page: $WEB_BUILD, build-web)
set -euo pipefail
web=${WEB_BUILD:-build-web}
page="$web/zembriol.html"
[ -f "$page" ] || { echo "trace-web-first-frame: no page at $page (make web first)" >&2; exit 1; }
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
modules=$(tests/platform/web/setup-modules.sh "$web")
HOME="$home" node "$modules/trace_first_frame.mjs" "$page" ${1:+"$(realpath -m "$1")"}

#!/usr/bin/env bash
# The web page's first frame: headless Chromium opens build-web/zembriol.html
# and a blank page that draws one image on a canvas, each in a fresh tab,
# in turns, and times navigation to the first frame after the first drawing.
# Fails when the median ratio is over 3.2: the page's own part (parsing its
# script and wasm, starting the program, drawing the title screen) is about
# 1.4x the blank page's whole first frame, so twice that work is a ratio
# near 4. The goal is 1.3; see README.
#
#   tools/measure-web-first-frame.sh   (the page: $WEB_BUILD, build-web)
set -euo pipefail
web=${WEB_BUILD:-build-web}
page="$web/zembriol.html"
tests=$(dirname "$0")/../tests/platform/web
[ -f "$page" ] || { echo "measure-web-first-frame: no page at $page (make web first)" >&2; exit 1; }
(cd "$tests" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
node "$tests/measure_first_frame.mjs" "$page" 21 3.2

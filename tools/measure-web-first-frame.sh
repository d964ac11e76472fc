#!/usr/bin/env bash
# The web page's first frame: headless Chromium opens build-web/zembriol.html
# and a blank page that draws one image on a canvas, each in a fresh tab,
# in turns, and times navigation to the first frame after the first drawing.
# Fails when the median ratio is over 1.85. The page's shell alone (its
# layout, no program) is already about 1.2x the blank page; the
# program's own part (reading its compressed WebAssembly, decompressing and
# compiling it, its script, running to the title screen's first picture)
# adds the rest, so that the page is 1.40 to 1.64 at load 2 to 21 (a
# parallel build beside it). Doing the program's own part twice gives 2.13
# to 2.31 at load 2 to 20. The goal of 1.3 is not met; see README.
#
#   tools/measure-web-first-frame.sh   (the page: $WEB_BUILD, build-web)
set -euo pipefail
web=${WEB_BUILD:-build-web}
page="$web/zembriol.html"
[ -f "$page" ] || { echo "measure-web-first-frame: no page at $page (make web first)" >&2; exit 1; }
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
modules=$(tests/platform/web/setup-modules.sh "$web")
HOME="$home" node "$modules/measure_first_frame.mjs" "$page" 31 1.85

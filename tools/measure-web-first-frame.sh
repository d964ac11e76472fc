#!/usr/bin/env bash
# The web page's first frame: headless Chromium opens build-web/zembriol.html
# and a blank page that draws one image on a canvas, each in a fresh tab,
# in turns, and times navigation to the frame after each picture put on a
# canvas. The page's first frame shows the title screen's picture, drawn
# before the program starts: its median ratio to the blank page's first
# frame must be within 1.3 (1.10 to 1.25 at load 7 to 26). The program's
# own first picture, from where it takes keys, comes after its start
# (decoding and compiling its WebAssembly, its scripts, running to its
# first wait): its median ratio to the blank page's first frame must be
# within 3.0 (2.32 to 2.52). What each catches, at load 1 and 7 to 10:
# 9 ms more of the page's own work before its first frame gives 1.37 and
# 1.43; the program started before the first frame, as it was, 1.77 and
# 1.76; the program's own start done twice 3.26 and 3.43.
#
#   tools/measure-web-first-frame.sh   (the page: $WEB_BUILD, build-web)
set -euo pipefail
web=${WEB_BUILD:-build-web}
page="$web/zembriol.html"
[ -f "$page" ] || { echo "measure-web-first-frame: no page at $page (make web first)" >&2; exit 1; }
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
modules=$(tests/platform/web/setup-modules.sh "$web")
HOME="$home" node "$modules/measure_first_frame.mjs" "$page" 31 1.3 3.0

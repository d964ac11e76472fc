#!/usr/bin/env bash
# Idle cost of the web display: one headless Chromium shows
# build-web/zembriol.html waiting at the title screen while another shows a
# blank page with one picture drawn on a canvas, both for the same 30 s,
# sampled each second: the wake-ups (voluntary context switches) and the
# CPU of all the processes of each, printed as the lowest, median and
# highest second. Fails when the program's median second has more than 60
# wake-ups over the blank page's. The page wakes its browser about 50
# times a second more than the blank one while it waits (not the
# program: it waits on a promise); a look every 50 ms gives 73. The CPU
# ratio of the totals is printed for the record: a browser's own
# housekeeping (a second of 10 to 15% of a core, in either browser) moves
# it by half.
#
#   tools/measure-web-idle.sh   (the page: $WEB_BUILD, build-web)
set -euo pipefail
web=${WEB_BUILD:-build-web}
page="$web/zembriol.html"
[ -f "$page" ] || { echo "measure-web-idle: no page at $page (make web first)" >&2; exit 1; }
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
modules=$(tests/platform/web/setup-modules.sh "$web")
HOME="$home" node "$modules/measure_idle.mjs" "$page" 30 60

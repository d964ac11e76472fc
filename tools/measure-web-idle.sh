#!/usr/bin/env bash
# Idle cost of the web display: one headless Chromium shows
# build-web/zembriol.html waiting at the title screen while another shows a
# blank page with one picture drawn on a canvas and a focused hidden text
# area, both for the same 30 s, sampled each second: the wake-ups
# (voluntary context switches) of the pages' main threads, those of every
# thread, and the CPU of all the processes of each, printed as the lowest,
# median and highest second. Fails when the program's median second has
# more than 3 main-thread wake-ups over the blank page's: the two are level
# while the program waits on a promise, and a look every 200 ms gives 6 or
# 7 over. Both browsers wake about 45 times a second on their other threads
# for the focused text area's caret: Chromium blinks it twice a second, a
# whole frame each time, though it is transparent and unseen; the program's
# page needs the focused text area for soft keyboards and input methods.
# Those wake-ups and the CPU are printed for the record: a browser's own
# housekeeping (a second of 10 to 15% of a core, in either browser) moves
# them by more than a slow look adds.
#
#   tools/measure-web-idle.sh   (the page: $WEB_BUILD, build-web)
set -euo pipefail
web=${WEB_BUILD:-build-web}
page="$web/zembriol.html"
[ -f "$page" ] || { echo "measure-web-idle: no page at $page (make web first)" >&2; exit 1; }
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
modules=$(tests/platform/web/setup-modules.sh "$web")
HOME="$home" node "$modules/measure_idle.mjs" "$page" 30 3

#!/usr/bin/env bash
# Idle cost of the web display: one headless Chromium shows
# build-web/zembriol.html waiting at the title screen while another shows a
# blank page, both for the same 30 s, and the CPU of all the processes of
# each is compared. Fails when the program's page costs more than twice the
# blank one: the page's own wake-ups would have to cost as much as all a
# browser does for a blank page.
#
#   tools/measure-web-idle.sh   (the page: $WEB_BUILD, build-web)
set -euo pipefail
web=${WEB_BUILD:-build-web}
page="$web/zembriol.html"
[ -f "$page" ] || { echo "measure-web-idle: no page at $page (make web first)" >&2; exit 1; }
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
modules=$(tests/platform/web/setup-modules.sh "$web")
HOME="$home" node "$modules/measure_idle.mjs" "$page" 30 2

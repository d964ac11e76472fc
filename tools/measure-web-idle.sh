#!/usr/bin/env bash
# Idle cost of the web display: headless Chromium shows build-web/zembriol.html
# waiting at the title screen for 5 s, beside the same browser with a blank
# page for 5 s, and the CPU of all its processes is compared. Fails when
# the program's page costs more than twice the blank one.
#
#   tools/measure-web-idle.sh   (the page: $WEB_BUILD, build-web)
set -euo pipefail
web=${WEB_BUILD:-build-web}
page="$web/zembriol.html"
tests=$(dirname "$0")/../tests/platform/web
[ -f "$page" ] || { echo "measure-web-idle: no page at $page (make web first)" >&2; exit 1; }
(cd "$tests" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
node "$tests/measure_idle.mjs" "$page" 5 2

#!/usr/bin/env bash
# The browser build in headless Chromium: a seeded autopilot match against the native result (with its screenshot at
# 30 s saved in the browser build's folder), the profile across a reload and a second tab, touch and mouse input,
# the canvas on a phone's screen (its size and pixel ratio), and the nickname typed on a phone (in the page's own input
# over the field) and on a desktop page (into the canvas).
# Installs the test's one package (playwright-core, pinned in package-lock.json) with `npm ci` when it is missing.
#
#   tests/web/browser_tests.sh [seed]      (CROWD_WEB_BUILD, CROWD_NATIVE and CROWD_CHROMIUM override the paths)
#
# Skipped, saying why, when build-web/ (or the native program, or Chromium) is not there.
set -euo pipefail
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
WEB=${CROWD_WEB_BUILD:-$ROOT/build-web}
if [[ ! -f $WEB/index.html || ! -f $WEB/crowd.wasm ]]; then
  echo "browser_tests: skipped: no browser build in $WEB (scripts/web.sh builds it)"
  exit 0
fi
command -v node >/dev/null || { echo "browser_tests: skipped: node is not installed"; exit 0; }
if [[ ! -d $HERE/browser/node_modules/playwright-core ]]; then
  (cd "$HERE/browser" && npm ci --no-audit --no-fund >/dev/null) || { echo "browser_tests: npm ci failed" >&2; exit 1; }
fi
cd "$HERE/browser"
node match_in_chromium.mjs "${1:-1}"
node profile_in_chromium.mjs
node input_in_chromium.mjs
node screen_in_chromium.mjs
node nickname_in_chromium.mjs

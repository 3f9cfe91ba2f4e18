#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in the release build, once under the address,
# undefined-behaviour and leak sanitizers, then the fuzz targets, then the browser build under node and in headless
# Chromium. Render tests run on a virtual display (Xvfb) when there is no real one.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
scripts/setup.sh build -DCROWD_WERROR=ON

xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  display=":$((90 + RANDOM % 9))"
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=$display
  sleep 1
fi
export LIBGL_ALWAYS_SOFTWARE=1

echo "== formatting (clang-format-14, the checked-in .clang-format)"
scripts/format.sh --check

echo "== tests (release build)"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== tests (address and undefined-behaviour sanitizers)"
scripts/setup.sh build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCROWD_SANITIZE=ON -DCROWD_BENCH=OFF -DCROWD_WERROR=ON
# Leak detection is on; tests/sanitizers/lsan.supp names the third-party libraries whose own leaks are not ours.
# The tests that draw with the GPU run without it: llvmpipe's shaders run as JIT code that belongs to no library, so the
# leak checker cannot tell Mesa's allocations made from them from the game's.
export UBSAN_OPTIONS=print_stacktrace=1 LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp"
gpu_tests='^(RenderSmokeTest|UiRenderSmoke|RenderSteadyFrame|WindowFullscreenTest|WindowedFramesTest|MatchViewTest|ScreenshotTest|Screens/ScreenScreenshotTest|HudRenderTest|PlayAutopilotTest)\.'
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -E "$gpu_tests"
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -R "$gpu_tests"

echo "== fuzz targets (30 s each)"
scripts/fuzz.sh 30

echo "== browser build (Emscripten): node against the desktop program, then headless Chromium"
# The first run builds the libraries from Debian's sources into build-web-deps/ (about ten minutes).
scripts/web.sh --check
if ! command -v chromium >/dev/null; then
  echo "test: installing chromium for the browser tests"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends chromium
fi
tests/web/browser_tests.sh

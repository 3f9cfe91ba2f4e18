#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in the release build, once under the address,
# undefined-behaviour and leak sanitizers, then the fuzz targets, then the browser build under node and in headless
# Chromium. Render tests run on a virtual display (Xvfb) when there is no real one.
#
# Compiler output is cached outside the tree (ccache, in ${XDG_CACHE_HOME:-~/.cache}/crowd/ccache) and so are the
# browser build's libraries (crowd/web-deps/), so a second run rebuilds only what changed; a run with empty caches
# builds everything. clang-tidy checks only the sources changed since the last whole-tree clean run (scripts/tidy.sh).
# Each stage ends with its wall and CPU time, and the table of all of them closes the run.
#
# CROWD_SKIP_WEB=1 leaves out the browser stage (saying so), for a developer at their desk; CI never sets it.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)

# ---- stage clock: wall and CPU seconds (this shell's and its finished children's) per stage ----------------------
ticks=$(getconf CLK_TCK)
cpu_now() {
  local f
  read -r -a f </proc/$$/stat
  # utime, stime, cutime, cstime (fields 14 to 17): what this shell and every child it has waited for have used.
  echo $((f[13] + f[14] + f[15] + f[16]))
}
stage_name=""
stage_wall=0
stage_cpu=0
stages=()
run_wall=$(date +%s.%N)
run_cpu=$(cpu_now)
stage_end() {
  [ -n "$stage_name" ] || return 0
  local wall cpu line
  wall=$(awk -v a="$stage_wall" -v b="$(date +%s.%N)" 'BEGIN { printf "%.0f", b - a }')
  cpu=$(((($(cpu_now) - stage_cpu) + ticks / 2) / ticks))
  line=$(printf '%-52s %6s s wall, %6s s CPU' "$stage_name${1:+ ($1)}" "$wall" "$cpu")
  echo "== $stage_name: $wall s wall, $cpu s CPU${1:+ ($1)}"
  stages+=("$line")
  stage_name=""
}
stage() {
  stage_end
  stage_name=$1
  stage_wall=$(date +%s.%N)
  stage_cpu=$(cpu_now)
  echo "== $stage_name"
}

xvfb_pid=""
finish() {
  local code=$?
  if [ $code -ne 0 ]; then stage_end "FAILED"; else stage_end; fi
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  local total_wall total_cpu
  total_wall=$(awk -v a="$run_wall" -v b="$(date +%s.%N)" 'BEGIN { printf "%.0f", b - a }')
  total_cpu=$(((($(cpu_now) - run_cpu) + ticks / 2) / ticks))
  echo "== stages on $jobs cores:"
  local line
  for line in "${stages[@]}"; do echo "   $line"; done
  printf '   %-52s %6s s wall, %6s s CPU\n' "whole run" "$total_wall" "$total_cpu"
  exit $code
}
trap finish EXIT

# ---- builds and tests --------------------------------------------------------------------------------------------
stage "release build"
scripts/setup.sh build -DCROWD_WERROR=ON

if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  display=":$((90 + RANDOM % 9))"
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=$display
  sleep 1
fi
export LIBGL_ALWAYS_SOFTWARE=1

stage "formatting"
echo "(clang-format-14, the checked-in .clang-format)"
scripts/format.sh --check

stage "static analysis"
echo "(clang-tidy-14, the checked-in .clang-tidy, over what changed since scripts/tidy-clean-at's commit)"
scripts/tidy.sh --changed

stage "tests (release build)"
ctest --test-dir build --output-on-failure -j "$jobs"

stage "sanitizer build"
# -O1 with line tables only: what the address and undefined-behaviour checks need (and their reports' line numbers),
# at a fraction of -O0 -g's run time and debug information.
scripts/setup.sh build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" -DCROWD_SANITIZE=ON -DCROWD_BENCH=OFF -DCROWD_WERROR=ON

stage "tests (address and undefined-behaviour sanitizers)"
# Leak detection is on; tests/sanitizers/lsan.supp names the third-party libraries whose own leaks are not ours.
# The tests that draw with the GPU run without it: llvmpipe's shaders run as JIT code that belongs to no library, so the
# leak checker cannot tell Mesa's allocations made from them from the game's.
export UBSAN_OPTIONS=print_stacktrace=1 LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp"
gpu_tests='^(RenderSmokeTest|UiRenderSmoke|RenderSteadyFrame|WindowFullscreenTest|WindowedLoopTest|MatchViewTest|ScreenshotTest|Screens/ScreenScreenshotTest|HudRenderTest|PlayAutopilotTest|Passes/PassStateTest)\.'
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -E "$gpu_tests"
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -R "$gpu_tests"

stage "fuzz targets"
echo "(30 s each, side by side)"
scripts/fuzz.sh 30

if [ "${CROWD_SKIP_WEB:-}" = 1 ]; then
  stage "browser build"
  echo "test: the browser stage is SKIPPED (CROWD_SKIP_WEB=1): the browser build is neither built nor tested"
else
  stage "browser build"
  echo "(Emscripten: the libraries from Debian's sources the first time, then the game; node against the desktop)"
  scripts/web.sh --check
  stage "browser tests"
  echo "(headless Chromium)"
  if ! command -v chromium >/dev/null; then
    echo "test: installing chromium for the browser tests"
    sudo_cmd=()
    if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -q
    "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends chromium
  fi
  tests/web/browser_tests.sh
fi

#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and runs each for SECONDS (30) side by side on a scratch copy of its
# seed corpus (the committed seeds stay untouched). Fails when any target finds a crash, a leak or a hang; the input
# that did it is kept in build-fuzz/findings/.
# Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
targets=(prefs_store player_prefs save_prefs_init city_map translations)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCROWD_FUZZ=ON \
  -DCROWD_SANITIZE=ON -DCROWD_BENCH=OFF -DCROWD_TESTS=OFF >/dev/null
cmake --build build-fuzz --target crowd_fuzz -j "$(nproc)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p build-fuzz/findings
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$work/$t"
  cp tests/fuzz/corpus/"$t"/* "$work/$t"/
  build-fuzz/tests/fuzz/"${t}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix=build-fuzz/findings/"$t"- "$work/$t" >"$work/$t.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz: $t: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$work/$t.log" | tail -1), no finding"
  else
    echo "fuzz: $t FAILED; its report:"
    grep -v '^INFO\|^#\|NEW_FUNC' "$work/$t.log" | head -40
    failed=1
  fi
done
exit $failed

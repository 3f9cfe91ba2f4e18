#!/usr/bin/env bash
# Soak: many seeded matches back to back in one process.
#  1. Under the address and undefined-behaviour sanitizers (leak check at exit): fails on any report.
#  2. In the release build: fails when resident memory grows by more than 10% from match 20 to the last match.
#     (The sanitizers' allocator keeps freed memory in quarantine and never gives it back, so its resident memory says
#     nothing about leaks; the release run also prints the live heap.)
# Usage: scripts/soak.sh [matches=200] [seed=1]
set -euo pipefail
cd "$(dirname "$0")/.."
matches=${1:-200}
seed=${2:-1}
# Optimised with debug information: the sanitizers check the same code, at a pace that makes 200 matches practical.
scripts/setup.sh build-soak -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCROWD_SANITIZE=ON -DCROWD_BENCH=OFF -DCROWD_TESTS=OFF
scripts/setup.sh build

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {  # run <name> <program> : plays the matches into $work/<name>.out, errors into $work/<name>.err
  local name=$1 program=$2 start status=0
  start=$(date +%s)
  mkdir -p "$work/$name-data"
  ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$program" simulate --seed "$seed" --matches "$matches" --json --memory --data-dir "$work/$name-data" \
    >"$work/$name.out" 2>"$work/$name.err" || status=$?
  echo "soak ($name): $(wc -l <"$work/$name.out") matches in $(( $(date +%s) - start )) s, exit code $status"
  if grep -qE "AddressSanitizer|LeakSanitizer|runtime error:" "$work/$name.err"; then
    echo "soak ($name): sanitizer report:"
    grep -m 20 -E "AddressSanitizer|LeakSanitizer|runtime error:|#[0-9]+ " "$work/$name.err"
    return 1
  fi
  [ "$status" -eq 0 ] || { tail -20 "$work/$name.err"; return 1; }
}

run sanitizers build-soak/crowd
echo "soak (sanitizers): no report"
run release build/crowd

python3 - "$work/release.out" <<'PY'
import json, sys
lines = [json.loads(line) for line in open(sys.argv[1])]
at = min(19, len(lines) - 1)
first, last = lines[at], lines[-1]
growth = (last["rss_kb"] - first["rss_kb"]) / first["rss_kb"] * 100 if first["rss_kb"] else 0
heap = [l["heap_kb"] for l in lines[at:]]
print(f"soak (release): resident memory {first['rss_kb']} KiB at match {at + 1}, {last['rss_kb']} KiB at match "
      f"{len(lines)} ({growth:+.1f}%); live heap after each match {min(heap)}..{max(heap)} KiB")
sys.exit(1 if growth > 10 else 0)
PY

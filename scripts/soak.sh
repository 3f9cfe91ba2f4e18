#!/usr/bin/env bash
# Soak: many seeded matches back to back in one process under the address and undefined-behaviour sanitizers.
# Fails on any sanitizer report or when resident memory grows by more than 5% from match 20 to the last match.
# Usage: scripts/soak.sh [matches=200] [seed=1]
set -euo pipefail
cd "$(dirname "$0")/.."
matches=${1:-200}
seed=${2:-1}
# Optimised with debug information: the sanitizers check the same code, at a pace that makes 200 matches practical.
scripts/setup.sh build-soak -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCROWD_SANITIZE=ON -DCROWD_BENCH=OFF -DCROWD_TESTS=OFF

data=$(mktemp -d)
out=$(mktemp)
err=$(mktemp)
trap 'rm -rf "$data" "$out" "$err"' EXIT

echo "soak: $matches matches, seed $seed, sanitizer build"
start=$(date +%s)
status=0
ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  build-soak/crowd simulate --seed "$seed" --matches "$matches" --json --memory --data-dir "$data" \
  >"$out" 2>"$err" || status=$?
echo "soak: $(wc -l <"$out") matches in $(( $(date +%s) - start )) s, exit code $status"

if grep -qE "AddressSanitizer|LeakSanitizer|runtime error:" "$err"; then
  echo "soak: sanitizer report:"
  grep -m 20 -E "AddressSanitizer|LeakSanitizer|runtime error:|#[0-9]+ " "$err"
  exit 1
fi
[ "$status" -eq 0 ] || { tail -20 "$err"; exit 1; }

python3 - "$out" <<'PY'
import json, sys
rss = [json.loads(line)["rss_kb"] for line in open(sys.argv[1])]
first = rss[min(19, len(rss) - 1)]
last = rss[-1]
growth = (last - first) / first * 100 if first else 0
print(f"soak: resident memory {first} KiB at match {min(20, len(rss))}, {last} KiB at match {len(rss)} ({growth:+.1f}%)")
sys.exit(1 if growth > 5 else 0)
PY

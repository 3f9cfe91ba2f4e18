#!/usr/bin/env bash
# The browser build is the same game as the desktop one: for each seed, `simulate --json` under node prints the
# lines the native program prints, byte for byte.
#
#   tests/web/simulate_matches_native.sh [build-web] [native crowd]
#
# Settings (environment): CROWD_WEB_SEEDS (default 1..20), CROWD_WEB_MATCHES (matches a seed, default 1),
# CROWD_WEB_JOBS (seeds run at once, default 4).
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
WEB=${1:-$ROOT/build-web}
NATIVE=${2:-$ROOT/build/crowd}
SEEDS=${CROWD_WEB_SEEDS:-$(seq -s ' ' 1 20)}
MATCHES=${CROWD_WEB_MATCHES:-1}
JOBS=${CROWD_WEB_JOBS:-4}

[[ -f $WEB/crowd.js ]] || { echo "simulate_matches_native: no $WEB/crowd.js (scripts/web.sh builds it)" >&2; exit 2; }
[[ -x $NATIVE ]] || { echo "simulate_matches_native: no native program $NATIVE (cmake --build build)" >&2; exit 2; }
command -v node >/dev/null || { echo "simulate_matches_native: node is not installed" >&2; exit 2; }


work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One seed: both programs, each with a fresh data folder of its own, the same resources (this tree's, which the web
# build packs).
run_seed() {
  local seed=$1 dir=$work/$1
  mkdir -p "$dir/native-data" "$dir/web-data"
  if ! "$NATIVE" --seed "$seed" --data-dir "$dir/native-data" --resources "$ROOT/resources" simulate \
    --matches "$MATCHES" --json >"$dir/native.out" 2>"$dir/native.err"; then
    echo "seed $seed: the native program failed: $(tail -n1 "$dir/native.err")" >"$dir/verdict"
    return
  fi
  if ! node "$WEB/crowd.js" --seed "$seed" --data-dir "$dir/web-data" simulate --matches "$MATCHES" --json \
    >"$dir/web.out" 2>"$dir/web.err"; then
    echo "seed $seed: the node build failed: $(tail -n1 "$dir/web.err")" >"$dir/verdict"
    return
  fi
  if ! cmp -s "$dir/native.out" "$dir/web.out"; then
    {
      echo "seed $seed: the node build's lines differ from the native ones:"
      diff <(tr ',' '\n' <"$dir/native.out") <(tr ',' '\n' <"$dir/web.out") | head -n 20 | sed 's/^/  /'
    } >"$dir/verdict"
    return
  fi
  [[ -s $dir/native.out ]] || { echo "seed $seed: no lines printed" >"$dir/verdict"; return; }
  echo ok >"$dir/verdict"
}

running=0
for seed in $SEEDS; do
  run_seed "$seed" &
  if ((++running >= JOBS)); then
    wait -n
    ((running--))
  fi
done
wait

failed=0
for seed in $SEEDS; do
  verdict=$(cat "$work/$seed/verdict" 2>/dev/null || echo "seed $seed: no verdict")
  if [[ $verdict != ok ]]; then
    echo "$verdict" >&2
    failed=$((failed + 1))
  fi
done
count=$(wc -w <<<"$SEEDS")
if ((failed)); then
  echo "simulate_matches_native: $failed of $count seeds differ" >&2
  exit 1
fi
echo "simulate_matches_native: $count seeds, $MATCHES match(es) each: the node build prints the native lines"

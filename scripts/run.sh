#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game (headless, saying so, when there is no display).
# Arguments go to the program: scripts/run.sh --seed 7
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build
exec build/crowd "$@"

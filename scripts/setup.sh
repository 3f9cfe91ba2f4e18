#!/usr/bin/env bash
# Installs the Debian packages the game needs (only the missing ones), then configures and builds.
# Usage: scripts/setup.sh [build-dir] [cmake options...]
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core libepoxy-dev libgl1-mesa-dri libx11-dev
  libbox2d-dev libglm-dev libssl-dev nlohmann-json3-dev libcpp-httplib-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev libstb-dev librsvg2-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  xvfb xauth clang libclang-rt-14-dev clang-format-14 clang-tidy-14 python3
  dpkg-dev lintian desktop-file-utils appstream librsvg2-bin ccache
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

build_dir=${1:-build}
shift || true
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build "$build_dir" -j "$(nproc)"

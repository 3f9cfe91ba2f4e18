#!/usr/bin/env bash
# Builds the game for the browser with Emscripten into build-web/ (index.html, crowd.js, crowd.wasm, crowd.data).
#
#   scripts/web.sh            the dependencies (once) and the game
#   scripts/web.sh --deps     only the dependency cache
#   scripts/web.sh --check    the game, then checks that the node build's `simulate --json` equals the native one
#
# The libraries the browser build links (SDL2, Box2D, zlib, libpng, FreeType, SDL2_ttf, OpenSSL's libcrypto) are
# built from Debian's source packages (apt-get source, pinned upstream versions) into a cache outside the tree,
# ${XDG_CACHE_HOME:-~/.cache}/crowd/web-deps/KEY, where KEY is a hash of what the libraries depend on: the pinned
# versions, the build steps and their flags (this script's text of them) and Emscripten's version. A fresh clone
# finds them there; a change of any of these builds a new set beside the old. Within a set a library is rebuilt only
# when its stamp (the Debian version built) is missing. Nothing is downloaded but through apt-get. Emscripten's own
# ports download at build time, so none are used. The game itself compiles through the compiler cache (ccache).
#
# Settings (environment): CROWD_WEB_DEPS (the set's folder), CROWD_WEB_BUILD (default build-web), CROWD_JOBS
# (default: the processors).
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${CROWD_WEB_BUILD:-$ROOT/build-web}
JOBS=${CROWD_JOBS:-$(nproc)}

mode=all
case "${1:-}" in
  "") ;;
  --deps) mode=deps ;;
  --check) mode=check ;;
  -h | --help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  *) echo "web: unknown option '$1' (expected --deps, --check or nothing)" >&2; exit 2 ;;
esac

step() { echo "web: $*"; }
fail() { echo "web: error: $*" >&2; exit 1; }

# Runs a build command with its output in a log; a failure is one line naming the log.
run_logged() {
  local what=$1 log=$2
  shift 2
  if ! "$@" >>"$log" 2>&1; then
    fail "$what failed (see $log)"
  fi
}

# --- tools -------------------------------------------------------------------------------------------------------
need_pkgs=()
for pkg in emscripten dpkg-dev cmake make pkg-config perl python3 xz-utils libglm-dev nlohmann-json3-dev libcli11-dev \
  libstb-dev fonts-dejavu-core; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || need_pkgs+=("$pkg")
done
if ((${#need_pkgs[@]})); then
  step "installing ${need_pkgs[*]}"
  [[ $(id -u) == 0 ]] || fail "missing packages ${need_pkgs[*]} (run as root or install them with apt-get)"
  apt-get update -q >/dev/null 2>&1 || fail "apt-get update failed"
  apt-get install -y -q "${need_pkgs[@]}" >/dev/null 2>&1 || fail "apt-get install ${need_pkgs[*]} failed"
fi

# node from elsewhere than Debian needs Debian's JavaScript modules for emcc, and node 20 runs 3.1.6's output only
# without its own fetch.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
case " ${NODE_OPTIONS:-} " in
  *" --no-experimental-fetch "*) ;;
  *) export NODE_OPTIONS="${NODE_OPTIONS:+$NODE_OPTIONS }--no-experimental-fetch" ;;
esac


# --- sources -----------------------------------------------------------------------------------------------------
# name, Debian source package, upstream version (a Debian version starting with it is taken).
LIBS=(
  "zlib zlib 1.2.13"
  "libpng libpng1.6 1.6.39"
  "freetype freetype 2.12.1"
  "sdl2 libsdl2 2.26.5"
  "sdl2_ttf libsdl2-ttf 2.20.1"
  "box2d box2d 2.4.1"
  "openssl openssl 3.0."
)

stamp_of() { echo "$DEPS/stamps/$1-$2"; }

deps_complete() {
  local entry name pkg version
  for entry in "${LIBS[@]}"; do
    read -r name pkg version <<<"$entry"
    [[ -f $(stamp_of "$name" "$version") ]] || return 1
  done
  [[ -f $DEPS/stamps/headers ]]
}

ensure_deb_src() {
  if apt-get indextargets --format '$(CREATED_BY) $(RELEASE) $(COMPONENT)' 2>/dev/null |
    grep -q '^Sources bookworm main$'; then
    return
  fi
  local list=/etc/apt/sources.list.d/crowd-web-src.sources
  [[ $(id -u) == 0 ]] || fail "no deb-src entry for bookworm main (add one to /etc/apt/sources.list.d as root)"
  step "adding the bookworm main sources to apt ($list)"
  cat >"$list" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  apt-get update -q >/dev/null 2>&1 || fail "apt-get update failed after adding $list"
}

# Fetches one source package into src/<name>/ and prints the unpacked folder.
SRC_DIR=
fetch_source() {
  local name=$1 pkg=$2 version=$3
  local dir=$DEPS/src/$name
  SRC_DIR=$(find "$dir" -mindepth 1 -maxdepth 1 -type d 2>/dev/null | head -n1 || true)
  if [[ -n $SRC_DIR && -f $dir/.version ]]; then
    return
  fi
  local debver
  debver=$(apt-cache showsrc "$pkg" 2>/dev/null | sed -n 's/^Version: //p' |
    grep -E "^([0-9]+:)?${version//./\\.}" | sort -V | tail -n1)
  [[ -n $debver ]] || fail "apt has no source of $pkg $version (deb-src of bookworm main)"
  step "fetching $pkg $debver"
  rm -rf "$dir"
  mkdir -p "$dir"
  (cd "$dir" && apt-get source -q --only-source "$pkg=$debver" >>"$LOGS/$name.log" 2>&1) ||
    fail "apt-get source $pkg=$debver failed (see $LOGS/$name.log)"
  SRC_DIR=$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n1)
  [[ -n $SRC_DIR ]] || fail "apt-get source $pkg=$debver unpacked nothing (see $LOGS/$name.log)"
  echo "$debver" >"$dir/.version"
}

# A CMake configure for the cache: static libraries, installed into the cache, found only there.
cmake_dep() {
  local name=$1 src=$2
  shift 2
  local build=$DEPS/build/$name
  rm -rf "$build"
  run_logged "configuring $name" "$LOGS/$name.log" emcmake cmake -S "$src" -B "$build" -G "Unix Makefiles" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$DEPS" -DCMAKE_PREFIX_PATH="$DEPS" \
    -DCMAKE_FIND_ROOT_PATH="$DEPS" -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@"
  run_logged "building $name" "$LOGS/$name.log" cmake --build "$build" -j "$JOBS"
  run_logged "installing $name" "$LOGS/$name.log" cmake --install "$build"
}

# Copies the unpacked source into a build folder (the builds that configure in place).
fresh_copy() {
  local name=$1 src=$2
  local build=$DEPS/build/$name
  rm -rf "$build"
  cp -a "$src" "$build" || fail "copying $src to $build failed"
}

build_zlib() {
  local b=$DEPS/build/zlib
  fresh_copy zlib "$1"
  # Debian's tarball breaks zlib's CMake build; its own configure works.
  (cd "$b" && run_logged "configuring zlib" "$LOGS/zlib.log" emconfigure ./configure --static --prefix="$DEPS")
  (cd "$b" && run_logged "building zlib" "$LOGS/zlib.log" emmake make -j "$JOBS" libz.a)
  (cd "$b" && run_logged "installing zlib" "$LOGS/zlib.log" emmake make install)
}

build_libpng() {
  cmake_dep libpng "$1" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
    -DZLIB_LIBRARY="$DEPS/lib/libz.a" -DZLIB_INCLUDE_DIR="$DEPS/include" -Dld-version-script=OFF
}

build_freetype() {
  cmake_dep freetype "$1" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_sdl2() {
  # Its configure checks many things: about three minutes.
  cmake_dep sdl2 "$1" -DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_PTHREADS=OFF -DSDL_TEST=OFF
}

build_sdl2_ttf() {
  cmake_dep sdl2_ttf "$1" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2_DIR="$DEPS/lib/cmake/SDL2"
}

build_box2d() {
  cmake_dep box2d "$1" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

build_openssl() {
  local b=$DEPS/build/openssl
  fresh_copy openssl "$1"
  # Not through emconfigure: OpenSSL's Configure takes the compiler from CC and a generic 32-bit target.
  (cd "$b" && run_logged "configuring openssl" "$LOGS/openssl.log" env CROSS_COMPILE= CC=emcc AR=emar RANLIB=emranlib \
    ./Configure linux-generic32 no-asm no-threads no-shared no-dso no-engine no-sock no-tests no-async \
    no-secure-memory --prefix="$DEPS" --openssldir="$DEPS/ssl")
  (cd "$b" && run_logged "building openssl's libcrypto" "$LOGS/openssl.log" make -j "$JOBS" build_generated libcrypto.a)
  cp "$b/libcrypto.a" "$DEPS/lib/" || fail "installing libcrypto.a failed"
  rm -rf "$DEPS/include/openssl"
  cp -r "$b/include/openssl" "$DEPS/include/" || fail "installing openssl's headers failed"
  mkdir -p "$DEPS/lib/pkgconfig"
  cat >"$DEPS/lib/pkgconfig/libcrypto.pc" <<EOF
prefix=$DEPS
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: OpenSSL-libcrypto
Description: OpenSSL cryptography library
Version: $(sed -n 's/^# define OPENSSL_VERSION_TEXT *"OpenSSL \([^ ]*\).*/\1/p' "$b/include/openssl/opensslv.h")
Libs: -L\${libdir} -lcrypto
Cflags: -I\${includedir}
EOF
}

# The header-only libraries are the ones the native build uses (Debian's packages), copied so that the browser build
# never looks into /usr/include.
install_headers() {
  local d
  for d in glm nlohmann CLI stb; do
    rm -rf "${DEPS:?}/include/$d"
    cp -rL "/usr/include/$d" "$DEPS/include/$d" || fail "copying /usr/include/$d into the cache failed"
  done
  touch "$DEPS/stamps/headers"
}

build_deps() {
  if deps_complete; then
    step "dependencies are complete in $DEPS"
    return
  fi
  ensure_deb_src
  local entry name pkg version
  for entry in "${LIBS[@]}"; do
    read -r name pkg version <<<"$entry"
    local stamp
    stamp=$(stamp_of "$name" "$version")
    [[ -f $stamp ]] && continue
    fetch_source "$name" "$pkg" "$version"
    step "building $name $(cat "$DEPS/src/$name/.version")"
    local started=$SECONDS
    "build_$name" "$SRC_DIR"
    cat "$DEPS/src/$name/.version" >"$stamp"
    step "built $name in $((SECONDS - started)) s"
  done
  [[ -f $DEPS/stamps/headers ]] || install_headers
  touch "$DEPS/READY"
  step "dependencies installed in $DEPS"
}

# The set of libraries for these versions, steps and flags, and this Emscripten.
deps_key() {
  {
    printf '%s\n' "${LIBS[@]}"
    declare -f cmake_dep fresh_copy install_headers build_zlib build_libpng build_freetype build_sdl2 build_sdl2_ttf \
      build_box2d build_openssl
    emcc --version 2>/dev/null | head -n1
  } | sha256sum | cut -c1-16
}
if [[ -z ${CROWD_WEB_DEPS:-} ]]; then
  cache_home=${XDG_CACHE_HOME:-${HOME:?neither XDG_CACHE_HOME nor HOME is set}/.cache}
  DEPS=$cache_home/crowd/web-deps/$(deps_key)
else
  DEPS=$CROWD_WEB_DEPS
fi
mkdir -p "$DEPS"/{src,build,stamps,logs,lib,include} || fail "cannot make the library cache $DEPS"
DEPS=$(cd "$DEPS" && pwd)
LOGS=$DEPS/logs
# Two runs at once build a set one after the other (the second finds it complete).
exec 9>"$DEPS/.lock"
flock 9 || fail "cannot lock the library cache $DEPS"

# Debian ships emscripten's system libraries frozen; a writable copy builds a missing variant offline.
export EM_CACHE=$DEPS/emcache
export EM_FROZEN_CACHE=
if [[ ! -f $DEPS/stamps/emcache ]]; then
  step "copying emscripten's cache"
  rm -rf "$EM_CACHE"
  cp -a /usr/share/emscripten/cache "$EM_CACHE" || fail "copying /usr/share/emscripten/cache to $EM_CACHE failed"
  rm -f "$EM_CACHE/cache.lock"
  touch "$DEPS/stamps/emcache"
fi

started_all=$SECONDS
build_deps
[[ $mode == deps ]] && exit 0

# --- the game ----------------------------------------------------------------------------------------------------
step "configuring the game in $BUILD"
mkdir -p "$BUILD"
GAME_LOG=$BUILD/web-build.log
: >"$GAME_LOG"
run_logged "configuring the game" "$GAME_LOG" emcmake cmake -S "$ROOT" -B "$BUILD" -G "Unix Makefiles" \
  -DCMAKE_BUILD_TYPE=Release -DCROWD_WEB_DEPS="$DEPS" -DCROWD_TESTS=OFF -DCROWD_BENCH=OFF
step "building the game"
started_game=$SECONDS
run_logged "building the game" "$GAME_LOG" cmake --build "$BUILD" -j "$JOBS" --target crowd
for f in index.html crowd.js crowd.wasm crowd.data; do
  [[ -f $BUILD/$f ]] || fail "the build made no $BUILD/$f (see $GAME_LOG)"
done
step "built $BUILD in $((SECONDS - started_game)) s (index.html crowd.js crowd.wasm crowd.data)"

if [[ $mode == check ]]; then
  step "checking the node build against the native one"
  "$ROOT/tests/web/simulate_matches_native.sh" "$BUILD" || fail "the node build's simulate differs from the native one"
fi
step "done in $((SECONDS - started_all)) s; serve it with: python3 -m http.server -d $BUILD"

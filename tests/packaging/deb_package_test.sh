#!/usr/bin/env bash
# Builds the Debian package from the source tree, unpacks it into a scratch root and runs the program from there:
# --version, --help and one headless match, with the source tree (and the package's build) hidden behind an empty
# folder in a private mount namespace, so that any read of the tree fails the run. Without its installed data the
# unpacked program must stop with one line naming where it looked, even with the tree in sight. lintian must report
# no error, and the menu entry and the AppStream metadata must validate.
# Usage: tests/packaging/deb_package_test.sh SOURCE_DIR WORK_DIR VERSION
set -euo pipefail
if [ $# -ne 3 ]; then
  echo "deb_package_test: usage: deb_package_test.sh SOURCE_DIR WORK_DIR VERSION" >&2
  exit 2
fi
source_dir=$(realpath "$1")
work=$2
version=$3
mkdir -p "$work"
work=$(realpath "$work")
build="$work/build"

fail() {
  echo "deb_package_test: $*" >&2
  exit 1
}
for tool in dpkg-deb dpkg-buildflags lintian desktop-file-validate appstreamcli unshare; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh installs the packaging tools)"
done

# The package is built as Debian builds its packages: with the distribution's hardening flags, all of them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags() { dpkg-buildflags --get "$1"; }
cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCROWD_PACKAGE_BUILD=ON \
  -DCMAKE_C_FLAGS="$(flags CFLAGS) $(flags CPPFLAGS)" -DCMAKE_CXX_FLAGS="$(flags CXXFLAGS) $(flags CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" >"$work/configure.log" ||
  fail "configuring the package build failed (see $work/configure.log)"
# Only what the package holds: the program (through the compiler cache, like every build of this tree) and its files.
cmake --build "$build" -j "$(nproc)" --target crowd crowd_package_files >"$work/build.log" 2>&1 ||
  fail "the package build failed (see $work/build.log)"
rm -f "$build"/crowd_*.deb
(cd "$build" && cpack -G DEB >"$work/cpack.log" 2>&1) || fail "cpack failed (see $work/cpack.log)"
deb=$(ls "$build"/crowd_"$version"_*.deb 2>/dev/null) || fail "cpack wrote no crowd_${version}_*.deb"

# Everything the program runs from lives outside the hidden folders.
scratch=$(mktemp -d /tmp/crowd-deb-test-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
root="$scratch/root"
dpkg-deb -x "$deb" "$root"
program="$root/usr/games/crowd"
[ -x "$program" ] || fail "the package has no /usr/games/crowd"
for folder in resources config; do
  [ -d "$root/usr/share/games/crowd/$folder" ] || fail "the package has no /usr/share/games/crowd/$folder"
done
for path in "$source_dir" "$build"; do
  if grep -qF "$path" "$program"; then fail "the packaged program names $path"; fi
done

# The runs, in a private mount namespace where the source tree and the build are empty folders.
hidden=("$source_dir")
case "$build/" in "$source_dir"/*) ;; *) hidden+=("$build") ;; esac
cat >"$scratch/runs.sh" <<'RUNS'
set -euo pipefail
program=$1 version=$2 data=$3 witness=$4
shift 4
for folder in "$@"; do mount -t tmpfs -o ro,size=1m crowd-hidden "$folder"; done
if [ -e "$witness" ]; then echo "the source tree is still in sight" >&2; exit 1; fi
out=$("$program" --version)
[ "$out" = "crowd $version" ] || { echo "crowd --version said '$out'" >&2; exit 1; }
"$program" --help | grep -q '^  simulate ' || { echo "crowd --help lists no simulate command" >&2; exit 1; }
"$program" --data-dir "$data" --seed 3 simulate --matches 1 >"$data.out" || {
  echo "crowd simulate --matches 1 failed" >&2
  exit 1
}
[ -s "$data.out" ] || { echo "crowd simulate printed nothing" >&2; exit 1; }
RUNS
namespace=(unshare --mount --propagation private)
[ "$(id -u)" -eq 0 ] || namespace=(unshare --map-root-user --mount --propagation private)
"${namespace[@]}" true 2>/dev/null || fail "a private mount namespace cannot be made here (unshare --mount)"
mkdir "$scratch/data"
"${namespace[@]}" bash "$scratch/runs.sh" "$program" "$version" "$scratch/data" "$source_dir/CMakeLists.txt" \
  "${hidden[@]}" || fail "the unpacked program does not run on its own"

# Without its data the program names the place it looked in and fails, though the source tree is in sight.
mv "$root/usr/share/games/crowd" "$root/usr/share/games/crowd.away"
set +e
message=$("$program" --data-dir "$scratch/data" simulate --matches 1 2>&1 >/dev/null)
code=$?
set -e
mv "$root/usr/share/games/crowd.away" "$root/usr/share/games/crowd"
[ "$code" -ne 0 ] || fail "the program without its data succeeded"
[ "$(printf '%s\n' "$message" | wc -l)" -eq 1 ] || fail "the program without its data said more than one line: $message"
case "$message" in
  *"$root/usr/share/games/crowd/resources"*) ;;
  *) fail "the program without its data did not name $root/usr/share/games/crowd/resources: $message" ;;
esac

# The manual page has a part for every command the program lists, nested ones too.
commands_of() { "$program" "$@" --help | awk '/^Subcommands:/ { on = 1; next } /^[^ ]/ { on = 0 } on { print $1 }'; }
manual=$(gzip -dc "$root/usr/share/man/man6/crowd.6.gz")
for command in $(commands_of); do
  for entry in "$command" $(commands_of "$command" | sed "s/^/$command:/"); do
    grep -q "^\.SS \"crowd ${entry/:/ }" <<<"$manual" || fail "the manual page has no part for crowd ${entry/:/ }"
  done
done

desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "the menu entry does not validate"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml || fail "the metainfo does not validate"
lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian reports errors on $(basename "$deb")"
echo "deb_package_test: $(basename "$deb") installs and runs on its own"

#!/usr/bin/env bash
# Runs clang-tidy-14 with the checked-in .clang-tidy (bugprone and performance, every finding an error) over the game's
# own sources: engine/, foundation/, profile/, input/, match/, services/, ui/, scenes/, app/, and bench/ and tools/.
# The tests are left out (their precompiled header is g++'s, which clang cannot read). The compile commands are the
# release build's (build/compile_commands.json): configure and build it first (scripts/setup.sh build).
# Usage: scripts/tidy.sh             every source, side by side on every processor
#        scripts/tidy.sh --changed   only the sources that differ from scripts/tidy-clean-at's commit (committed or
#                                    not), and those that include a header that differs (from the build's recorded
#                                    header dependencies); the whole tree when .clang-tidy itself differs
# Each finding is printed once (a header's once for all the sources that include it); any finding fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C  # one order of file names for sort and comm
root=$PWD
build=build
tidy=clang-tidy-14
folders=(engine foundation profile input match services ui scenes app bench tools)

fail() {
  echo "tidy: $*" >&2
  exit 1
}
command -v "$tidy" >/dev/null || fail "$tidy is not installed (Debian 12: sudo apt-get install clang-tidy-14)"
[ -f "$build/compile_commands.json" ] ||
  fail "$build/compile_commands.json is missing: configure the release build first (scripts/setup.sh build)"
case "${1:-}" in
  "") mode=all ;;
  --changed) mode=changed ;;
  *)
    echo "tidy: unknown option '$1' (use no option for every source, or --changed)" >&2
    exit 2
    ;;
esac

# The game's sources of the compile commands, relative to the root.
listed=$(python3 - "$build/compile_commands.json" "$root" "${folders[@]}" <<'EOF'
import json, sys
database, root, folders = sys.argv[1], sys.argv[2] + "/", tuple(f + "/" for f in sys.argv[3:])
files = {entry["file"] for entry in json.load(open(database))}
print("\n".join(sorted(f[len(root):] for f in files if f.startswith(root) and f[len(root):].startswith(folders))))
EOF
) || fail "cannot read the sources of $build/compile_commands.json"
mapfile -t sources < <(grep -v '^$' <<<"$listed" || true)
((${#sources[@]})) || fail "$build/compile_commands.json holds none of the game's sources"

files=("${sources[@]}")
if [ "$mode" = changed ]; then
  clean_at=$(grep -v '^#' scripts/tidy-clean-at | head -n 1 | tr -d '[:space:]')
  git rev-parse --git-dir >/dev/null 2>&1 || fail "--changed needs the git history, and $root is not a git work tree"
  if ! git cat-file -e "$clean_at^{commit}" 2>/dev/null; then
    # Without the clean commit (a shallow clone) nothing tells what changed: the whole tree is checked instead.
    echo "tidy: the clean commit '$clean_at' of scripts/tidy-clean-at is not in this repository (a shallow clone?):" \
      "every source is checked"
    mode=all
  fi
fi
if [ "$mode" = changed ]; then
  # Changed since the clean commit: committed, staged, in the work tree, or new and not yet added.
  differing=$(git diff --name-only "$clean_at" -- && git ls-files --others --exclude-standard) ||
    fail "cannot list the files that differ from $clean_at"
  mapfile -t changed < <(grep -v '^$' <<<"$differing" | sort -u || true)
  if printf '%s\n' "${changed[@]}" | grep -qx '.clang-tidy'; then
    echo "tidy: .clang-tidy differs from $clean_at's: every source is checked"
  else
    # The header dependencies ninja recorded at the last build: for each object, its source first, then the headers
    # it read (the layers' headers through build/include_roots/<target>/, which stand for the folders of the tree).
    deps=$(ninja -C "$build" -t deps) || fail "cannot read the header dependencies of $build (ninja -t deps)"
    grep -q '(VALID)\|(STALE)' <<<"$deps" ||
      fail "$build holds no recorded header dependencies: build it first (scripts/setup.sh build)"
    mapfile -t includers < <(awk -v list="$(printf '%s\n' "${changed[@]}" | grep '\.h$' || true)" '
      BEGIN { n = split(list, headers, "\n"); for (i = 1; i <= n; i++) if (headers[i] != "") changed[headers[i]] = 1 }
      /^[^ ]/ { source = ""; next }
      /^    / {
        path = $1
        sub(/^\.\.\//, "", path)
        sub(/^include_roots\/[^\/]+\//, "", path)
        if (source == "") source = path
        else if (path in changed) print source
      }' <<<"$deps" | sort -u)
    mapfile -t files < <(comm -12 <(printf '%s\n' "${sources[@]}") \
      <(printf '%s\n' "${changed[@]}" "${includers[@]}" | grep -v '^$' | sort -u))
    echo "tidy: ${#files[@]} of ${#sources[@]} sources changed or include a changed header since $clean_at"
    if ((${#files[@]} == 0)); then
      echo "tidy: nothing to check"
      exit 0
    fi
  fi
fi

jobs=$(nproc)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
echo "tidy: $tidy over ${#files[@]} sources, $jobs at a time"
# One clang-tidy a source; a source with findings (or that fails to parse) leaves its output in $logs.
status=0
printf '%s\0' "${files[@]}" | xargs -0 -n 1 -P "$jobs" sh -c '
  tidy=$1 build=$2 logs=$3 file=$4
  out=$("$tidy" -p "$build" --quiet --use-color=false "$file" 2>&1) && exit 0
  printf "%s\n" "$out" >"$logs/$(printf "%s" "$file" | tr / _).log"
  exit 1' sh "$tidy" "$build" "$logs" || status=$?

if ((status == 0)); then
  echo "tidy: no findings in ${#files[@]} sources"
  exit 0
fi
shopt -s nullglob
failed=("$logs"/*.log)
((${#failed[@]})) || fail "clang-tidy failed (xargs status $status) without saying why"
# Each diagnostic with its notes and source lines once, paths from the root (a header by its folder in the tree, not
# by the build's include root it was found through); clang's counts of what it generated are left out.
awk -v root="$root/" -v build="$build" '
  FNR == 1 { shown = 1 }
  {
    if (index($0, root) == 1) $0 = substr($0, length(root) + 1)
    if (index($0, build "/include_roots/") == 1) sub(/^[^\/]+\/include_roots\/[^\/]+\//, "")
  }
  /^[0-9]+ (warning|error)s? (and [0-9]+ (warning|error)s? )?generated\.$/ || /^Error while processing / { next }
  /^[^ ]+:[0-9]+:[0-9]+: (warning|error): / { shown = !seen[$0]++; if (shown) findings++ }
  shown { print }
  END { print "tidy: " findings + 0 " findings" }' "${failed[@]}"
fail "${#failed[@]} of ${#files[@]} sources have findings (above); fix them, or for a check that is noise here, \
disable it in .clang-tidy with its reason"

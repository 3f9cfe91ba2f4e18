#!/usr/bin/env bash
# Formats every C++ file the repository tracks with clang-format-14 and the checked-in .clang-format.
# Usage: scripts/format.sh            rewrites the files in place
#        scripts/format.sh --check    changes nothing; lists the files that differ and fails when there are any
set -euo pipefail
cd "$(dirname "$0")/.."

formatter=clang-format-14
if ! command -v "$formatter" >/dev/null; then
  echo "format: $formatter is not installed (Debian 12: sudo apt-get install clang-format-14)" >&2
  exit 1
fi
case "${1:-}" in
  "") mode=apply ;;
  --check) mode=check ;;
  *) echo "format: unknown option '$1' (use no option to format, or --check)" >&2; exit 2 ;;
esac

mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "$mode" = apply ]; then
  "$formatter" -i --style=file "${files[@]}"
  echo "format: ${#files[@]} files formatted"
  exit 0
fi
# Side by side on every processor, a batch of files each; each file that differs is printed.
mapfile -t unformatted < <(printf '%s\0' "${files[@]}" | xargs -0 -n 16 -P "$(nproc)" sh -c '
  formatter=$1
  shift
  for f; do "$formatter" --style=file --dry-run --Werror "$f" >/dev/null 2>&1 || echo "$f"; done' sh "$formatter" |
  sort)
if ((${#unformatted[@]})); then
  printf '%s\n' "${unformatted[@]}"
  echo "format: ${#unformatted[@]} of ${#files[@]} files differ from .clang-format; run scripts/format.sh" >&2
  exit 1
fi
echo "format: all ${#files[@]} files match .clang-format"

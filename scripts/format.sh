#!/usr/bin/env bash
# Checks that every C++ file of the tree is laid out as .clang-format says;
# with --fix, lays them out. The test command runs the check (test Format).
#   bash scripts/format.sh          # names each file that differs, fails
#   bash scripts/format.sh --fix    # formats them in place
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cc' '*.h')
else
  mapfile -t files < <(find . -path ./build -prune -o \( -name '*.cc' -o -name '*.h' \) -print)
fi
if [ "${1:-}" = --fix ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! clang-format --dry-run -Werror "${files[@]}" 2> /dev/null; then
  echo "Not laid out as .clang-format says (bash scripts/format.sh --fix lays them out):" >&2
  for f in "${files[@]}"; do
    clang-format "$f" | cmp -s - "$f" || echo "  $f" >&2
  done
  exit 1
fi

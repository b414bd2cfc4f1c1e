#!/usr/bin/env bash
# The C++ sources are laid out as scripts/format lays them out (clang-format
# with the .clang-format files of the tree). Lists every file that is not,
# with the command that lays it out.
#   format_check.sh SOURCE_DIR
set -euo pipefail
cd "$1"
if ! command -v clang-format >/dev/null; then
  echo "format_check: clang-format is missing (scripts/install-deps installs it)" >&2
  exit 1
fi
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "format_check: $1 is not a git checkout; the tracked sources cannot be listed" >&2
  exit 1
fi
# clang-format names each file it would change in lines "FILE:LINE:COLUMN: error: ...".
report=$(git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r clang-format --style=file --dry-run --Werror 2>&1 || true)
bad=$(printf '%s\n' "$report" | sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)
if [ -n "$bad" ]; then
  echo "format_check: not laid out in the house style:" >&2
  printf '  %s\n' $bad >&2
  echo "format_check: scripts/format lays them out (scripts/format FILE...)" >&2
  exit 1
fi
if printf '%s\n' "$report" | grep -q .; then
  echo "format_check: clang-format failed:" >&2
  printf '%s\n' "$report" >&2
  exit 1
fi
echo "format_check: every tracked .cpp and .h is laid out in the house style"

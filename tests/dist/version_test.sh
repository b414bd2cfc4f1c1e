#!/usr/bin/env bash
# The version of every program from VERSION (cmake/WriteVersion.cmake), in a
# scratch repository: the bare number without git history and on the commit
# tagged v<number>; the number with "+g" and the commit otherwise (another
# tag does not count); a malformed VERSION stops the build with its reason.
# usage: version_test.sh WRITE_VERSION_CMAKE
set -u
writer=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
expect() {  # expect WHAT WANTED
  local got
  got=$(cmake -DSOURCE_DIR="$work/repo" -P "$writer" 2>&1)
  [ "$got" = "$2" ] || { echo "FAIL: $1: '$got', not '$2'"; failures=$((failures + 1)); }
}
mkdir -p "$work/repo"
cd "$work/repo" || exit 1
printf '2.3.4\n' >VERSION
expect "no git history" "2.3.4"
git init -q . && git -c user.name=t -c user.email=t@t commit -q --allow-empty -m one && git add VERSION &&
  git -c user.name=t -c user.email=t@t commit -q -m two
commit=$(git rev-parse --short=10 HEAD)
expect "an untagged commit" "2.3.4+g$commit"
git tag v2.3.3
expect "a commit tagged with another number" "2.3.4+g$commit"
git tag v2.3.4
expect "the release commit" "2.3.4"
git -c user.name=t -c user.email=t@t commit -q --allow-empty -m three
expect "a commit after the release" "2.3.4+g$(git rev-parse --short=10 HEAD)"
# The header, with the number's parts.
cmake -DSOURCE_DIR="$work/repo" -DHEADER="$work/v.h" -P "$writer" >/dev/null 2>&1
grep -q '^#define QRT9_VERSION "2.3.4+g' "$work/v.h" && grep -q '^#define QRT9_VERSION_PATCH 4$' "$work/v.h" ||
  { echo "FAIL: the header: $(cat "$work/v.h")"; failures=$((failures + 1)); }
printf '2.3-beta\n' >VERSION
if out=$(cmake -DSOURCE_DIR="$work/repo" -P "$writer" 2>&1); then
  echo "FAIL: a malformed VERSION was taken: $out"
  failures=$((failures + 1))
else
  echo "$out" | tr -s ' \n' ' ' | grep -q "VERSION must hold a version like 1.2.0, not '2.3-beta'" ||
    { echo "FAIL: a malformed VERSION without its reason: $out"; failures=$((failures + 1)); }
fi
[ "$failures" -eq 0 ] && echo "version: all cases passed"
exit $((failures > 0))

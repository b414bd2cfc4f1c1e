#!/usr/bin/env bash
# screen-emulator without a display: 100 ticks, a screenshot and the widget
# tree of the splash screen; a bad option is refused.
set -u
program="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

unset DISPLAY WAYLAND_DISPLAY
"$program" --headless --ticks 100 --screenshot "$work/splash.png" --dump-tree >"$work/tree.jsonl" 2>"$work/err.txt" \
  || fail "headless run exited with $?: $(cat "$work/err.txt")"

# A 1024 x 600 PNG: signature, then the IHDR width and height.
[ "$(head -c 8 "$work/splash.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "no PNG written"
[ "$(dd if="$work/splash.png" bs=1 skip=16 count=8 2>/dev/null | od -An -tx1 | tr -d ' \n')" = "0000040000000258" ] \
  || fail "screenshot is not 1024 x 600"

for name in background backgroundTile variantTitleWrd6 variantTitleQrt9; do
  grep -q "\"name\":\"$name\"" "$work/tree.jsonl" || fail "tree dump lacks $name"
done
grep -q '"name":"backgroundTile".*"bitmaps":\[31\]' "$work/tree.jsonl" || fail "background tile is not bitmap 31"
grep -q '"name":"variantTitleQrt9".*"visible":true' "$work/tree.jsonl" || fail "QRT9 title not shown"

"$program" --headless --no-such-option >/dev/null 2>"$work/err.txt"
[ $? -eq 2 ] || fail "a bad option must end with exit code 2"
grep -q 'no-such-option' "$work/err.txt" || fail "the message does not name the bad option"
echo "screen-emulator headless run: ok"

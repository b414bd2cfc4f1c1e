#!/usr/bin/env bash
# The moving gallery: each user flow of tools/demos/flows run headless and
# recorded as an animated WebP, OUT_DIR/<flow>.webp, with the last picture
# as OUT_DIR/<flow>.png and OUT_DIR/index.html showing them with their
# captions.
#   demos.sh SCREEN_EMULATOR OUT_DIR [RECORDING OPTIONS...]
# A flow is an input script (--script) with two header comments:
#   # caption: the text under the picture
#   # start: the emulator's start options (--screen NAME, --variant ...)
set -u
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
out="$2"
shift 2
here="$(cd "$(dirname "$0")" && pwd)"
# One fixed device clock, so that the dates and times shown stay the same: 2026-12-16 09:30:00 UTC.
clock=1797413400
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$out"
header() { sed -n "s/^# $1: *//p" "$2" | head -n 1; }
html() { sed 's/&/\&amp;/g; s/</\&lt;/g; s/>/\&gt;/g' <<<"$1"; }
failures=0
{
  echo '<!DOCTYPE html><html><head><meta charset="utf-8"><title>QRT9 user flows</title>'
  echo '<style>body{font-family:sans-serif;background:#222;color:#eee}figure{display:inline-block;margin:12px}img{width:512px}</style></head><body>'
} >"$out/index.html"
for flow in "$here"/flows/*.txt; do
  name=$(basename "$flow" .txt)
  # shellcheck disable=SC2046
  if ! "$program" --headless --clock "$clock" $(header start "$flow") --script "$flow" --record-video "$out/$name.webp" \
    --screenshot "$out/$name.png" "$@" 2>"$out/$name.err"; then
    echo "FAIL: $name: $(cat "$out/$name.err")"
    failures=$((failures + 1))
    continue
  fi
  rm -f "$out/$name.err"
  echo "$out/$name.webp ($(stat -c %s "$out/$name.webp") bytes)"
  echo "<figure><img src=\"$name.webp\" alt=\"$name\"><figcaption>$(html "$(header caption "$flow")")</figcaption></figure>" >>"$out/index.html"
done
echo '</body></html>' >>"$out/index.html"
[ "$failures" -eq 0 ]

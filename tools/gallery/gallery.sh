#!/usr/bin/env bash
# The screenshot gallery: runs every state script of tools/gallery/states in
# each language and writes OUT_DIR/<state>-<lang>.png and OUT_DIR/index.html
# (one row per state, one column per language).
#   gallery.sh SCREEN_EMULATOR OUT_DIR [LANG...]      (default: all eight languages)
#
# A state script is an input script (--script) with two header comments:
#   # caption: the text under the row
#   # start: the emulator's start options (--screen NAME, --variant ...)
# It saves the state as `shot state.png`; where it opens the state from
# another one it saves that first as `shot from.png`, which the gallery keeps
# as OUT_DIR/from/<state>-<lang>.png for the checks. The driver adds a tree
# dump of the state (OUT_DIR/<state>-<lang>.jsonl). What the state shows is
# said by the script's own expectations (expect @NAME shown, hidden, text,
# text-id, colour), which fail its run in any language where it does not.
set -u
# The program by its absolute path: each state runs in a folder of its own.
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
out="$2"
shift 2
langs=("$@")
[ ${#langs[@]} -gt 0 ] || langs=(en it fr de cn pt es ru)
here="$(cd "$(dirname "$0")" && pwd)"
states="$here/states"
# One fixed device clock, so that the dates and times on the shots stay the
# same from run to run: 2026-12-16 09:30:00 UTC.
clock=1797413400
unset DISPLAY WAYLAND_DISPLAY

header() { sed -n "s/^# $1: *//p" "$2" | head -n 1; }
html() { sed 's/&/\&amp;/g; s/</\&lt;/g; s/>/\&gt;/g' <<<"$1"; }

mkdir -p "$out/from"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
rows=""
for script in "$states"/*.txt; do
  name="$(basename "$script" .txt)"
  caption="$(html "$(header caption "$script")")"
  read -r -a start <<<"$(header start "$script")"
  cells=""
  for lang in "${langs[@]}"; do
    dir="$work/$name-$lang"
    mkdir -p "$dir"
    rm -f "$out/$name-$lang.png" "$out/from/$name-$lang.png" "$out/$name-$lang.jsonl"
    { cat "$script"; echo "dump state.jsonl"; } >"$dir/script.txt"
    if ! (cd "$dir" && "$program" --headless --clock "$clock" --language "$lang" "${start[@]}" --script script.txt \
          >/dev/null 2>err.txt); then
      echo "gallery: $name ($lang) failed: $(cat "$dir/err.txt")" >&2
      failures=$((failures + 1))
    elif [ ! -f "$dir/state.png" ]; then
      echo "gallery: $name ($lang) saved no state.png" >&2
      failures=$((failures + 1))
    else
      mv "$dir/state.png" "$out/$name-$lang.png"
      mv "$dir/state.jsonl" "$out/$name-$lang.jsonl"
      [ ! -f "$dir/from.png" ] || mv "$dir/from.png" "$out/from/$name-$lang.png"
    fi
    cells+="<td><a href=\"$name-$lang.png\"><img src=\"$name-$lang.png\" width=\"512\" height=\"300\" alt=\"$name $lang\"></a></td>"
  done
  rows+="<tr><th colspan=\"${#langs[@]}\" id=\"$name\">$caption <small>($name)</small></th></tr>"$'\n'
  rows+="<tr>$cells</tr>"$'\n'
done

heads=""
for lang in "${langs[@]}"; do heads+="<th>$lang</th>"; done
cat >"$out/index.html" <<EOF
<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>screen-emulator: every screen and overlay</title>
<style>
body { font-family: sans-serif; background: #222; color: #eee; }
table { border-collapse: collapse; }
th { text-align: left; padding: 12px 4px 4px; font-weight: normal; }
td { padding: 2px 4px; vertical-align: top; }
img { display: block; border: 1px solid #555; }
small { color: #999; }
</style>
</head>
<body>
<h1>screen-emulator: every screen and overlay</h1>
<p>Made by <code>make screenshots</code> from the scripts in tools/gallery/states
(device clock at start: 2026-12-16 09:30 UTC). Click a picture for its full size.</p>
<table>
<tr>$heads</tr>
$rows</table>
</body>
</html>
EOF

if [ "$failures" -ne 0 ]; then
  echo "gallery: $failures shot(s) failed" >&2
  exit 1
fi
echo "gallery: $out/index.html"

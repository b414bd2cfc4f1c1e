#!/usr/bin/env bash
# The translation review: every gallery state in the eight languages side by
# side, each text that does not fit the box it is seen in outlined in red,
# a table of those texts, and a table of texts left as in English.
#   translation-review.sh SHOTS_DIR STATES_DIR TEXTS_TSV DEPARTURES_TSV OUT_DIR
# SHOTS_DIR is a gallery run in all eight languages (tools/gallery/gallery.sh):
# <state>-<lang>.png with its tree dump <state>-<lang>.jsonl, whose texts that
# do not fit carry an "overflow" key (by how many pixels and lines, the box
# the text is seen in, the whole laid-out text). DEPARTURES_TSV lists the
# overflows kept on purpose (state, language, text id, reason); every other
# overflow makes the review end with exit code 1 after writing the page.
# REVIEW_LANGS (default "en it fr de cn pt es ru") names the languages
# reviewed; REVIEW_LIST_ONLY=1 lists the overflows without failing on them
# (the pseudo review, which is there to find them).
set -u
shots="$1"
states="$2"
texts="$3"
departures="$4"
out="$5"
read -r -a langs <<<"${REVIEW_LANGS:-en it fr de cn pt es ru}"
list_only="${REVIEW_LIST_ONLY:-0}"
here="$(cd "$(dirname "$0")" && pwd)"

html() { sed 's/&/\&amp;/g; s/</\&lt;/g; s/>/\&gt;/g'; }
header() { sed -n "s/^# $1: *//p" "$2" | head -n 1; }

mkdir -p "$out"
# One tab-separated row per overflowing text:
# state lang text_id px lines box_x box_y box_w box_h ink_x ink_y ink_w ink_h text
overflows="$out/overflows.tsv"
: >"$overflows"
missing=0
for script in "$states"/*.txt; do
  name="$(basename "$script" .txt)"
  for lang in "${langs[@]}"; do
    dump="$shots/$name-$lang.jsonl"
    if [ ! -f "$dump" ] || [ ! -f "$shots/$name-$lang.png" ]; then
      echo "translation-review: no shot or dump of $name ($lang) in $shots" >&2
      missing=$((missing + 1))
      continue
    fi
    mkdir -p "$out/shots"
    cp "$shots/$name-$lang.png" "$out/shots/"
    awk -v state="$name" -v lang="$lang" -f "$here/overflows.awk" "$dump" >>"$overflows"
  done
done

# Overflows that are departures on purpose.
is_departure() {  # state lang id
  awk -F'\t' -v s="$1" -v l="$2" -v i="$3" '!/^#/ && $1 == s && ($2 == l || $2 == "*") && $3 == i { f = 1 } END { exit !f }' "$departures"
}
departure_reason() {
  awk -F'\t' -v s="$1" -v l="$2" -v i="$3" '!/^#/ && $1 == s && ($2 == l || $2 == "*") && $3 == i { print $4; exit }' "$departures"
}

unexpected=0
rows=""
while IFS=$'\t' read -r state lang id px lines bx by bw bh ix iy iw ih text; do
  reason=""
  if is_departure "$state" "$lang" "$id"; then
    reason="$(departure_reason "$state" "$lang" "$id" | html)"
  else
    unexpected=$((unexpected + 1))
    [ "$list_only" = 1 ] || echo "translation-review: $state ($lang) text $id runs out of its box by ${px} px, ${lines} line(s): $text" >&2
  fi
  over=""
  [ "$px" -gt 0 ] && over="$px px"
  [ "$lines" -gt 0 ] && over="${over:+$over, }$lines line(s)"
  rows+="<tr><td><a href=\"#$state\">$state</a></td><td>$lang</td><td>$id</td><td>$(html <<<"$text")</td><td>$over</td><td>${reason:-<b>to fix</b>}</td></tr>"$'\n'
done <"$overflows"

# The pictures: half size, each overflowing text's whole laid-out extent in a
# red frame, the box it is seen in dashed.
sections=""
for script in "$states"/*.txt; do
  name="$(basename "$script" .txt)"
  caption="$(header caption "$script" | html)"
  cells=""
  for lang in "${langs[@]}"; do
    marks="$(awk -F'\t' -v s="$name" -v l="$lang" '$1 == s && $2 == l {
      printf "<div class=\"box\" style=\"left:%dpx;top:%dpx;width:%dpx;height:%dpx\"></div>", $6 / 2, $7 / 2, $8 / 2, $9 / 2
      printf "<div class=\"ink\" title=\"text %s\" style=\"left:%dpx;top:%dpx;width:%dpx;height:%dpx\"></div>", $3, $10 / 2 - 1, $11 / 2 - 1, $12 / 2 + 2, $13 / 2 + 2
    }' "$overflows")"
    cells+="<td><div class=\"shot\"><a href=\"shots/$name-$lang.png\"><img src=\"shots/$name-$lang.png\" width=\"512\" height=\"300\" alt=\"$name $lang\"></a>$marks</div><div class=\"lang\">$lang</div></td>"
  done
  sections+="<h3 id=\"$name\">$caption <small>($name)</small></h3><table class=\"row\"><tr>$cells</tr></table>"$'\n'
done

# Texts left as in English where another language has its own wording; a
# text that reads the same in every language is left out when it has no
# word to translate (numbers, units, signs) or is listed as a name.
same="$(awk -F'\t' -v names="$here/same-in-every-language.txt" -f "$here/same-as-english.awk" "$texts")"
same_rows="$(while IFS=$'\t' read -r id lang text; do
  printf '<tr><td>%s</td><td>%s</td><td>%s</td></tr>\n' "$id" "$lang" "$(html <<<"$text")"
done <<<"$same")"
same_count=0
[ -z "$same" ] || same_count="$(wc -l <<<"$same")"
total="$(wc -l <"$overflows")"

cat >"$out/index.html" <<HTML
<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>screen-emulator: translation review</title>
<style>
body { font-family: sans-serif; background: #222; color: #eee; }
table { border-collapse: collapse; }
table.list td, table.list th { border: 1px solid #555; padding: 2px 6px; text-align: left; vertical-align: top; }
td { padding: 2px; vertical-align: top; }
.shot { position: relative; width: 512px; height: 300px; }
.shot img { display: block; border: 1px solid #555; }
.ink { position: absolute; border: 2px solid #ff2020; pointer-events: none; }
.box { position: absolute; border: 1px dashed #ff8080; pointer-events: none; }
.lang { text-align: center; color: #999; }
small { color: #999; }
a { color: #9cf; }
</style>
</head>
<body>
<h1>screen-emulator: translation review</h1>
<p>Every gallery state in the eight languages (made by <code>make translation-review</code>). A red frame
marks the whole of a text that does not fit the box it is seen in (wider than the box, more lines than the
box shows, or cut with the ellipsis); the dashed frame is the box.</p>
<h2>Texts that do not fit ($total)</h2>
<table class="list">
<tr><th>state</th><th>language</th><th>text id</th><th>text</th><th>overflow</th><th>note</th></tr>
$rows</table>
<h2>Texts as in English ($same_count)</h2>
<p>Texts whose wording in a language is the English one while other languages have their own.
Texts that read the same in every language are left out when they hold nothing to translate or are names
(tools/review/same-in-every-language.txt).</p>
<table class="list">
<tr><th>text id</th><th>language</th><th>text</th></tr>
$same_rows
</table>
<h2>The states</h2>
$sections
</body>
</html>
HTML
echo "translation-review: $out/index.html ($total overflow(s), $unexpected not listed as departures, $same_count text(s) as in English)"
[ "$missing" -eq 0 ] && { [ "$list_only" = 1 ] || [ "$unexpected" -eq 0 ]; }

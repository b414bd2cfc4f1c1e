#!/usr/bin/env bash
# The main screen driven by input scripts in four languages: each script's
# tree dumps are checked (texts by id, visibility, sizes, colours) and some
# screenshots are probed for the colours they must show. The screenshots
# stay in the output folder for a look.
#   main_screen_scripts.sh SCREEN_EMULATOR PNG_PROBE SCRIPT_DIR OUT_DIR
set -u
program="$1"
probe="$2"
scripts="$3"
out="$4"
failures=0
fail() { echo "FAIL [$lang/$script]: $*"; failures=$((failures + 1)); }

# The first line of the widget NAME at DEPTH in the dump FILE.
widget() { grep -m1 "\"name\":\"$1\",\"kind\":\"[^\"]*\",\"depth\":$2," "$3"; }
# The lines below the first widget NAME (at depth 1) up to the next widget of depth 1.
inside() { awk -v n="\"name\":\"$1\"" 'index($0, n) && /"depth":1,/ {f = 1; next} f && /"depth":1,/ {exit} f' "$2"; }
has() { grep -q -- "$2" <<<"$1"; }
number() { sed -n "s/.*\"$1\":\\(-\\{0,1\\}[0-9]*\\).*/\\1/p" <<<"$2"; }
text() { sed -n 's/.*"text":"\([^"]*\)".*/\1/p' <<<"$1"; }
expect() {  # expect WHAT LINE PATTERN
  has "$2" "$3" || fail "$1: expected $3 in: ${2:0:300}"
}
pixel() {  # pixel WHAT FILE X Y W H RRGGBB
  "$probe" "$2" "$3" "$4" "$5" "$6" "$7" || fail "$1: no #$7 in $3,$4 $5x$6 of $2"
}

check_start() {
  local l
  # The newest result's code in the scale-number font, first number above its limit: red.
  l="$(inside codePanel start.jsonl | grep -m1 '"text_id":175')"
  expect "first code segment" "$l" '"color":"#ff7373"'
  [ -n "$(text "$l")" ] || fail "the code text is empty"
  pixel "red code on the display" start.png 4 74 200 50 ff7373
  expect "format" "$(widget formatTitle 2 start.jsonl)" '"text_id":152'
  expect "history panel" "$(widget historyPanel 1 start.jsonl)" '"visible":false'
  expect "history list" "$(widget historyList 1 start.jsonl)" '"item_count":64'
  expect "curve at start" "$(widget graph 2 start.jsonl)" '"visible":true'
  expect "count table" "$(widget detailedCounts 2 table.jsonl)" '"visible":true'
  expect "graph hidden" "$(widget graph 2 table.jsonl)" '"visible":false'
  l="$(inside detailContainer table.jsonl | grep -m1 '"name":"countText0"')"
  [ -n "$(text "$l")" ] || fail "the first count is empty"
  # Only the newest result's rows exist: no row is picked.
  grep '"name":"dateText"' start.jsonl | grep -q '"alpha":255,.*"text":"2' && fail "a history row is opaque at start"
}

check_test() {
  local l w
  l="$(widget startButton 2 measuring.jsonl)"
  expect "start label while sampling" "$l" '"text_id":111'
  expect "start label colour" "$l" '"color":"#ff0000"'
  w="$(number w "$(widget progressBar 2 measuring.jsonl)")"
  { [ "$w" -gt 0 ] && [ "$w" -le 224 ]; } || fail "progress bar width $w while measuring"
  expect "one more result" "$(widget historyList 1 result.jsonl)" '"item_count":65'
  local first_before first_after
  first_before="$(text "$(grep -m1 '"name":"dateText"' measuring.jsonl)")"
  first_after="$(text "$(grep -m1 '"name":"dateText"' result.jsonl)")"
  [ "$first_before" != "$first_after" ] || fail "the new result is not first in the history ($first_after)"
  l="$(inside codePanel result.jsonl | grep -m1 '"text_id":175')"
  [ -n "$(text "$l")" ] || fail "the new result has no code text"
}

check_history() {
  local date row
  expect "panel shown" "$(widget historyPanel 1 picked.jsonl)" '"visible":true'
  date="$(text "$(widget historyDateText 2 picked.jsonl)")"
  row="$(grep '"name":"dateText"' picked.jsonl | grep '"y":168,')"
  expect "picked row opaque" "$row" '"alpha":255'
  [ "$date" = "$(text "$row")" ] || fail "panel date '$date' is not the picked row's"
  [ "$(grep '"name":"dateText"' picked.jsonl | grep -c '"alpha":255,.*"text":"2')" -eq 1 ] \
    || fail "more than the picked row is opaque"
  expect "panel closed" "$(widget historyPanel 1 closed.jsonl)" '"visible":false'
  [ "$(grep '"name":"dateText"' closed.jsonl | grep -c '"alpha":255,.*"text":"2')" -eq 0 ] \
    || fail "a row stays opaque in live mode"
}

check_format() {
  expect "NAS title" "$(widget formatTitle 2 nas.jsonl)" '"text_id":153'
  has "$(inside codePanel nas.jsonl | grep '"text_id":175' | tr -d '\n')" '"text":"Class' \
    || fail "NAS 1638 shows no class"
  expect "ISO title" "$(widget formatTitle 2 iso.jsonl)" '"text_id":152'
  expect "chooser closed" "$(widget formatChooser 1 iso.jsonl)" '"visible":false'
  expect "table" "$(widget detailedCounts 2 table.jsonl)" '"visible":true'
  expect "bars" "$(widget graph 2 bars.jsonl)" '"visible":true'
  expect "bars: no table" "$(widget detailedCounts 2 bars.jsonl)" '"visible":false'
  expect "curve" "$(widget graph 2 curve.jsonl)" '"visible":true'
  pixel "NAS class in its colour" nas.png 4 74 380 50 ffffff
}

check_label_bottle() {
  local l
  has "$(text "$(widget labelText 1 label.jsonl)")" 'Q$' || fail "the label did not take the typed Q"
  expect "keyboard closed" "$(widget keyboard 1 label.jsonl)" '"visible":false'
  expect "bottle notice" "$(widget infoDialog 1 notice.jsonl)" '"visible":true'
  expect "notice text" "$(inside infoDialog notice.jsonl | grep -m1 '"name":"flushNote"')" '"text_id":358'
  l="$(inside yesNoDialog question.jsonl | grep -m1 '"name":"message"')"
  expect "first question" "$l" '"text_id":345'
  [ "$lang" != en ] || expect "fluid needed" "$l" '70ml'
  l="$(inside yesNoDialog restarted.jsonl | grep -m1 '"name":"message"')"
  expect "restarted question" "$l" '"text_id":345'
  [ "$lang" != en ] || expect "fluid entered" "$l" '85ml'
  expect "last question" "$(inside yesNoDialog last_question.jsonl | grep -m1 '"name":"message"')" '"text_id":354'
  expect "dialogue over" "$(widget yesNoDialog 1 started.jsonl)" '"visible":false'
  expect "test started" "$(widget startButton 2 started.jsonl)" '"text_id":111'
}

check_bottle_no() {
  expect "dialogue ended" "$(widget yesNoDialog 1 ended.jsonl)" '"visible":false'
  expect "no keyboard" "$(widget keyboard 1 ended.jsonl)" '"visible":false'
  expect "no test" "$(widget startButton 2 ended.jsonl)" '"text_id":116'
}

check_flush() {
  local l
  l="$(widget flushButton 1 on.jsonl)"
  expect "flushing" "$l" '"text_id":115'
  expect "flushing red" "$l" '"color":"#ff0000"'
  l="$(widget flushButton 1 off.jsonl)"
  expect "flush off" "$l" '"text_id":170'
  expect "flush yellow" "$l" '"color":"#ffff00"'
}

unset DISPLAY WAYLAND_DISPLAY
for lang in en de cn ru; do
  for script in start test history format label_bottle bottle_no flush; do
    dir="$out/$lang/$script"
    rm -rf "$dir"
    mkdir -p "$dir"
    if ! (cd "$dir" && "$program" --headless --screen main --language "$lang" --script "$scripts/$script.txt" \
          >/dev/null 2>err.txt); then
      fail "the run failed: $(cat "$dir/err.txt")"
      continue
    fi
    report="$(cd "$dir" && "check_$script")"
    [ -z "$report" ] || { echo "$report"; failures=$((failures + $(grep -c '^FAIL' <<<"$report"))); }
  done
done
[ "$failures" -eq 0 ] || { echo "main screen scripts: $failures failure(s)"; exit 1; }
echo "main screen scripts: ok (screenshots in $out)"

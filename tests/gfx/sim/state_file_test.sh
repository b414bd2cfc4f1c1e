#!/usr/bin/env bash
# --state FILE across runs of the real program: settings, limits, the result
# label and the results come back in every language; a process killed while
# it writes never leaves a file that fails to load; a foreign or truncated
# file, and a good one holding values out of range, is reported in one line
# and left untouched; --state-reset starts afresh.
#   state_file_test.sh SCREEN_EMULATOR
set -u
program="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
unset DISPLAY WAYLAND_DISPLAY
state="$work/instrument.state"
widget() { grep -m1 -E "\"name\":\"$1\",\"kind\":\"[^\"]*\",\"depth\":$2," "$3"; }
count() { sed -n 's/.*"name":"historyList".*"item_count":\([0-9]*\).*/\1/p' "$1" | head -1; }

# First run: an upper water-content limit of 60 on the limits screen, "X7"
# added to the result label, NAS 1638 as the format, and tests at factor 60.
cat >"$work/first.txt" <<'SCRIPT'
wait 3
tap 766 280
wait 1
text 54
text 48
edit enter
wait 1
tap 984 570
wait 3
tap 100 19
wait 1
text 88
text 55
edit enter
wait 1
tap 100 58
wait 1
tap 445 175
wait 2
tap 840 530
wait 2
set time_factor 60
tap 803 570
wait 7
tap 803 570
wait 3
dump first.jsonl
SCRIPT
(cd "$work" && "$program" --headless --screen limits --state "$state" --script first.txt) \
  || fail "the first run exited with $?"
[ -f "$state" ] || fail "no state file after the first run"
results="$(count "$work/first.jsonl")"
[ "${results:-0}" -ge 66 ] || fail "the first run made fewer than two results (${results:-none})"
label="$(widget labelText 1 "$work/first.jsonl")"
grep -q 'SIMULATORX7' <<<"$label" || fail "the label was not typed: ${label:0:200}"

# Second runs, one per language: everything is back.
for lang in en it fr de cn pt es ru; do
  "$program" --headless --state "$state" --screen main --language "$lang" --ticks 3 --dump-tree \
    >"$work/main-$lang.jsonl" 2>"$work/err.txt" || fail "[$lang] exited with $?: $(cat "$work/err.txt")"
  [ "$(count "$work/main-$lang.jsonl")" = "$results" ] || fail "[$lang] history of $(count "$work/main-$lang.jsonl"), not $results"
  widget labelText 1 "$work/main-$lang.jsonl" | grep -q 'SIMULATORX7' || fail "[$lang] the label is lost"
  widget formatTitle 2 "$work/main-$lang.jsonl" | grep -q '"text_id":153' || fail "[$lang] the format is lost"
  "$program" --headless --state "$state" --screen limits --language "$lang" --ticks 3 --dump-tree \
    >"$work/limits-$lang.jsonl" 2>"$work/err.txt" || fail "[$lang] limits exited with $?"
  widget upperHumidityCell 2 "$work/limits-$lang.jsonl" | grep -q '"text":"60"' || fail "[$lang] the limit is lost"
done

# The language is kept too when no --language is given.
"$program" --headless --state "$state" --screen help --language de --ticks 3 >/dev/null 2>&1
"$program" --headless --state "$state" --screen help --ticks 3 --dump-tree >"$work/help.jsonl" 2>&1
grep -q 'HILFE' "$work/help.jsonl" || fail "the stored language is not used at start"

# Killed while writing, again and again: the file always loads.
for round in $(seq 1 12); do
  "$program" --headless --state "$state" --screen main --set time_factor=60 --ticks 200000 \
    --script <(printf 'tap 803 570\n') >/dev/null 2>&1 &
  pid=$!
  sleep "0.$((RANDOM % 7 + 2))"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  "$program" --headless --state "$state" --ticks 1 >/dev/null 2>"$work/err.txt" \
    || fail "round $round: the file left by a killed run does not load: $(cat "$work/err.txt")"
done

# A foreign, an empty and a truncated file: one line, exit 2, not touched.
printf 'P6\n1 1\n255\nabc' >"$work/foreign.state"
: >"$work/empty.state"
head -c 500 "$state" >"$work/truncated.state"
for f in foreign empty truncated; do
  cp "$work/$f.state" "$work/$f.before"
  "$program" --headless --state "$work/$f.state" --ticks 3 >/dev/null 2>"$work/err.txt"
  rc=$?
  [ $rc -eq 2 ] || fail "$f file: exit $rc, not 2"
  [ "$(wc -l <"$work/err.txt")" -eq 1 ] || fail "$f file: not one line: $(cat "$work/err.txt")"
  cmp -s "$work/$f.state" "$work/$f.before" || fail "$f file was changed"
done
# Good files holding values that no screen sets (the fuzzers' seeds): the
# one line names the value, exit 2, not touched, on every screen.
seeds="$(cd "$(dirname "$0")/../../fuzz/corpus/state_file" && pwd)"
for f in language-99:"language 99" nan-pressure:"pressure_bar nan"; do
  cp "$seeds/${f%%:*}" "$work/range.state"
  for screen in splash main wrd6 settings limits diagnostics standby help; do
    "$program" --headless --state "$work/range.state" --screen "$screen" --ticks 3 >/dev/null 2>"$work/err.txt"
    rc=$?
    [ $rc -eq 2 ] || fail "${f%%:*} on $screen: exit $rc, not 2"
    [ "$(wc -l <"$work/err.txt")" -eq 1 ] && grep -q "${f#*:}" "$work/err.txt" \
      || fail "${f%%:*} on $screen: not one line naming ${f#*:}: $(cat "$work/err.txt")"
    cmp -s "$work/range.state" "$seeds/${f%%:*}" || fail "${f%%:*} on $screen: the file was changed"
  done
done
# --state-reset starts afresh and replaces it with a good file.
"$program" --headless --state "$work/foreign.state" --state-reset --screen main --ticks 3 --dump-tree \
  >"$work/reset.jsonl" 2>"$work/err.txt" || fail "--state-reset exited with $?: $(cat "$work/err.txt")"
[ "$(count "$work/reset.jsonl")" = 64 ] || fail "--state-reset did not start from the 64 results"
"$program" --headless --state "$work/foreign.state" --ticks 1 >/dev/null 2>&1 || fail "the reset file does not load"
grep -q "pass" "$state" && fail "a password word is in the state file"
"$program" --headless --state-reset >/dev/null 2>&1
[ $? -eq 2 ] || fail "--state-reset without --state must end with exit code 2"

[ "$failures" -eq 0 ] || { echo "state file: $failures failure(s)"; exit 1; }
echo "state file: all cases passed"

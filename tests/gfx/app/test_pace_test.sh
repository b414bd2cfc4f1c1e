#!/usr/bin/env bash
# The real test pace on the main screen: with the default settings (an
# online continuous test, 120 s of flushing, 100 ml of sample at 60 ml/min)
# and the time factor 60, the start button shows "Flushing" and then
# "Sampling...", the progress bar follows each phase, and the first result
# comes (120 s + 100 s) / 60 = 183.3 ticks after the start, within one tick.
#   test_pace_test.sh SCREEN_EMULATOR
set -u
program="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
field() { grep -o "\"name\":\"$1\"[^}]*" "$3" | head -1 | sed -n "s/.*\"$2\":\\(\"[^\"]*\"\\|[0-9]*\\).*/\\1/p"; }

# The tap's frame posts the start; the device takes it on the next tick.
cat >"$work/pace.txt" <<'SCRIPT'
tap 803 570
wait 51
dump flush.jsonl
wait 45
dump flush-end.jsonl
wait 44
dump sample.jsonl
wait 43
dump before.jsonl
wait 2
dump after.jsonl
SCRIPT
(cd "$work" && "$program" --headless --screen main --set pace=real --set time_factor=60 --script pace.txt) ||
  fail "the run failed"
[ "$(field startButton text "$work/flush.jsonl")" = '"Flushing"' ] || fail "no Flushing while flushing"
w="$(field progressBar w "$work/flush.jsonl")"
[ "${w:-0}" -ge 100 ] && [ "${w:-0}" -le 125 ] || fail "the progress bar at half the flush is $w px of 224"
w2="$(field progressBar w "$work/flush-end.jsonl")"
[ "${w2:-0}" -gt "${w:-0}" ] || fail "the progress bar does not grow with the flush: $w, then $w2"
[ "$(field startButton text "$work/sample.jsonl")" = '"Sampling..."' ] || fail "no Sampling... while sampling"
[ "$(field historyList item_count "$work/before.jsonl")" = 64 ] || fail "a result before 183 ticks"
[ "$(field historyList item_count "$work/after.jsonl")" = 65 ] || fail "no result 185 ticks after the start"

# The demonstration pace (the default) takes its fixed cycle whatever the
# settings say: the result is there after 101 ticks at the time factor 1.
cat >"$work/demo.txt" <<'SCRIPT'
tap 803 570
wait 103
dump demo.jsonl
SCRIPT
(cd "$work" && "$program" --headless --screen main --script demo.txt) || fail "the demo run failed"
[ "$(field historyList item_count "$work/demo.jsonl")" = 65 ] || fail "the demonstration pace has no result after 103 ticks"

[ "$failures" -eq 0 ] && echo "test pace: ok"
exit $((failures > 0))

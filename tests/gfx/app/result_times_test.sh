#!/usr/bin/env bash
# New results carry the device clock's time when their measurement ends,
# whether the clock comes from --clock, from --set clock= or from a script's
# set: the history rows show them newest first, in order, above the seeded
# results, which keep their synthetic times of 2020-11-11.
#   result_times_test.sh SCREEN_EMULATOR
set -u
program="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The date texts of the history rows, top (newest) first.
row_dates() { grep -o '"name":"dateText"[^}]*"text":"[^"]*"' "$1" | sed 's/.*"text":"\([^"]*\)"/\1/' | grep -v '^$'; }

check() {  # check NAME DUMP FIRST_NEW_DATE NEWEST_DATE_PREFIX
  local dates new
  dates="$(row_dates "$2")"
  [ -n "$dates" ] || { fail "$1: no history row dates"; return; }
  new="$(grep -v '^2020-11-11' <<<"$dates")"
  [ "$(wc -l <<<"$new")" -ge 2 ] || fail "$1: fewer than two new results: $dates"
  # Newest first: the rows are in order (ISO dates sort as text).
  [ "$(sort -r <<<"$dates")" = "$dates" ] || fail "$1: the rows are not in time order: $dates"
  grep -q "^$3\$" <<<"$new" || fail "$1: no result at $3: $new"
  [[ "$(head -1 <<<"$dates")" == "$4"* ]] || fail "$1: the newest result is not of $4: $(head -1 <<<"$dates")"
  # The seeded results follow the new ones with their synthetic times.
  grep -q '^2020-11-11 ' <<<"$dates" || fail "$1: the seeded results lost their times: $dates"
}

# --clock at start (2027-01-03 10:33:00 UTC), then a script's set just before
# midnight: the results after it are of that day and of the next.
cat >"$work/clock.txt" <<'SCRIPT'
set time_factor 20
tap 803 570
wait 8
set clock 2027-06-30T23:59:59
wait 60
tap 803 570
wait 2
SCRIPT
"$program" --headless --screen main --clock 1798972380 --script "$work/clock.txt" --dump-tree >"$work/clock.jsonl" ||
  fail "the --clock run failed"
check "--clock and set clock" "$work/clock.jsonl" "2027-01-03 10:33:00" "2027-07-01"
grep -q '^2027-06-30 23:59:59$' <<<"$(row_dates "$work/clock.jsonl")" || fail "no result before midnight"

# --set clock= at start.
cat >"$work/set.txt" <<'SCRIPT'
set time_factor 20
tap 803 570
wait 30
tap 803 570
wait 2
SCRIPT
"$program" --headless --screen main --set clock=2030-02-03T04:05:06 --script "$work/set.txt" --dump-tree \
  >"$work/set.jsonl" || fail "the --set clock run failed"
check "--set clock" "$work/set.jsonl" "2030-02-03 04:05:06" "2030-02-03 04:05:06"

[ "$failures" -eq 0 ] && echo "result times: ok"
exit $((failures > 0))

#!/usr/bin/env bash
# Each quantity of the simulated instrument set at start (--set) or from a
# script (set) reaches the real screens: read from the widget tree of a
# headless run. Wrong names and values end with one line and exit code 2.
#   set_quantities_test.sh SCREEN_EMULATOR
set -u
program="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
unset DISPLAY WAYLAND_DISPLAY
clock=1797442893  # 2026-12-16 17:41:33 UTC

# case SCREEN "OPTIONS" WIDGET DEPTH PATTERN...: the first widget WIDGET at
# DEPTH in the tree of SCREEN started with OPTIONS matches every PATTERN.
case_() {
  local screen="$1" options="$2" widget="$3" depth="$4"
  shift 4
  # shellcheck disable=SC2086
  "$program" --headless --clock "$clock" --screen "$screen" $options --ticks 3 --dump-tree \
    >"$work/tree.jsonl" 2>"$work/err.txt" || { fail "$options: exit $?: $(cat "$work/err.txt")"; return; }
  local line
  line="$(grep -m1 -E "\"name\":\"$widget\",\"kind\":\"[^\"]*\",\"depth\":$depth," "$work/tree.jsonl")"
  [ -n "$line" ] || { fail "$screen $options: no $widget at depth $depth"; return; }
  for pattern in "$@"; do
    grep -qF -- "$pattern" <<<"$line" || fail "$screen $options: $widget lacks $pattern in ${line:0:300}"
  done
}

# Water content and temperature of the sample, at and inside the boundaries.
case_ main "--set water=0" humidityText 2 '"text":"0 %RH"'
case_ main "--set water=100" humidityText 2 '"text":"100 %RH"'
case_ main "--set water=45.99" humidityText 2 '"text":"45 %RH"'
case_ main "--set temperature=-40" temperatureText 2 '"text":"-40 ºC"'
case_ main "--set temperature=150" temperatureText 2 '"text":"150 ºC"'
# The pressure text and the pressure switch pictogram.
case_ main "--set pressure=3.5" pressureText 2 '"text":"4 Bar"'
case_ main "--set pressure=0" pressureText 2 '"text":"<2 Bar"'
case_ main "--set pressure=400" pressureText 2 '"text":"400 Bar"'
case_ main "--set pressure_switch=open" switchOpenIcon 2 '"visible":true'
case_ main "--set pressure_switch=closed" switchOpenIcon 2 '"visible":false'
# The battery gauge of the side menu: empty red, full green, charging.
case_ main "--set battery=0" fill 3 '"w":0,' '"color":"#c80000"'
case_ main "--set battery=100" fill 3 '"w":48,' '"color":"#00c800"'
case_ main "--set battery=50" fill 3 '"w":24,' '"color":"#c8c800"'
case_ main "--set battery=100" valueText 3 '"text":"10h"'
case_ main "--set battery=8 --set charging=on" valueText 3 '"text":"~8%"'
# The standby screen's bar.
case_ standby "--set battery=100" fill 2 '"w":400,' '"color":"#00c800"'
case_ standby "--set battery=0" fill 2 '"w":0,'
# The calibration header of the settings screen and the splash screen.
case_ settings "--set calibration_due=-2" calibrationText 2 '"color":"#ff0000"' '2026-12-14 : 0 DAYS'
case_ settings "--set calibration_due=2027-06-30" calibrationText 2 '"color":"#000000"' '2027-06-30 : 195 DAYS'
case_ settings "--set calibration_due=none" uncalibratedText 2 '"visible":true'
case_ splash "--set calibration_due=2027-01-05" dueText 1 '2027-01-05'
case_ splash "--set calibration_due=none" uncalibratedText 1 '"visible":true'
# The device clock and time zone on the settings screen.
case_ settings "--set clock=2027-03-04T05:06:07 --set timezone=2" timeText 2 '7:06:07'
# USB and Wi-Fi link indicators.
case_ main "--set usb=0" plugIcon 3 '"visible":false'
case_ main "--set usb=2" linkIcon 3 '"visible":true'
case_ main "--set usb=4" stateIcon4 3 '"visible":true'
case_ settings "--set wifi_link=connecting" questionMark 3 '"visible":true'
case_ settings "--set wifi_link=disconnected" offIcon 3 '"visible":true'
case_ settings "--set wifi_link=got-ip" onIcon 3 '"visible":true'
case_ settings "--set printer=off" printingButton 2 '"touchable":false'

# A script sets quantities between frames: a dirty fluid at factor 60 gives a
# result over the limits within a few ticks, and the water reading follows.
cat >"$work/script.txt" <<'SCRIPT'
set time_factor 60
set fluid dirty
set water 87
wait 2
tap 803 570
wait 6
dump result.jsonl
SCRIPT
(cd "$work" && "$program" --headless --clock "$clock" --screen main --script script.txt) \
  || fail "the set script exited with $?"
grep -q '"name":"historyList".*"item_count":6[5-9]' "$work/result.jsonl" || fail "factor 60: no new result after 6 ticks"
grep -m1 '"name":"humidityText","kind":"[^"]*","depth":2,' "$work/result.jsonl" | grep -q '"text":"87 %RH"' \
  || fail "the script's water content is not shown"
grep -m1 -A2 '"name":"codeText","kind":"multicolour_text","depth":2' "$work/result.jsonl" | grep -q '#ff7373' \
  || fail "a dirty fluid's code is not red"

# The diagnostics page follows the simulated pump and power: the pump button
# starts a test, the pump runs, its readings and the battery drain show.
cat >"$work/pump.txt" <<'SCRIPT'
set water 55.5
wait 2
tap 317 245
wait 30
dump pump.jsonl
SCRIPT
(cd "$work" && "$program" --headless --clock "$clock" --screen diagnostics --script pump.txt) \
  || fail "the pump script exited with $?"
for expected in '"text":"Flow 60 ml/min"' '"text":"Current: 375 mA"' '"text":"Status: RUNNING"' \
                '"text":"Current -1375 mA DRAIN"' '"text":"Capacity 10666 mAh"' '"text":"RH SENSOR  55.50%'; do
  grep -qF -- "$expected" "$work/pump.jsonl" || fail "diagnostics: no $expected"
done
case_ diagnostics "--set charging=on" adapterCurrentText 2 '"text":"Adapter Current 2000mA"'
case_ diagnostics "--set pressure_switch=open" pressureSwitchText 2 '"text":"Pressure Switch: 0"'

# Wrong names and values: one line on standard error, exit code 2.
for bad in "battery=-1" "battery=101" "water=100.01" "time_factor=0" "time_factor=61" "fluid=25" \
           "calibration_due=2027-02-30" "clock=2038-01-19T03:14:08" "humidity=5" "battery" "=5"; do
  "$program" --headless --set "$bad" >"$work/out.txt" 2>"$work/err.txt"
  rc=$?
  [ $rc -eq 2 ] || fail "--set $bad must end with exit code 2, not $rc"
  [ "$(wc -l <"$work/err.txt")" -eq 1 ] || fail "--set $bad: not one line: $(cat "$work/err.txt")"
done
printf 'wait 1\nset battery 5\nset water wet\n' >"$work/bad.txt"
"$program" --headless --script "$work/bad.txt" 2>"$work/err.txt"
rc=$?
[ $rc -eq 2 ] || fail "a bad set line must end with exit code 2, not $rc"
grep -q "bad.txt:3: water takes 0..100 %RH, not 'wet'" "$work/err.txt" || fail "the error does not name line 3: $(cat "$work/err.txt")"

[ "$failures" -eq 0 ] || { echo "set quantities: $failures failure(s)"; exit 1; }
echo "set quantities: all cases passed"

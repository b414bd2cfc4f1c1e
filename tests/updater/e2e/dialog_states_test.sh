#!/usr/bin/env bash
# The Linux dialog in each state a user meets, on a virtual display: before
# the update, during it (the bar), success, a reset that was not confirmed,
# a CRC failure and a busy port (after which another port can be chosen).
# Each state is checked by the status the dialog reports and kept as a
# screenshot in OUT_DIR/dialog-<state>.png for people to look at. Also: the
# time spent waiting for a device that does not answer, and Cancel then; a
# lost reply waited for and its retry shown when it happens; Cancel during
# the transfer, which asks first, after which a new run completes.
# usage: dialog_states_test.sh FLASHER SIM OUT_DIR
set -u
flasher=$1 sim=$2 out=$3
for tool in xvfb-run xdotool xwd xwdtopnm pnmtopng; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done
mkdir -p "$out"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# An eight-chunk application image: stack pointer in RAM, reset vector in the image.
printf '\x00\x00\x02\x20\x01\x81\x00\x08' >"$dir/fw.bin"
head -c $((8 * 16384 - 8)) /dev/zero | tr '\0' '\132' >>"$dir/fw.bin"

cat >"$dir/inside.sh" <<'INSIDE'
set -u
flasher=$1 sim=$2 out=$3 dir=$4
fail=0 passed=0 n=0
shot() { xwd -id "$win" -silent | xwdtopnm 2>/dev/null | pnmtopng >"$out/dialog-$1.png"; }
screen_shot() { xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$out/dialog-$1.png"; }
wait_line() {  # waits for a line of the dialog's report matching the pattern; false after 30 s
  for _ in $(seq 300); do
    grep -q -- "$1" "$dir/status$n.err" && return 0
    sleep 0.1
  done
  return 1
}
check() {  # check WHAT PATTERN: the report has the pattern, else a failure
  wait_line "$2" && return 0
  echo "FAIL: $1: no '$2'"
  tail -n 5 "$dir/status$n.err"
  fail=$((fail + 1))
  return 1
}
wait_status() {  # waits for a status line; false after 20 s
  for _ in $(seq 200); do
    grep -qF "status: $1" "$dir/status$n.err" && return 0
    sleep 0.1
  done
  return 1
}
press() { xdotool mousemove --window "$win" 440 206 click 1; }
# state NAME SIM-ARGS... -- waits for STATUS, then the screenshot
state() {
  local name=$1 status=$2
  shift 2
  n=$((n + 1))
  "$sim" "$@" >"$dir/sim$n.out" 2>/dev/null &
  local sim_pid=$!
  for _ in $(seq 50); do [ -s "$dir/sim$n.out" ] && break; sleep 0.1; done
  pty=$(head -n1 "$dir/sim$n.out")
  if [ "$name" = busy ]; then
    # Another program holds the port (the lock ends with the process).
    (exec 9<>"$pty"; flock 9; exec sleep 60) &
    holder=$!
    sleep 0.3
  fi
  "$flasher" --add-port "$pty" --image "$dir/fw.bin" --verbose >"$dir/log$n.out" 2>"$dir/status$n.err" &
  local app=$!
  win=$(timeout 20 xdotool search --sync --name "QRT9 Firmware Update Tool" | tail -n1)
  sleep 0.5
  if [ "$name" = before ]; then
    wait_status " - Idle - " || { echo "FAIL: $name: no idle status"; fail=$((fail + 1)); }
  else
    press
    if ! wait_status "$status"; then
      echo "FAIL: $name: no status \"$status\""
      cat "$dir/status$n.err"
      fail=$((fail + 1))
    fi
  fi
  sleep 0.3
  shot "$name"
  if [ "$name" = busy ]; then
    # The dialog lives on: free the port and press again.
    kill "$holder"
    sleep 0.3
    press
    if wait_status "Programming Completed"; then shot busy-then-free; else echo "FAIL: busy: no second try"; fail=$((fail + 1)); fi
  fi
  if [ "$name" = waiting ]; then
    # No device answers: the waiting time grows, and Cancel stops at once.
    check waiting "^progress: waiting for the QRT9 for 0:01"
    check waiting "^progress: waiting for the QRT9 for 0:03" && shot waiting
    press
    check waiting "^status: Cancelled" && shot waiting-cancelled
    grep -q "^question:" "$dir/status$n.err" && { echo "FAIL: waiting: asked though nothing was sent"; fail=$((fail + 1)); }
  fi
  if [ "$name" = retry ]; then
    # A lost reply: the bar says what it waits for, then the retry shows.
    check retry "^progress: .*waiting for the reply to chunk [0-9]* ([0-9] s)" && shot retry-waiting
    check retry "^status: retry 1: no reply to chunk" && { sleep 0.3; shot retry; }
    grep -q "^progress: .*[0-9]:[0-9][0-9] left.*waiting" "$dir/status$n.err" &&
      { echo "FAIL: retry: a time left while waiting"; fail=$((fail + 1)); }
  fi
  if [ "$name" = cancel ]; then
    # Cancel while the image goes out: asked first; stopped, a new run completes.
    press
    if check cancel "^question: Stop the update?"; then
      sleep 0.5
      screen_shot cancel-question
      q=$(xdotool search --name "Stop the update?" | tail -n1)
      [ -n "$q" ] && xdotool windowfocus --sync "$q" 2>/dev/null
      xdotool key alt+s
      check cancel "^status: Cancelled" && { sleep 0.3; shot cancelled; }
      sleep 0.5
      press
      check cancel "^status: Programming Completed" && { sleep 0.3; shot cancel-then-complete; }
    fi
  fi
  if [ "$name" = success ]; then
    # The log expander sits 97 pixels above the window's bottom edge (the outcome replaces the status line).
    height=$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p')
    xdotool mousemove --window "$win" 30 $((height - 97)) click 1
    sleep 0.5
    shot success-log
  fi
  kill "$app" "$sim_pid" 2>/dev/null
  wait "$app" 2>/dev/null
  passed=$((passed + 1))
}
state before "" 
state during "programming 0x8014000" --line-rate --program-ms 250
state success "Programming Completed" --exit-after-reset
state reset-not-confirmed "Program verified; the instrument did not confirm the reset" --ignore-reset
state crc-failure "FAILED" --wrong-crc
state busy "Port error" --exit-after-reset
state waiting "Establishing Link..." --boot-delay 600000
state retry "programming" --drop-every 4
state cancel "programming 0x8014000" --line-rate --program-ms 250
echo "$((passed - fail)) passed, $fail failed"
[ "$fail" -eq 0 ]
INSIDE
timeout 230 xvfb-run -a -s "-screen 0 1024x768x24" bash "$dir/inside.sh" "$flasher" "$sim" "$out" "$dir"

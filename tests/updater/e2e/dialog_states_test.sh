#!/usr/bin/env bash
# The Linux dialog in each state a user meets, on a virtual display: before
# the update, during it (the bar), success, a reset that was not confirmed,
# a CRC failure and a busy port (after which another port can be chosen).
# Each state is checked by the status the dialog reports and kept as a
# screenshot in OUT_DIR/dialog-<state>.png for people to look at.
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
  if [ "$name" = success ]; then
    # The log expander sits 81 pixels above the window's bottom edge.
    height=$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p')
    xdotool mousemove --window "$win" 30 $((height - 81)) click 1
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
echo "$((passed - fail)) passed, $fail failed"
[ "$fail" -eq 0 ]
INSIDE
timeout 150 xvfb-run -a -s "-screen 0 1024x768x24" bash "$dir/inside.sh" "$flasher" "$sim" "$out" "$dir"

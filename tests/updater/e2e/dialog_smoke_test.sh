#!/usr/bin/env bash
# The update dialog under a virtual display: the window shows the edition's
# caption, the simulator's port is in the list, the button programs the
# simulator, and the status box ends on "Programming Completed".
# usage: dialog_smoke_test.sh FLASHER SIM IMAGE CAPTION
set -u
flasher=$1 sim=$2 image=$3 caption=$4
for tool in xvfb-run xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done
dir=$(mktemp -d)
trap 'kill $sim_pid 2>/dev/null; rm -rf "$dir"' EXIT
"$sim" --dump "$dir/dump.bin" >"$dir/sim.out" 2>"$dir/sim.err" &
sim_pid=$!
for _ in $(seq 50); do [ -s "$dir/sim.out" ] && break; sleep 0.1; done
pty=$(head -n1 "$dir/sim.out")
[ -n "$pty" ] || { echo "FAIL: bootloader-sim printed no terminal"; exit 1; }

cat >"$dir/inside.sh" <<INSIDE
set -u
"$flasher" --add-port "$pty" --verbose >"$dir/log.out" 2>"$dir/status.err" &
app=\$!
win=\$(timeout 20 xdotool search --sync --name "$caption" | head -n1)
[ -n "\$win" ] || { echo "FAIL: no window named $caption"; kill \$app; exit 1; }
xdotool getwindowname "\$win" >"$dir/caption.txt"
# The simulator's terminal is in the list; choose it in the edit field.
xdotool mousemove --window "\$win" 150 227 click 1 key ctrl+a type "$pty"
xdotool key Return
for _ in \$(seq 200); do
  grep -q "status: Programming Completed\$" "$dir/status.err" && break
  sleep 0.1
done
kill \$app
INSIDE
timeout 60 xvfb-run -a -s "-screen 0 800x600x24" bash "$dir/inside.sh" || { echo "FAIL: the dialog run failed"; exit 1; }

fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; fi; }
check "caption" 'grep -q "^$caption" "$dir/caption.txt"'
check "port listed" 'grep "^port list:" "$dir/status.err" | tr " " "\n" | grep -qx "$pty"'
check "idle status first" 'grep "^status:" "$dir/status.err" | head -n1 | grep -qx "status:  - Idle - "'
check "final status" 'tail -n1 "$dir/status.err" | grep -qx "status: Programming Completed"'
check "port opened" 'grep -q " . Opening serial port $pty at 921600 baud" "$dir/log.out"'
check "CRCs matched" 'grep -q "CRCs match" "$dir/log.out"'
size=$(stat -c %s "$image")
padded=$(( (size - 1) / 16384 * 16384 + 16384 ))
cp "$image" "$dir/padded.bin" && truncate -s "$padded" "$dir/padded.bin"
check "dump equals the padded image" 'cmp -s "$dir/dump.bin" "$dir/padded.bin"'
if [ $fail -ne 0 ]; then
  echo "--- log"; cat "$dir/log.out"; echo "--- status"; cat "$dir/status.err"
  exit 1
fi
echo "1 passed, 0 failed"

#!/usr/bin/env bash
# Video recordings in the window, on a virtual X server driven by xdotool:
# F5 starts a recording (recording-YYYYMMDD-HHMMSS.webp, path printed), a
# test is started by a click, F5 stops and saves it; F5 again starts a second
# one, which closing the window finishes and saves; Shift+F5 saves PNG frames
# as F5 used to; --record-video in the window records until it closes, in its
# format. Each file is read back.
#   window_video_test.sh SCREEN_EMULATOR VIDEO_PROBE OUT_DIR
set -u
if [ "${1:-}" != --inside ]; then
  program="$1" probe="$2" out="$3"
  rm -rf "$out"
  mkdir -p "$out"
  for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/install-deps installs it)"; exit 1; }
  done
  # Without the skin beside it the window is the bare display.
  cp "$program" "$out/screen-emulator"
  exec xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" --inside "$probe" "$out"
fi

probe="$2" out="$3"
cd "$out" || exit 1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
wait_for() {  # FILE PATTERN: up to a minute, however loaded the machine
  local i
  for ((i = 0; i < 600; i++)); do
    grep -q -- "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "no '$2' in $1: $(cat "$1")"
  return 1
}
open_window() {  # OUT OPTIONS...: starts the emulator, sets pid and wid
  local log=$1
  shift
  ./screen-emulator --screen main "$@" >"$log" 2>"$log.err" &
  pid=$!
  wid="$(timeout 60 xdotool search --sync --onlyvisible --name 'screen-emulator' | head -n 1)"
  [ -n "$wid" ] || { fail "the window did not show: $(cat "$log.err")"; return 1; }
  xdotool windowfocus --sync "$wid"
}
close_window() {
  kill -TERM "$pid"
  wait "$pid"
  local status=$?
  [ "$status" -eq 0 ] || fail "the window ended with $status: $(cat "$1.err")"
}
check_video() {  # FILE MIN_FRAMES
  "$probe" "$1" >"$1.probe" 2>&1 || { fail "$1 cannot be read back: $(cat "$1.probe")"; return; }
  local frames
  frames=$(sed -n 's/^frames //p' "$1.probe")
  [ "$frames" -ge "$2" ] || fail "$1 has $frames frames, fewer than $2"
  echo "ok: $1: $(tr '\n' ' ' <"$1.probe" | cut -c1-80)"
}

if open_window window.out; then
  xdotool key F5
  wait_for window.out 'recording a video into recording-'
  xdotool mousemove --window "$wid" 803 570 click 1   # Start: the test runs
  sleep 1.5
  xdotool key F5
  wait_for window.out 'video saved: '
  first="$(sed -n 's/^video saved: //p' window.out | head -n 1)"
  [[ "$first" =~ ^recording-[0-9]{8}-[0-9]{6}(-[0-9]+)?\.webp$ ]] || fail "F5 saved '$first'"
  [ -f "$first" ] && check_video "$first" 3
  xdotool key F5
  wait_for window.out 'recording a video into '
  sleep 0.5
  xdotool key shift+F5
  wait_for window.out 'saving the next 60 frames'
  sleep 1.5
  close_window window.out
  second="$(sed -n 's/^video saved: //p' window.out | sed -n 2p)"
  [ -n "$second" ] && [ "$second" != "$first" ] || fail "closing the window saved no second video: $(cat window.out)"
  [ -f "$second" ] && check_video "$second" 1
  ls frame-*.png >/dev/null 2>&1 || fail "Shift+F5 saved no frames"
fi

if open_window given.out --record-video given.gif --video-fps 10; then
  xdotool mousemove --window "$wid" 803 570 click 1
  sleep 1.5
  close_window given.out
  grep -q '^video saved: given.gif$' given.out || fail "closing did not save given.gif: $(cat given.out)"
  [ -f given.gif ] && check_video given.gif 2
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "the window's recordings are ok"

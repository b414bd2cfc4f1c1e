#!/usr/bin/env bash
# Input recorded in the window replays headless to the same state: the
# emulator runs in a window on a virtual X server, xdotool drives it (F4,
# a touch that opens the keyboard, typing, Enter, a drag, the side menu,
# F9 to hold the ticks, F4), the window's own tree dump at the end is kept,
# and the recorded script, run with the command line of its header, must end
# on the same screen with the same tree dump.
#   record_replay_test.sh SCREEN_EMULATOR OUT_DIR
set -u
if [ "${1:-}" != --inside ]; then
  program="$1"
  out="$2"
  rm -rf "$out"
  mkdir -p "$out"
  for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/install-deps installs it)"; exit 1; }
  done
  # A copy of the program without the skin beside it: the window is the bare
  # display, so window and display coordinates are the same.
  cp "$program" "$out/screen-emulator"
  exec xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" --inside "$out"
fi

out="$2"
cd "$out" || exit 1
fail() { echo "FAIL: $*"; [ -z "${pid:-}" ] || kill "$pid" 2>/dev/null; exit 1; }
# Waits (up to a minute, however loaded the machine) until FILE holds PATTERN.
wait_for() {
  local i
  for ((i = 0; i < 600; i++)); do
    grep -q -- "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "no '$2' in $1: $(cat "$1")"
}

./screen-emulator --screen main --language de --dump-tree >window.out 2>window.err &
pid=$!
wid="$(timeout 60 xdotool search --sync --onlyvisible --name 'screen-emulator' | head -n 1)"
[ -n "$wid" ] || fail "the window did not show: $(cat window.err)"
xdotool windowfocus --sync "$wid" || fail "cannot focus the window"
touch_at() { xdotool mousemove --window "$wid" "$1" "$2" click 1; sleep 0.3; }

xdotool key F4
wait_for window.out 'recording the input: '
touch_at 100 19                      # the label: the keyboard opens
xdotool type --delay 80 'Q7'         # a letter, and a digit (also a key event)
xdotool key BackSpace
xdotool type --delay 80 '5'
xdotool key Return
sleep 0.3
# A drag over the history list.
xdotool mousemove --window "$wid" 700 450 mousedown 1
for y in 420 380 330 280 240; do xdotool mousemove --window "$wid" 700 "$y"; sleep 0.05; done
xdotool mouseup 1
sleep 0.3
touch_at 984 510                     # the side menu's settings
# F1 prints the key list in the frame that reads it: from then on every event
# before it has reached the application, and F9 cannot hold one back.
xdotool key F1
wait_for window.out 'Window keys:'
xdotool key F9                       # the ticks stand still from here
sleep 0.3
xdotool key F4
wait_for window.out 'recording saved: '
kill -TERM "$pid"                    # the window closes as if closed by hand
wait "$pid"
status=$?
pid=""
[ "$status" -eq 0 ] || fail "the window ended with $status: $(cat window.err)"

recording="$(sed -n 's/^recording saved: //p' window.out)"
[ -f "$recording" ] || fail "no recording file '$recording'"
grep '^{' window.out >window.jsonl
grep -q '"name":"dateTimeRow"' window.jsonl || fail "the window did not reach the settings screen"
grep -q 'Q5' window.jsonl || fail "the typed label Q5 is not on the settings screen"
for command in '100 19' '^text 81' 'key 7' 'edit backspace' 'edit enter' '^move ' '^release' '984 510'; do
  grep -q -- "$command" "$recording" || fail "the recording has no '$command': $(cat "$recording")"
done

# The replay, with the command line of the recording's header.
replay="$(sed -n '2s/^#   //p' "$recording")"
case "$replay" in
  */screen-emulator\ --headless\ *--clock\ *--script\ *) ;;
  *) fail "the header gives no replay command: $replay" ;;
esac
eval "$replay --dump-tree" >replay.jsonl 2>replay.err || fail "the replay failed: $(cat replay.err)"
diff window.jsonl replay.jsonl >dump.diff || fail "the replay's tree dump differs from the window's: $(head -n 20 dump.diff)"
echo "record and replay: ok ($recording, $(wc -l <window.jsonl) widgets)"

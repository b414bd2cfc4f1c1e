#!/usr/bin/env bash
# screen-emulator.exe (the 64-bit build) under Wine against the Linux build:
#  1. headless scripts give byte-identical tree dumps and pixel-identical
#     screenshots: the splash, a finished test on main (its script in a
#     folder with a Cyrillic name), settings in German, limits in Chinese;
#  2. bad input (an unknown option or value, a missing script, a
#     screenshot that cannot be written, a video recording, which this
#     build has no encoder for): one line and exit code 2;
#  3. the window on a virtual X server: the X screen shows the skin with the
#     splash in it; a click on the continue button reaches the main screen;
#     F12 saves a screenshot; closing the window ends the program with 0.
# usage: wine_emulator_test.sh LINUX_EMULATOR WINDOWS_DIR WINDOWS_CHECK
# WINDOWS_DIR holds screen-emulator.exe and resources/; the Wine prefix is
# made there once.
set -u
linux=$1 windir=$2 check=$3
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
for tool in "$wine" "$wineserver" xvfb-run xdotool xwd; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps installs it)"
    exit 77
  fi
done

export WINEPREFIX=$windir/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
work=$(mktemp -d)
cleanup() {
  "$wineserver" -k 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if [ ! -f "$WINEPREFIX/.qrt9-ready" ]; then
  echo "Making the Wine prefix $WINEPREFIX (once per build tree)"
  rm -rf "$WINEPREFIX"
  timeout 240 "$wine" wineboot -i >"$work/wineboot.log" 2>&1
  "$wineserver" -w
  [ -f "$WINEPREFIX/system.reg" ] || { echo "FAIL: no Wine prefix"; cat "$work/wineboot.log"; exit 1; }
  touch "$WINEPREFIX/.qrt9-ready"
fi
# One Wine server for every run of the test.
"$wineserver" -p 60

exe="$work/bin/screen-emulator.exe"
mkdir -p "$work/bin"
cp "$windir/screen-emulator.exe" "$exe"
cp -r "$windir/resources" "$work/bin/"

# One fixed device clock, on a full minute.
clock=1797413400

# headless NAME SCRIPT_DIR START_OPTIONS... : the script SCRIPT_DIR/script.txt
# (it saves shot.png) on both builds; tree dumps and shots must agree.
headless() {
  local name=$1 dir=$2
  shift 2
  mkdir -p "$work/$name/linux" "$work/$name/windows"
  (cd "$work/$name/linux" && "$linux" --headless --clock "$clock" "$@" --script "$dir/script.txt" --dump-tree \
      >tree.txt 2>err.txt) || { fail "$name: the Linux build failed: $(cat "$work/$name/linux/err.txt")"; return; }
  (cd "$work/$name/windows" && timeout 120 "$wine" "$exe" --headless --clock "$clock" "$@" --script "$dir/script.txt" \
      --dump-tree >tree.txt 2>err.txt) || { fail "$name: the Windows build failed: $(cat "$work/$name/windows/err.txt")"; return; }
  [ -s "$work/$name/linux/tree.txt" ] || { fail "$name: no tree dump"; return; }
  cmp -s "$work/$name/linux/tree.txt" "$work/$name/windows/tree.txt" || fail "$name: the tree dumps differ"
  local shot_dir
  for shot_dir in linux windows; do
    [ -f "$work/$name/$shot_dir/shot.png" ] || { fail "$name: no screenshot from the $shot_dir build"; return; }
  done
  "$check" same "$work/$name/linux/shot.png" "$work/$name/windows/shot.png" || fail "$name: the screenshots differ"
  echo "ok: $name"
}

script() {  # script DIR LINES...: DIR/script.txt
  mkdir -p "$1"
  local file="$1/script.txt"
  shift
  printf '%s\n' "$@" >"$file"
}

script "$work/s-splash" "wait 5" "shot shot.png"
headless splash "$work/s-splash" --screen splash
# A test runs through the simulated device to its result; the script's
# folder has a Cyrillic name, which the command line must carry intact.
script "$work/сценарий" "wait 5" "tap 803 570" "wait 2" "tap 803 570" "wait 105" "shot shot.png"
headless main-result "$work/сценарий" --screen main
script "$work/s-settings" "wait 10" "shot shot.png"
headless settings-de "$work/s-settings" --screen settings --language de
script "$work/s-limits" "wait 10" "shot shot.png"
headless limits-cn "$work/s-limits" --screen limits --language cn

# bad NAME OPTIONS...: one line on standard error, exit code 2, as on Linux.
bad() {
  local name=$1 code
  shift
  (cd "$work" && timeout 60 "$wine" "$exe" "$@" >"$work/bad.out" 2>"$work/bad.err")
  code=$?
  [ "$code" -eq 2 ] || fail "$name: exit code $code, not 2"
  [ "$(wc -l <"$work/bad.err")" -eq 1 ] || fail "$name: not one line: $(cat "$work/bad.err")"
  (cd "$work" && "$linux" "$@" >/dev/null 2>"$work/bad-linux.err")
  # The same message, but for the program's name at its start.
  [ "$(cut -d: -f2- "$work/bad.err")" = "$(cut -d: -f2- "$work/bad-linux.err")" ] ||
    [ "$(sed 's/^[^ ]* //' "$work/bad.err")" = "$(sed 's/^[^ ]* //' "$work/bad-linux.err")" ] ||
    fail "$name: '$(cat "$work/bad.err")' is not the Linux build's '$(cat "$work/bad-linux.err")'"
  echo "ok: $name: $(cat "$work/bad.err")"
}
bad unknown-option --headless --frobnicate
bad unknown-value --headless --language xx
bad missing-script --headless --script no-such-script.txt
bad unwritable-screenshot --headless --screenshot no-such-folder/shot.png
# This build has no video encoder: --record-video says so in one line, exit code 2, before any run.
(cd "$work" && timeout 60 "$wine" "$exe" --headless --record-video clip.webp --screenshot video.png \
  >"$work/bad.out" 2>"$work/bad.err")
code=$?
if [ "$code" -eq 2 ] && [ "$(wc -l <"$work/bad.err")" -eq 1 ] && grep -q "no video encoder" "$work/bad.err" &&
  [ ! -e "$work/clip.webp" ] && [ ! -e "$work/video.png" ]; then
  echo "ok: no video encoder: $(cat "$work/bad.err")"
else
  fail "--record-video: exit code $code, '$(cat "$work/bad.err")'"
fi

# The window, on a virtual X server (a new Wine server that knows the display).
"$wineserver" -k 2>/dev/null
"$wineserver" -w
(cd "$work/s-splash" && "$linux" --headless --clock "$clock" --screen splash --ticks 5 --screenshot "$work/splash.png" \
    >/dev/null) || fail "no splash picture from the Linux build"
cat >"$work/window.sh" <<'INSIDE'
set -u
work=$1 wine=$2 exe=$3 check=$4 clock=$5
cd "$work/window" || exit 1
"$wine" "$exe" --clock "$clock" --dump-tree >window.out 2>window.err &
pid=$!
wid="$(timeout 90 xdotool search --sync --onlyvisible --name 'screen-emulator' | head -n 1)"
[ -n "$wid" ] || { echo "FAIL: the window did not show: $(cat window.err)"; exit 1; }
xdotool windowfocus --sync "$wid" 2>/dev/null
sleep 2
# Paused (F9), the window holds still: F12 saves what it shows.
xdotool key F9
sleep 1
xdotool key F12
for _ in $(seq 100); do grep -q '^screenshot: ' window.out && break; sleep 0.2; done
shot="$(sed -n 's/^screenshot: //p' window.out | head -n 1)"
[ -n "$shot" ] && [ "$("$check" size "$shot")" = "1024 600" ] || { echo "FAIL: F12 saved no screenshot: $(cat window.out window.err)"; exit 1; }
echo "ok: F12 saved $shot"
# The splash as on Linux, but for its calibration countdown, which moves on with the ticks.
"$check" near "$shot" "$work/splash.png" 3 || { echo "FAIL: the window does not show the splash"; exit 1; }
xwd -root -silent >screen.xwd
# The window shows the display at the instrument's backlight, 50 % at start
# (the frame buffer and F12 keep the undimmed colours).
place="$("$check" window screen.xwd "$shot" "$work/bin/resources/landscape.png" 50)" ||
  { echo "FAIL: the X screen does not show the skin with the display in it: $place"; exit 1; }
echo "ok: the skin and the splash on the X screen, the display at $place"
xdotool key F9
read -r x y <<<"$place"
xdotool mousemove $((x + 880)) $((y + 514)) click 1   # the continue button
sleep 2
xdotool key alt+F4
for _ in $(seq 150); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
if kill -0 "$pid" 2>/dev/null; then kill "$pid"; echo "FAIL: closing the window did not end the program"; exit 1; fi
wait "$pid"
code=$?
[ "$code" -eq 0 ] || { echo "FAIL: the program ended with $code after its window closed: $(cat window.err)"; exit 1; }
grep -q '"name":"sideMenu"' window.out || { echo "FAIL: the click did not reach the main screen: $(head -c 400 window.out)"; exit 1; }
echo "ok: the click reached the main screen, closing the window ended the program with 0"
INSIDE
mkdir -p "$work/window"
xvfb-run -a -s "-screen 0 1600x1000x24" bash "$work/window.sh" "$work" "$wine" "$exe" "$check" "$clock" ||
  failures=$((failures + 1))

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "PASS"

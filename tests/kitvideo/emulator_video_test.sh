#!/usr/bin/env bash
# The emulator's recordings end to end, headless:
#  1. bad input (an unknown extension, an impossible frame rate or zoom, a
#     path that cannot be written): one line, exit code 2, and no run;
#  2. a test from Start to its result in each format: the same file from two
#     runs, the frames and their length in the instrument's time (20 ms a
#     tick), the last frame against the run's final screenshot;
#  3. a disk that fills during the recording: a message, the partial file
#     removed, the run goes on to its screenshot, exit code 2.
# usage: emulator_video_test.sh SCREEN_EMULATOR VIDEO_PROBE ARTIFACTS_DIR
set -u
emulator=$1 probe=$2 out=$3
rm -rf "$out"
mkdir -p "$out"
cd "$out" || exit 1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
clock=1797413400
unset DISPLAY WAYLAND_DISPLAY

printf '%s\n' "wait 5" "tap 803 570" "wait 105" >run.txt

bad() {  # bad NAME OPTIONS...
  local name=$1 code
  shift
  rm -f shot.png
  "$emulator" --headless --screen main --script run.txt --screenshot shot.png "$@" >bad.out 2>bad.err
  code=$?
  [ "$code" -eq 2 ] || fail "$name: exit code $code, not 2"
  [ "$(wc -l <bad.err)" -eq 1 ] || fail "$name: not one line: $(cat bad.err)"
  [ ! -e shot.png ] || fail "$name: the run went on"
  echo "ok: $name: $(cat bad.err)"
}
bad extension --record-video clip.avi
bad no-extension --record-video clip
bad fps --record-video clip.webp --video-fps 0
bad fps-high --record-video clip.webp --video-fps 60
bad zoom --record-video clip.webp --video-zoom 3
bad touches --record-video clip.webp --video-touches maybe
bad unwritable --record-video no-such-folder/clip.webm
[ ! -e clip.webp ] && [ ! -e clip ] || fail "a refused recording left a file"
# A run that fails on its way (a screenshot that cannot be written) leaves no recording.
printf '%s\n' "wait 5" "shot no-such-folder/x.png" >fails.txt
"$emulator" --headless --screen main --script fails.txt --record-video failed.webp 2>/dev/null
code=$?
[ "$code" -eq 2 ] && [ ! -e failed.webp ] || fail "a failed run: exit code $code, its recording left: $(ls failed.webp 2>&1)"

# A test run: the first frame, then 5 + 2 + 105 ticks of 20 ms: the last
# frame starts 2240 ms in and lasts one whole frame (40 ms at 25 a second).
for ext in webp gif webm mp4; do
  for n in 1 2; do
    "$emulator" --headless --clock "$clock" --screen main --script run.txt --screenshot "final-$n.png" \
      --record-video "run-$n.$ext" >"run-$n.out" 2>"run-$n.err" || fail "$ext: run $n failed: $(cat "run-$n.err")"
  done
  cmp -s "run-1.$ext" "run-2.$ext" || fail "$ext: two runs gave different files"
  [ ! -s run-1.out ] || fail "$ext: the recording wrote to standard output: $(cat run-1.out)"
  "$probe" "run-1.$ext" final-1.png >"probe-$ext.txt" || { fail "$ext: cannot read the recording back"; continue; }
  frames=$(sed -n 's/^frames //p' "probe-$ext.txt")
  ms=$(sed -n 's/^ms //p' "probe-$ext.txt")
  largest=$(sed -n 's/^largest //p' "probe-$ext.txt")
  mean=$(sed -n 's/^mean //p' "probe-$ext.txt")
  [ "$ms" -eq 2280 ] || fail "$ext: $ms ms, not 2280"
  [ "$frames" -gt 2 ] && [ "$frames" -le 57 ] || fail "$ext: $frames frames, not 3 .. 57"
  case $ext in
    webp) [ "$largest" -eq 0 ] || fail "webp: the last frame is not the final screenshot (largest difference $largest)" ;;
    gif) awk -v m="$mean" 'BEGIN { exit !(m < 1.5) }' || fail "gif: the last frame is far from the screenshot (mean $mean)" ;;
    *) awk -v m="$mean" 'BEGIN { exit !(m < 4) }' || fail "$ext: the last frame is far from the screenshot (mean $mean)" ;;
  esac
  echo "ok: $ext: $frames frames, $ms ms, $(stat -c %s "run-1.$ext") bytes, last frame: largest $largest, mean $mean"
done

# A disk that fills: files may grow to 100 KiB (the limit's signal ignored, so a
# write past it fails as on a full disk). The GIF is written as the run goes.
rm -f full.gif full.png
(trap '' XFSZ; ulimit -f 100; exec "$emulator" --headless --clock "$clock" --screen main --script run.txt \
  --screenshot full.png --record-video full.gif >full.out 2>full.err)
code=$?
[ "$code" -eq 2 ] || fail "full disk: exit code $code, not 2"
grep -q "^the recording stopped: cannot write full.gif (File too large); full.gif was removed$" full.err ||
  fail "full disk: no message: $(cat full.err)"
[ ! -e full.gif ] || fail "full disk: the partial file is left"
[ -s full.png ] || fail "full disk: the run did not go on to its screenshot"
echo "ok: full disk: $(cat full.err)"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "all video recordings ok"

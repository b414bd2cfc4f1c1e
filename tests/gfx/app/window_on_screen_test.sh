#!/usr/bin/env bash
# The emulator's window on a virtual X server of 1280 x 800 and of
# 1600 x 1000, driven with xdotool: it stays wholly on the screen after F7
# opens the control panel (beside the display where there is room, over its
# right side where there is none) and with --zoom 2, which does not fit and is
# refused with a notice, as is F3 then; F1 shows the key list (with F7 and the
# backlight's dimming) in the window, never in the display's screenshots.
# SCREEN_EMULATOR may be screen-emulator.exe (with its resources/ and the
# Wine prefix that emulator_windows_wine makes beside it): it runs under Wine.
#   window_on_screen_test.sh SCREEN_EMULATOR PNG_PROBE OUT_DIR
set -u
wine=/usr/lib/wine/wine64
exe="$1"
[ "$1" != --inside ] || exe="$2"
if [[ "$exe" == *.exe ]]; then
  export WINEPREFIX="$(dirname "$exe")/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  if [ ! -f "$WINEPREFIX/.qrt9-ready" ] || [ ! -x "$wine" ]; then
    echo "SKIP: no Wine or no Wine prefix at $WINEPREFIX (emulator_windows_wine makes it)"
    exit 77
  fi
fi
if [ "${1:-}" != --inside ]; then
  program="$1"
  probe="$2"
  out="$3"
  rm -rf "$out"
  mkdir -p "$out"
  for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/install-deps installs it)"; exit 1; }
  done
  status=0
  for screen in 1280x800 1600x1000; do
    mkdir -p "$out/$screen"
    xvfb-run -a -s "-screen 0 ${screen}x24" bash "$0" --inside "$program" "$probe" "$out/$screen" "$screen" ||
      status=1
    # One Wine server per X screen.
    [[ "$program" != *.exe ]] || /usr/lib/wine/wineserver -k 2>/dev/null
  done
  [ "$status" -eq 0 ] && echo "window on screen: ok"
  exit "$status"
fi

program="$2"
probe="$3"
out="$4"
screen_w="${5%x*}"
screen_h="${5#*x}"
cd "$out" || exit 1
failures=0
fail() { echo "FAIL [${screen_w}x$screen_h]: $*"; failures=$((failures + 1)); }
pid=""
stop() { [ -z "$pid" ] || { kill -TERM "$pid" 2>/dev/null; wait "$pid"; }; pid=""; }
# Waits (up to a minute, however loaded the machine) until FILE holds PATTERN.
wait_for() {
  local i
  for ((i = 0; i < 600; i++)); do
    grep -q -- "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "no '$2' in $1: $(cat "$1")"
  return 1
}
# The paths that lines "WHAT: PATH" of FILE name (Wine's console ends lines with CR).
paths() { tr -d '\r' <"$2" | sed -n "s/^$1: //p"; }
start() {  # start NAME OPTIONS...
  local name="$1"
  shift
  if [[ "$program" == *.exe ]]; then
    "$wine" "$program" --screen main "$@" >"$name.out" 2>"$name.err" &
  else
    "$program" --screen main "$@" >"$name.out" 2>"$name.err" &
  fi
  pid=$!
  wid="$(timeout 60 xdotool search --sync --onlyvisible --name 'screen-emulator' | head -n 1)"
  [ -n "$wid" ] || { fail "$name: the window did not show: $(cat "$name.err")"; return 1; }
  xdotool windowfocus --sync "$wid" || fail "$name: cannot focus the window"
  sleep 0.5
}
# The window is wholly on the screen (WHAT names the moment); its width in $shown_w.
on_screen() {
  local geometry x y w h
  geometry="$(xdotool getwindowgeometry --shell "$wid")"
  x="$(sed -n 's/^X=//p' <<<"$geometry")"
  y="$(sed -n 's/^Y=//p' <<<"$geometry")"
  w="$(sed -n 's/^WIDTH=//p' <<<"$geometry")"
  h="$(sed -n 's/^HEIGHT=//p' <<<"$geometry")"
  if [ "$x" -lt 0 ] || [ "$y" -lt 0 ] || [ $((x + w)) -gt "$screen_w" ] || [ $((y + h)) -gt "$screen_h" ]; then
    fail "$1: the window at $x,$y ${w}x$h leaves the ${screen_w}x$screen_h screen"
  fi
  shown_w="$w"
}

# F7: the control panel, and the window still on the screen.
start panel || exit 1
on_screen "at the start"
width="$shown_w"
xdotool key F7
sleep 1
on_screen "after F7"
width_panel="$shown_w"
if [ "$screen_w" -ge 1600 ] && ! grep -q "no room beside the display" panel.err; then
  [ "$width_panel" -eq $((width + 400)) ] || fail "the panel does not widen the window: $width, then $width_panel"
else
  # 1280 pixels have no room for 1600; nor 1600 for a frame with borders (Wine's).
  [ "$width_panel" -eq "$width" ] || fail "the window grew beyond the screen: $width, then $width_panel"
  grep -q "no room beside the display" panel.err || fail "no notice of the panel over the display: $(cat panel.err)"
fi
# F1 in the window: the key list with F7 and the dimming, shown over the
# window; the display's screenshots stay without it (paused, so both are
# of the same frame).
xdotool key F9
sleep 0.3
xdotool key F12
wait_for panel.out 'screenshot: ' && before="$(paths screenshot panel.out | tail -1)"
xdotool key F1
wait_for panel.out 'Window keys:'
grep -q '^  F7 ' panel.out || fail "F1's list has no F7"
grep -q 'dims it to about 73 %' panel.out || fail "F1's list does not tell the backlight's dimming"
xdotool key F12
sleep 0.5
xdotool key shift+F12
wait_for panel.out 'window screenshot: '
after="$(paths screenshot panel.out | tail -1)"
shot="$(paths "window screenshot" panel.out | tail -1)"
[ -n "${before:-}" ] && [ "$before" != "${after:-}" ] && cmp -s "$before" "$after" ||
  fail "the key list reached the display's screenshot ($before, $after)"
# The list's white letters over the dark box at the window's left.
"$probe" "$shot" 16 130 300 320 ffffff || fail "no key list in the window shot $shot"
cp "$shot" "$out/window-f7-f1.png"
stop

# --zoom 2 does not fit: refused with a notice, the window on the screen;
# F3 there says so too.
start zoom --zoom 2 || exit 1
on_screen "with --zoom 2"
grep -q "zoom x2 does not fit the screen (${screen_w} x ${screen_h}): x1" zoom.err ||
  fail "no notice of the refused zoom: $(cat zoom.err)"
xdotool key F3
sleep 0.5
[ "$(grep -c 'zoom x2 does not fit' zoom.err)" -ge 2 ] || fail "F3 said nothing: $(cat zoom.err)"
on_screen "after F3"
xdotool key shift+F12
wait_for zoom.out 'window screenshot: ' && cp "$(paths "window screenshot" zoom.out | tail -1)" \
  "$out/window-zoom-refused.png"
stop

exit $((failures > 0))

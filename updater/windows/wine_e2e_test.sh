#!/usr/bin/env bash
# The Windows edition under Wine on a virtual display, against bootloader-sim
# on pseudo-terminals that the Wine prefix maps to COM ports:
#  1. stage0-flasher with COM3 and COM12 present: the list sorts by text, so
#     \\.\com12 is the first entry; a click on the button programs the
#     simulator on COM12 (not the one on COM3), the log shows "CRCs match",
#     the dump equals the padded image and the status ends on "Programming
#     Completed"; a second click runs the whole update again; Alt+F4 ends
#     the program with exit code 0.
#  2. app-flasher programs its 96 chunks into a simulator on COM1.
#  3. app-flasher on a slow line: the button is Cancel during the run and
#     asks before it stops the transfer; after Yes the run stops, and the
#     next click programs the whole image into the same simulator.
# Before them, the serial line settings are checked under Wine.
# usage: wine_e2e_test.sh BOOTLOADER_SIM BUILD_DIR STAGE0_IMAGE APP_IMAGE
# BUILD_DIR holds the x86-64 .exe files; the Wine prefix is made there once.
set -u
sim=$1 build=$2 stage0_image=$3 app_image=$4
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
for tool in "$wine" "$wineserver" xvfb-run xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps installs it)"
    exit 77
  fi
done

export WINEPREFIX=$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
work=$(mktemp -d)
sims=()
cleanup() {
  for p in "${sims[@]}"; do kill "$p" 2>/dev/null; done
  "$wineserver" -k 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

if [ ! -f "$WINEPREFIX/.qrt9-ready" ]; then
  echo "Making the Wine prefix $WINEPREFIX (once per build tree)"
  rm -rf "$WINEPREFIX"
  timeout 240 xvfb-run -a "$wine" wineboot -i >"$work/wineboot.log" 2>&1
  "$wineserver" -w
  [ -f "$WINEPREFIX/system.reg" ] || { echo "FAIL: no Wine prefix"; cat "$work/wineboot.log"; exit 1; }
  touch "$WINEPREFIX/.qrt9-ready"
fi

# start_sim NAME [OPTIONS...]: a simulator whose pty path lands in $work/NAME.pty
start_sim() {
  local name=$1
  shift
  "$sim" --dump "$work/$name.dump" "$@" >"$work/$name.out" 2>"$work/$name.err" &
  sims+=($!)
  for _ in $(seq 50); do [ -s "$work/$name.out" ] && break; sleep 0.1; done
  head -n1 "$work/$name.out" >"$work/$name.pty"
  [ -s "$work/$name.pty" ] || { echo "FAIL: bootloader-sim printed no terminal"; exit 1; }
}

# map_ports COM=PATH...: exactly these COM ports. Every other number up to
# 12 is held by a directory, which cannot be opened as a port, so that Wine
# gives the machine's own serial devices numbers above 12; the links of
# earlier runs go first.
map_ports() {
  mkdir -p "$work/reserved"
  {
    printf 'REGEDIT4\n\n[-HKEY_LOCAL_MACHINE\\Software\\Wine\\Ports]\n\n'
    printf '[HKEY_LOCAL_MACHINE\\Software\\Wine\\Ports]\n'
    local n
    for n in $(seq 12); do printf '"COM%d"="%s"\n' "$n" "$work/reserved"; done
    local pair
    for pair in "$@"; do printf '"%s"="%s"\n' "${pair%%=*}" "${pair#*=}"; done
  } >"$work/ports.reg"
  "$wineserver" -k 2>/dev/null
  "$wineserver" -w
  "$wine" reg import "$work/ports.reg" >/dev/null 2>&1 || { echo "FAIL: reg import"; exit 1; }
  "$wineserver" -k 2>/dev/null
  "$wineserver" -w
  rm -f "$WINEPREFIX"/dosdevices/com*
}

# The driver inside the virtual display: start the program, click the
# button CLICKS times (each after the previous run completed), close it.
cat >"$work/drive.sh" <<'DRIVE'
set -u
exe=$1 caption=$2 clicks=$3 out=$4
"$WINE" "$exe" >"$out.log" 2>"$out.status" &
app=$!
status() { tr -d '\r' <"$out.status"; }
win=$(timeout 60 xdotool search --sync --name "^$caption" | head -n1)
[ -n "$win" ] || { echo "FAIL: no window named $caption"; kill $app; exit 1; }
xdotool getwindowname "$win" >"$out.caption"
for _ in $(seq 300); do status | grep -q "^status:  - Idle - $" && break; sleep 0.1; done
eval "$(xdotool getwindowgeometry --shell "$win")"
# The button's centre: dialog units 223,140 of a 347 x 185 dialog.
x=$((223 * WIDTH / 347)) y=$((140 * HEIGHT / 185))
for i in $(seq "$clicks"); do
  xdotool mousemove --window "$win" "$x" "$y" click 1
  for _ in $(seq 450); do
    [ "$(status | grep -c '^status: Programming Completed$')" -ge "$i" ] && break
    sleep 0.1
  done
done
xdotool windowfocus --sync "$win" key alt+F4
for _ in $(seq 100); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
if kill -0 $app 2>/dev/null; then
  kill $app
  echo "still running" >"$out.exit"
else
  wait $app
  echo $? >"$out.exit"
fi
DRIVE

export WINE=$wine
fail=0
# The serial settings and timeouts, checked inside Windows' own records.
"$wine" "$build/win32_port_settings_check.exe" </dev/null 2>"$work/settings.err" | tr -d '\r' >"$work/settings.out"
if ! grep -q "^[1-9][0-9]* passed, 0 failed$" "$work/settings.out"; then
  echo "FAIL: serial settings"; cat "$work/settings.out" "$work/settings.err"; fail=1
fi

check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; fi; }
padded() {  # padded FILE OUT
  local size
  size=$(stat -c %s "$1")
  cp "$1" "$2" && truncate -s $(( (size - 1) / 16384 * 16384 + 16384 )) "$2"
}
show() {
  echo "--- $1 log (start and end)"; tr -d '\r' <"$work/$1.log" | head -n 20
  echo "..."; tr -d '\r' <"$work/$1.log" | tail -n 20
  echo "--- $1 status (end)"; tr -d '\r' <"$work/$1.status" | tail -n 20
  echo "--- exit: $(cat "$work/$1.exit" 2>/dev/null)"
}

SECONDS=0
# 1. stage0-flasher: the list's first entry by text, two runs.
start_sim near
start_sim far
map_ports "COM12=$(cat "$work/near.pty")" "COM3=$(cat "$work/far.pty")"
timeout 150 xvfb-run -a -s "-screen 0 800x600x24" bash "$work/drive.sh" "$build/stage0-flasher.exe" \
  "QRT9 BOOTLOADER Update Tool" 2 "$work/stage0" || { echo "FAIL: the stage0-flasher run failed"; fail=1; }
echo "stage0-flasher under Wine: ${SECONDS} s"
log() { tr -d '\r' <"$work/$1.log"; }
status_lines() { tr -d '\r' <"$work/$1.status" | grep '^status:'; }
padded "$stage0_image" "$work/stage0.padded"
check "stage0 caption" 'grep -q "^QRT9 BOOTLOADER Update Tool" "$work/stage0.caption"'
check "the first entry by text is COM12" \
  '[ "$(log stage0 | grep -c "^ . Opening serial port \\\\\\\\.\\\\com12 at 921600 baud$")" -eq 2 ]'
check "both runs matched the CRCs" '[ "$(log stage0 | grep -c "^CRCs match$")" -eq 2 ]'
check "image base and size logged" 'log stage0 | grep -q "^Flash Image Size 0x4000 bytes$"'
check "idle status first" '[ "$(status_lines stage0 | head -n1)" = "status:  - Idle - " ]'
check "final status" '[ "$(status_lines stage0 | tail -n1)" = "status: Programming Completed" ]'
check "dump equals the padded image" 'cmp -s "$work/near.dump" "$work/stage0.padded"'
check "the port on COM3 stayed untouched" '[ ! -e "$work/far.dump" ]'
check "Alt+F4 ends with exit code 0" '[ "$(cat "$work/stage0.exit")" = 0 ]'
[ $fail -eq 0 ] || show stage0

# 2. app-flasher: the full-size image.
start_sim app
map_ports "COM1=$(cat "$work/app.pty")"
timeout 150 xvfb-run -a -s "-screen 0 800x600x24" bash "$work/drive.sh" "$build/app-flasher.exe" \
  "QRT9 Firmware Update Tool" 1 "$work/app" || { echo "FAIL: the app-flasher run failed"; fail=1; }
echo "app-flasher under Wine: ${SECONDS} s in all"
padded "$app_image" "$work/app.padded"
check "app caption" 'grep -q "^QRT9 Firmware Update Tool" "$work/app.caption"'
check "96 chunks acknowledged" '[ "$(log app | grep -c -- " - SENT - - OK$")" -eq 96 ]'
check "app CRCs matched" 'log app | grep -q "^CRCs match$"'
check "app-flasher closes with exit code 0" '[ "$(cat "$work/app.exit")" = 0 ]'
check "app dump equals the padded image" 'cmp -s "$work/app.dump" "$work/app.padded"'
[ $fail -eq 0 ] || show app

# 3. Cancel during the transfer, then a whole run.
cat >"$work/drive_cancel.sh" <<'DRIVE'
set -u
exe=$1 caption=$2 out=$3
"$WINE" "$exe" >"$out.log" 2>"$out.status" &
app=$!
status() { tr -d '\r' <"$out.status"; }
wait_status() { for _ in $(seq 450); do status | grep -q "$1" && return 0; sleep 0.1; done; return 1; }
win=$(timeout 60 xdotool search --sync --name "^$caption" | head -n1)
[ -n "$win" ] || { echo "FAIL: no window named $caption"; kill $app; exit 1; }
wait_status "^status:  - Idle - $"
eval "$(xdotool getwindowgeometry --shell "$win")"
x=$((223 * WIDTH / 347)) y=$((140 * HEIGHT / 185))
xdotool mousemove --window "$win" "$x" "$y" click 1
wait_status "^status: programming 0x8020000" || echo "no transfer" >"$out.note"
xdotool mousemove --window "$win" "$x" "$y" click 1
wait_status "^question: Stop the update?" || echo "no question" >>"$out.note"
sleep 1
question=$(xdotool search --name "^Stop the update" | head -n1)
[ -n "$question" ] && xdotool windowfocus --sync "$question" 2>/dev/null
xdotool key y
wait_status "^status: Cancelled$" || echo "not cancelled" >>"$out.note"
sleep 0.5
xdotool mousemove --window "$win" "$x" "$y" click 1
wait_status "^status: Programming Completed$" || echo "no second run" >>"$out.note"
xdotool windowfocus --sync "$win" key alt+F4
for _ in $(seq 100); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
kill $app 2>/dev/null
exit 0
DRIVE
start_sim slow --line-rate --program-ms 60
map_ports "COM1=$(cat "$work/slow.pty")"
timeout 200 xvfb-run -a -s "-screen 0 800x600x24" bash "$work/drive_cancel.sh" "$build/app-flasher.exe" \
  "QRT9 Firmware Update Tool" "$work/slow" || { echo "FAIL: the cancelled run failed"; fail=1; }
echo "app-flasher cancelled and run again under Wine: ${SECONDS} s in all"
check "cancel: each step reached ($(cat "$work/slow.note" 2>/dev/null))" '[ ! -e "$work/slow.note" ]'
check "cancel: the log says so" 'log slow | grep -q "^CANCELLED by the user$"'
check "cancel: the next run matched the CRCs" 'log slow | grep -q "^CRCs match$"'
check "cancel: the dump equals the padded image" 'cmp -s "$work/slow.dump" "$work/app.padded"'
[ $fail -eq 0 ] || show slow

if [ $fail -ne 0 ]; then
  echo "0 passed, 1 failed"
  exit 1
fi
echo "1 passed, 0 failed"

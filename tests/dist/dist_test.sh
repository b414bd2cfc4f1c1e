#!/usr/bin/env bash
# The release archives of `make dist` as their users get them:
#  1. SHA256SUMS holds the three archives and their sums are right;
#  2. the Debian package: dpkg-deb --info, its fields and files, lintian
#     without errors; unpacked (dpkg-deb -x) into a scratch folder, its
#     screen-emulator gives the build tree's tree dump and screenshot, each
#     program's --version the repository's version, and its window finds the
#     skin in ../share/qrt9 (and names the places looked in when it is gone);
#  3. the Windows zip: its programs are 32-bit GUI programs, its resources,
#     README.txt and licence texts are there; the 64-bit test build run under
#     Wine from the unpacked layout gives the Linux tree dump and screenshot;
#  4. the web zip: unpacked, served on 127.0.0.1 and opened in headless
#     Chromium, the page runs and gives the Linux tree dump.
# usage: dist_test.sh DIST_DIR NATIVE_BUILD
set -u
dist=$(realpath "$1") build=$(realpath "$2")
root=$(cd "$(dirname "$0")/../.." && pwd)
here=$root/tests/dist
linux=$build/bin/screen-emulator
check=$build/bin/windows-check
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
ok() { echo "ok: $*"; }
work=$(mktemp -d)
cleanup() {
  [ -n "${wineserver:-}" ] && "$wineserver" -k 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The repository's version, worked out here on its own: the first line of
# VERSION, and "+g" with the commit unless the commit carries the tag v<VERSION>.
number=$(head -n 1 "$root/VERSION" | tr -d '[:space:]')
version=$number
if commit=$(git -C "$root" rev-parse --short=10 HEAD 2>/dev/null); then
  git -C "$root" tag --points-at HEAD | grep -qx "v$number" || version="$number+g$commit"
fi
deb=$dist/qrt9-desktop_${version}_amd64.deb
winzip=$dist/qrt9-desktop-$version-windows-x86.zip
webzip=$dist/qrt9-emulator-$version-web.zip

# --- 1. the sums
for f in "$deb" "$winzip" "$webzip" "$dist/SHA256SUMS"; do
  [ -f "$f" ] || { echo "FAIL: $f is missing (make dist writes it)"; ls "$dist"; exit 1; }
done
[ "$(awk '{print $2}' "$dist/SHA256SUMS" | sort | tr '\n' ' ')" = \
  "$(printf '%s\n' "$(basename "$deb")" "$(basename "$winzip")" "$(basename "$webzip")" | sort | tr '\n' ' ')" ] ||
  fail "SHA256SUMS does not list exactly the three archives: $(cat "$dist/SHA256SUMS")"
(cd "$dist" && sha256sum --quiet -c SHA256SUMS) && ok "SHA256SUMS" || fail "the sums in SHA256SUMS are wrong"

# The Linux build's run of a script: a test finished on the main screen.
clock=1797413400
script=$work/script.txt
printf '%s\n' 'set fluid dirty' 'wait 5' 'tap 803 570' 'wait 105' >"$script"
start=(--screen main --language de --clock "$clock")
mkdir -p "$work/linux"
(cd "$work/linux" && "$linux" --headless "${start[@]}" --script "$script" --screenshot shot.png --dump-tree \
  >tree.txt 2>err.txt) || fail "the build tree's screen-emulator failed: $(cat "$work/linux/err.txt")"

# --- 2. the Debian package
info=$(dpkg-deb --info "$deb") || fail "dpkg-deb --info fails on $(basename "$deb")"
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = qrt9-desktop ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || fail "package version $(field Version), not $version"
[ "$(field Architecture)" = amd64 ] || fail "architecture $(field Architecture)"
for dep in libsdl2-2.0-0 libgtk-3-0 libserialport0 libnettle8 libc6; do
  field Depends | grep -q "\b$dep\b" || fail "Depends does not name $dep: $(field Depends)"
done
echo "$info" | grep -q dialout || fail "the package's description does not tell about the dialout group"
lint=$(lintian "$deb" 2>&1 | grep -v 'running with root privileges')
if echo "$lint" | grep -q '^E:'; then
  fail "lintian reports errors:"$'\n'"$(echo "$lint" | grep '^E:')"
else
  ok "dpkg-deb --info and lintian ($(echo "$lint" | grep -c '^W:') warnings)"
fi

pkg=$work/unpacked/any/folder
mkdir -p "$pkg"
dpkg-deb -x "$deb" "$pkg" || fail "dpkg-deb -x fails"
for f in usr/bin/screen-emulator usr/bin/app-flasher usr/bin/stage0-flasher usr/bin/bootloader-sim \
  usr/share/qrt9/landscape.png usr/share/doc/qrt9-desktop/copyright usr/share/doc/qrt9-desktop/README; do
  [ -f "$pkg/$f" ] || fail "the package has no /$f"
done
grep -q 'usermod -aG dialout' "$pkg/usr/share/doc/qrt9-desktop/README" || fail "the README does not tell about dialout"
for p in screen-emulator app-flasher stage0-flasher bootloader-sim; do
  [ -f "$pkg/usr/share/man/man1/$p.1.gz" ] || fail "no man page of $p"
  zcat "$pkg/usr/share/man/man1/$p.1.gz" 2>/dev/null | grep -qF '\-\-help' || fail "the man page of $p lists no options"
done
zcat "$pkg/usr/share/man/man1/app-flasher.1.gz" | grep -q dialout || fail "the man page of app-flasher does not tell about dialout"
for entry in qrt9-screen-emulator:screen-emulator qrt9-app-flasher:app-flasher qrt9-stage0-flasher:stage0-flasher; do
  desktop=$pkg/usr/share/applications/${entry%%:*}.desktop
  [ -f "$desktop" ] || { fail "no menu entry ${entry%%:*}.desktop"; continue; }
  grep -qx "Exec=${entry#*:}" "$desktop" || fail "${entry%%:*}.desktop does not start ${entry#*:}"
  icon=$(sed -n 's/^Icon=//p' "$desktop")
  [ -f "$pkg/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "${entry%%:*}.desktop: no icon $icon"
done

for p in screen-emulator app-flasher stage0-flasher bootloader-sim; do
  line=$(env -u DISPLAY "$pkg/usr/bin/$p" --version 2>&1 | head -n 1)
  case "$line" in
    "$p $version" | "$p $version,"*) ;;
    *) fail "$p --version prints '$line', not $version" ;;
  esac
done
mkdir -p "$work/deb-run"
(cd "$work/deb-run" && "$pkg/usr/bin/screen-emulator" --headless "${start[@]}" --script "$script" \
  --screenshot shot.png --dump-tree >tree.txt 2>err.txt) || fail "the package's screen-emulator failed: $(cat "$work/deb-run/err.txt")"
cmp -s "$work/linux/tree.txt" "$work/deb-run/tree.txt" || fail "the package's screen-emulator gives another tree dump"
"$check" same "$work/linux/shot.png" "$work/deb-run/shot.png" || fail "the package's screen-emulator gives another screenshot"

# The window of the unpacked program: the skin from ../share/qrt9; without
# that folder, one line naming the places looked in, and the bare display.
if command -v xvfb-run >/dev/null; then
  (cd "$work/deb-run" && xvfb-run -a "$pkg/usr/bin/screen-emulator" --ticks 3 >window.txt 2>&1) ||
    fail "the package's screen-emulator did not run in a window: $(cat "$work/deb-run/window.txt")"
  grep -q 'resource folder' "$work/deb-run/window.txt" && fail "the unpacked program did not find its skin: $(cat "$work/deb-run/window.txt")"
  mv "$pkg/usr/share/qrt9" "$pkg/usr/share/qrt9.away"
  (cd "$work/deb-run" && xvfb-run -a "$pkg/usr/bin/screen-emulator" --ticks 3 >bare.txt 2>&1) ||
    fail "without its resources the program did not start: $(cat "$work/deb-run/bare.txt")"
  mv "$pkg/usr/share/qrt9.away" "$pkg/usr/share/qrt9"
  [ "$(wc -l <"$work/deb-run/bare.txt")" -eq 1 ] &&
    grep -qF "$pkg/usr/bin/resources/, $pkg/usr/share/qrt9/" "$work/deb-run/bare.txt" ||
    fail "a missing resource folder is not told in one line naming both places: $(cat "$work/deb-run/bare.txt")"
fi
[ "$failures" -eq 0 ] && ok "the Debian package unpacked: same tree and screenshot, versions, skin from ../share/qrt9"

# --- 3. the Windows zip
before=$failures
win=$work/windows
mkdir -p "$win"
unzip -q "$winzip" -d "$win" || fail "unzip fails on $(basename "$winzip")"
top=$win/qrt9-desktop-$version-windows-x86
for f in screen-emulator.exe app-flasher.exe stage0-flasher.exe resources/landscape.png README.txt \
  licences/gcc-runtime.txt licences/GPL-3.txt licences/mingw-w64-runtime.txt licences/stb.txt; do
  [ -f "$top/$f" ] || fail "the Windows zip has no $f"
done
grep -q "$version" "$top/README.txt" || fail "README.txt does not name the version"
for exe in screen-emulator.exe app-flasher.exe stage0-flasher.exe; do
  [ -f "$top/$exe" ] || continue
  headers=$(objdump -p "$top/$exe" 2>&1)
  echo "$headers" | grep -q 'file format pei-i386' || fail "$exe is not a 32-bit x86 program"
  echo "$headers" | grep -q 'Subsystem.*(Windows GUI)' || fail "$exe is not a GUI program"
done
# The version resource (the file's properties), and the emulator's --version text.
for exe in screen-emulator.exe app-flasher.exe stage0-flasher.exe; do
  strings -el "$top/$exe" | grep -qxF "$version" || fail "$exe has no version resource of $version"
done
strings "$top/screen-emulator.exe" | grep -qxF "$version" || fail "screen-emulator.exe does not carry $version"
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
windir=$build/emulator-windows-x86_64/bin
if [ -x "$wine" ] && [ -f "$windir/screen-emulator.exe" ]; then
  export WINEPREFIX=$windir/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  if [ ! -f "$WINEPREFIX/.qrt9-ready" ]; then
    rm -rf "$WINEPREFIX"
    timeout 240 "$wine" wineboot -i >/dev/null 2>&1
    "$wineserver" -w
    touch "$WINEPREFIX/.qrt9-ready"
  fi
  "$wineserver" -p 60
  # The 64-bit test build in the place of the 32-bit program, beside the
  # zip's resources.
  cp "$windir/screen-emulator.exe" "$top/screen-emulator.exe"
  # Into a file: Wine's own processes would hold a pipe open.
  timeout 120 "$wine" "$top/screen-emulator.exe" --version >"$work/wine-version.txt" 2>&1
  line=$(tr -d '\r' <"$work/wine-version.txt" | head -n 1)
  [ "$line" = "screen-emulator $version" ] || fail "screen-emulator.exe --version prints '$line'"
  mkdir -p "$work/wine-run"
  (cd "$work/wine-run" && timeout 120 "$wine" "$top/screen-emulator.exe" --headless "${start[@]}" --script "$script" \
    --screenshot shot.png --dump-tree >tree.txt 2>err.txt) || fail "screen-emulator.exe failed: $(cat "$work/wine-run/err.txt")"
  cmp -s "$work/linux/tree.txt" "$work/wine-run/tree.txt" || fail "screen-emulator.exe gives another tree dump"
  "$check" same "$work/linux/shot.png" "$work/wine-run/shot.png" || fail "screen-emulator.exe gives another screenshot"
else
  echo "note: no Wine or no 64-bit test build ($windir): the Windows zip's program was not run"
fi
[ "$failures" -eq "$before" ] && ok "the Windows zip: 32-bit GUI programs, resources, licences; the test build under Wine"

# --- 4. the web zip
before=$failures
site=$work/web
mkdir -p "$site"
unzip -q "$webzip" -d "$site" || fail "unzip fails on $(basename "$webzip")"
site=$site/qrt9-emulator-$version-web
for f in index.html screen-emulator.js screen-emulator.wasm; do
  [ -f "$site/$f" ] || fail "the web zip has no $f"
done
strays=$(cd "$site" && find . -name '*.a' -o -name '*.o' -o -name 'CMake*' -o -name 'Makefile' -o -name '*.cmake')
[ -z "$strays" ] || fail "the web zip holds build files: $strays"
if command -v node >/dev/null && command -v chromium >/dev/null; then
  mkdir -p "$work/web-run"
  (cd "$work/web-run" && "$linux" --headless --screen main --language de --clock "$clock" --script "$script" \
    --dump-tree >tree.txt 2>err.txt) || fail "the Linux run for the page failed"
  node "$here/web_site_check.js" "$site" "$work/web-run/tree.txt" "screen=main&language=de&clock=$clock" \
    "$(cat "$script")" || fail "the unpacked site does not run the emulator as the Linux build does"
else
  echo "note: no node or chromium: the site was not opened"
fi
[ "$failures" -eq "$before" ] && ok "the web zip: the site alone, the page runs in headless Chromium"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "dist: all checks passed"

#!/usr/bin/env bash
# The 32-bit .exe files as Windows sees them: PE32 images of the GUI
# subsystem that need no DLL beyond the system's, carrying the dialog "PCF"
# as laid out for the update tool, the edition's caption and button, the
# image byte for byte as RCDATA "BINFILE", and a manifest that asks for no
# elevation.
# usage: pe_check_test.sh BUILD_DIR STAGE0_IMAGE APP_IMAGE
set -u
build=$1 stage0_image=$2 app_image=$3
objdump=i686-w64-mingw32-objdump
windres=i686-w64-mingw32-windres
for tool in $objdump $windres; do
  command -v $tool >/dev/null || { echo "SKIP: $tool is not installed (scripts/install-deps installs it)"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; fi; }

# The RCDATA "BINFILE" of EXE written to OUT: its leaf in the resource
# directory gives address and size, the .rsrc section header the file offset.
extract_image() {
  local exe=$1 out=$2 leaf rva size base vma fileoff
  leaf=$($objdump -p "$exe" | sed -n '/BINFILE/,/Leaf:/p' | grep 'Leaf:' | head -n1)
  rva=$(sed -E 's/.*Addr: (0x[0-9a-f]+).*/\1/' <<<"$leaf")
  size=$(sed -E 's/.*Size: (0x[0-9a-f]+).*/\1/' <<<"$leaf")
  base=0x$($objdump -p "$exe" | awk '$1 == "ImageBase" {print $2}')
  read -r vma fileoff < <($objdump -h "$exe" | awk '$2 == ".rsrc" {print "0x" $4, "0x" $6}')
  [ -n "$rva" ] && [ -n "$size" ] && [ -n "$vma" ] || return 1
  tail -c +$(( rva + base - vma + fileoff + 1 )) "$exe" | head -c $(( size )) >"$out"
}

# edition EXE IMAGE CAPTION BUTTON
edition() {
  local exe=$build/$1 image=$2 caption=$3 button=$4 name=$1
  [ -f "$exe" ] || { echo "FAIL: $exe was not built"; fail=1; return; }
  $objdump -p "$exe" >"$work/$name.headers"
  $windres -i "$exe" -O rc >"$work/$name.rc"
  check "$name: PE32 for x86" 'grep -q "file format pei-i386" "$work/$name.headers" && grep -Eq "^Magic\s+010b\s+\(PE32\)" "$work/$name.headers"'
  check "$name: no debug sections" '! $objdump -h "$exe" | grep -q "\.debug_"'
  check "$name: GUI subsystem" 'grep -Eq "^Subsystem\s+00000002\s+\(Windows GUI\)" "$work/$name.headers"'
  check "$name: no DLL beyond the system's" \
    '! grep "DLL Name:" "$work/$name.headers" | grep -Eiv "DLL Name: (kernel32|user32|msvcrt|gdi32|advapi32|shell32|comctl32|ntdll)\.dll$" | grep -q .'
  local expected=(
    '"PCF" DIALOG 32, 32, 347, 185'
    'STYLE 0x80c800c0'
    'EXSTYLE 0x40000'
    'CLASS "PCF"'
    'FONT 8, "MS Sans Serif"'
    '  LTEXT "NOTE: The QRT9 must already be plugged into the computer USB port. If not, close this window, connect to the QRT9 and restart this installer. \n\nChoose the COM port corresponding to the QRT9.\n\nPress the ""Update Firmware"" button when ready.", 65535, 13, 7, 314, 57, 0x50020000'
    '  LTEXT "The QRT9 should then be power-cycled in order to start the firmware update process. it is important that this is done AFTER the ""Update Firmware"" button is pressed. To cycle the power, unplug any power adapter.", 65535, 13, 66, 301, 27, 0x50020000'
    '  LTEXT "Then turn the unit off and on using the power button on the side.", 65535, 12, 94, 295, 17, 0x50020000'
    '  COMBOBOX 3, 109, 133, 56, 216, 0x50210102'
    "  DEFPUSHBUTTON \"$button\", 4, 173, 133, 100, 14, 0x50010001"
    '  EDITTEXT 5, 109, 156, 100, 14, 0x50810880'
  )
  local line
  for line in "${expected[@]}"; do
    check "$name: dialog line: $line" 'grep -Fxq -- "$line" "$work/$name.rc"'
  done
  check "$name: caption $caption" 'grep -Eq "^CAPTION \"$caption( \(demo image\))?\"$" "$work/$name.rc"'
  check "$name: manifest asks for no elevation" \
    'grep -q "^1 24" "$work/$name.rc" && grep -Fq "requestedExecutionLevel level=\"\"asInvoker\"\"" "$work/$name.rc"'
  if extract_image "$exe" "$work/$name.bin"; then
    check "$name: BINFILE is the image byte for byte" 'cmp -s "$work/$name.bin" "$image"'
  else
    echo "FAIL: $name: no RCDATA BINFILE"
    fail=1
  fi
}

edition stage0-flasher.exe "$stage0_image" "QRT9 BOOTLOADER Update Tool" "Update BOOTLOADER"
edition app-flasher.exe "$app_image" "QRT9 Firmware Update Tool" "Update Firmware"
if [ $fail -ne 0 ]; then
  echo "0 passed, 1 failed"
  exit 1
fi
echo "1 passed, 0 failed"

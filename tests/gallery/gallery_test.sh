#!/usr/bin/env bash
# The gallery in the eight languages: every state shows what its caption
# says (the driver checks its tree dump); in English every state script gives
# its shot, 1024 x 600, not one plain colour and, where the script opens it
# from another state, different from that state; the index shows every
# shot. Then the translation review of all eight: no text runs out of the
# box it is seen in, beyond the departures listed.
#   gallery_test.sh GALLERY_DIR SCREEN_EMULATOR GALLERY_PNG OUT_DIR REVIEW_DIR TEXTS_TSV
set -u
gallery="$1"
program="$2"
png="$3"
out="$4"
review="$5"
texts="$6"
rm -rf "$out"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Every screen, and every overlay in the states that show it.
expected=(01-splash 02-main-result 03-main-measuring 04-main-table 05-main-bars 06-main-history
  07-format-chooser 08-test-type-chooser 09-keyboard-letters 10-keyboard-lower 11-keyboard-numbers
  12-keyboard-symbols 13-info-dialog 14-bottle-question 15-bottle-fluid 20-settings 21-date-setter
  22-wifi-panel 23-wifi-networks 24-language-chooser 25-settings-format-chooser 26-print-panel
  27-settings-bottle 30-limits 31-diagnostics 32-wrd6 33-standby 34-help
  40-demo-dirty-fluid 41-demo-wet-hot-sample 42-demo-low-battery 43-demo-expired-calibration)

"$gallery/gallery.sh" "$program" "$out" en it fr de cn pt es ru || fail "the gallery run failed"
for name in "${expected[@]}"; do
  script="$gallery/states/$name.txt"
  shot="$out/$name-en.png"
  [ -f "$script" ] || { fail "$name: no state script $script"; continue; }
  [ -f "$shot" ] || { fail "$name: no $shot"; continue; }
  grep -q '^# caption: .' "$script" || fail "$name: the script has no caption"
  grep -q "src=\"$name-en.png\"" "$out/index.html" || fail "$name: not in index.html"
  if grep -q '^shot from.png' "$script"; then
    report="$("$png" check "$shot" "$out/from/$name-en.png")" || fail "$name: $report"
  else
    report="$("$png" check "$shot")" || fail "$name: $report"
  fi
done
"$review/translation-review.sh" "$out" "$gallery/states" "$texts" "$review/departures.tsv" "$out/review" ||
  fail "the translation review found texts that do not fit"
[ "$failures" -eq 0 ] || { echo "gallery: $failures failure(s)"; exit 1; }
echo "gallery: ${#expected[@]} shots ok ($out)"

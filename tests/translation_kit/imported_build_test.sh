#!/usr/bin/env bash
# The imported table in a build of its own, with the pseudo-language: the
# German wording that the round-trip test imported shows in the German
# gallery state, English is pseudo-localised there and the other languages
# are as before, and the pseudo review lists the boxes a longer text
# overflows.
#   imported_build_test.sh SOURCE_DIR TABLE WORK_DIR
set -u
src="$1"
table="$2"
work="$3"
rm -rf "$work"
mkdir -p "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
[ -f "$table" ] || { echo "FAIL: no imported table $table (the round-trip test makes it)"; exit 1; }

build="$work/build"
# The sources are those of the main build: ccache, where there is one, has them.
if command -v ccache >/dev/null 2>&1; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
fi
jobs="${QRT9_TEST_BUILD_JOBS:-4}"
if ! cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQRT9_BENCH=OFF -DQRT9_TEXT_TABLE="$table" \
  -DQRT9_PSEUDO_ENGLISH=ON >"$work/configure.txt" 2>&1 ||
  ! cmake --build "$build" -j"$jobs" --target screen-emulator >"$work/build.txt" 2>&1; then
  echo "FAIL: the build with the imported table: $(tail -5 "$work/configure.txt" "$work/build.txt")"
  exit 1
fi
program="$build/bin/screen-emulator"

run_state() {  # STATE LANG -> dump on stdout
  local script="$src/tools/gallery/states/$1.txt" dir="$work/run-$1-$2"
  mkdir -p "$dir"
  read -r -a start <<<"$(sed -n 's/^# start: *//p' "$script" | head -n 1)"
  { cat "$script"; echo "dump state.jsonl"; } >"$dir/script.txt"
  (cd "$dir" && "$program" --headless --clock 1797413400 --language "$2" "${start[@]}" --script script.txt >/dev/null 2>&1)
  cat "$dir/state.jsonl"
}
run_state 23-wifi-networks de | grep -q '"text_id":12,.*"text":"WLAN wählen"' ||
  fail "the imported German wording does not show in 23-wifi-networks"
run_state 23-wifi-networks en | grep -q '"text_id":12,.*"text":"\[Çhööšé Wífí Ñéţwöřķ' ||
  fail "English is not pseudo-localised in this build"
run_state 20-settings fr | grep -q '"text":"EN LIGNE - CONTINU"' || fail "French changed in the pseudo build"

# The pseudo review over the English gallery of this build.
"$src/tools/gallery/gallery.sh" "$program" "$work/shots" en >/dev/null 2>&1
REVIEW_LANGS=en REVIEW_LIST_ONLY=1 "$src/tools/review/translation-review.sh" "$work/shots" "$src/tools/gallery/states" \
  "$src/gfx/resources/texts/texts.tsv" "$src/tools/review/departures.tsv" "$work/review" >"$work/review.txt" 2>&1 ||
  fail "the pseudo review failed: $(cat "$work/review.txt")"
grep -q $'^02-main-result\ten\t197\t' "$work/review/overflows.tsv" ||
  fail "the pseudo review does not list the test type on the results screen (text 197)"
grep -q 'Texts that do not fit ([1-9][0-9]*)' "$work/review/index.html" || fail "the pseudo review's page lists no overflow"

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "imported build: $(sed 's/^translation-review: //' "$work/review.txt")"

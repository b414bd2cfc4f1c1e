#!/usr/bin/env bash
# The starter suite of tests/ui on one edition of screen-emulator:
#  1. every flow passes (exit code 0, "10 passed, 0 failed"), with the JUnit
#     and HTML reports written;
#  2. a copy with one expectation broken fails (exit code 1) with the line
#     and message that the Linux build gives, and saves the display;
#  3. a malformed copy ends with exit code 2 naming FILE:LINE.
# Under Wine the broken copy's saved display must also be the Linux build's
# picture, byte for byte.
# usage: ui_suite_test.sh SUITE_DIR WORK_DIR linux EMULATOR
#        ui_suite_test.sh SUITE_DIR WORK_DIR wine WINDOWS_DIR LINUX_EMULATOR   (screen-emulator.exe under Wine)
set -u
suite=$1 work=$2 edition=$3 program=$4 linux=${5:-}
rm -rf "$work"
mkdir -p "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

run() {
  if [ "$edition" = wine ]; then
    (cd "$work" && WINEDEBUG=-all "$wine" "$program/screen-emulator.exe" "$@")
  else
    (cd "$work" && "$program" "$@")
  fi
}
if [ "$edition" = wine ]; then
  wine=/usr/lib/wine/wine64
  if [ ! -x "$wine" ]; then
    echo "SKIP: Wine is not installed (scripts/install-deps installs it)"
    exit 77
  fi
  export WINEPREFIX=$program/wineprefix WINEDLLOVERRIDES="mscoree,mshtml="
  [ -f "$WINEPREFIX/.qrt9-ready" ] || { timeout 240 "$wine" wineboot -i >/dev/null 2>&1; /usr/lib/wine/wineserver -w; touch "$WINEPREFIX/.qrt9-ready"; }
fi

cp -r "$suite" "$work/ui"
rm -rf "$work/ui/test-results" "$work/ui/"*.sh "$work/ui/CMakeLists.txt"

# 1. The whole suite passes.
run --test ui -j 2 --junit junit.xml --report report >"$work/pass.txt" 2>&1
code=$?
[ "$code" -eq 0 ] || fail "the suite ended with $code:$(sed 's/^/  /' "$work/pass.txt")"
grep -q "^10 passed, 0 failed" "$work/pass.txt" || fail "no '10 passed, 0 failed': $(tail -n 3 "$work/pass.txt")"
grep -q '<testsuite name="screen-emulator" tests="10" failures="0" errors="0"' "$work/junit.xml" ||
  fail "the JUnit report does not hold ten passed tests"
grep -q "10 of 10 tests passed" "$work/report/index.html" || fail "the HTML report does not say 10 of 10 passed"

# 2. A broken copy: the language test expects the English word after the change.
mkdir -p "$work/broken"
sed 's/text "Sprache"/text "Language"/' "$work/ui/03-language.test" >"$work/broken/03-language.test"
run --test broken --report broken-report >"$work/broken.txt" 2>&1
code=$?
[ "$code" -eq 1 ] || fail "the broken test ended with $code, not 1"
expected='broken/03-language.test:10: expected @languageRow/languageText text "Language", saw "Sprache"'
grep -qF -- "$expected" "$work/broken.txt" || fail "the broken test does not say: $expected
$(cat "$work/broken.txt")"
grep -q "^0 passed, 1 failed" "$work/broken.txt" || fail "no '0 passed, 1 failed'"
[ -s "$work/broken-report/03-language/display.png" ] || fail "the failure's display was not saved"
if [ -n "$linux" ]; then
  (cd "$work" && "$linux" --test broken --report linux-report >/dev/null 2>&1)
  cmp -s "$work/linux-report/03-language/display.png" "$work/broken-report/03-language/display.png" ||
    fail "the failure's display differs from the Linux build's"
fi

# The same broken script run by --script: the message on standard error, exit code 1.
run --headless --screen settings --language en --script broken/03-language.test >"$work/script.txt" 2>&1
code=$?
[ "$code" -eq 1 ] || fail "--script with a failing expectation ended with $code, not 1"
grep -qF -- "$expected" "$work/script.txt" || fail "--script does not say: $expected
$(cat "$work/script.txt")"

# The same test name in two folders: each gets its own folder of results.
run --test ui/03-language.test broken/03-language.test --report both >"$work/both.txt" 2>&1
grep -q "^1 passed, 1 failed" "$work/both.txt" || fail "two tests of one name: $(cat "$work/both.txt")"
[ -s "$work/both/03-language-2/display.png" ] || fail "the second test of one name has no folder of its own"

# A report folder that cannot be written ends the run before any test.
echo "a file" >"$work/not-a-folder"
run --test ui --report not-a-folder/report >"$work/unwritable.txt" 2>&1
code=$?
[ "$code" -eq 2 ] || fail "an unwritable report folder ended with $code, not 2"
grep -q "^--report: cannot write into the folder not-a-folder/report" "$work/unwritable.txt" ||
  fail "an unwritable report folder: $(cat "$work/unwritable.txt")"
! grep -q "^PASS\|^FAIL" "$work/unwritable.txt" || fail "tests ran with an unwritable report folder"

# 3. A malformed copy: exit code 2, FILE:LINE and the reason.
mkdir -p "$work/malformed"
sed 's/^expect @title/expect @title txt/; 4s/.*/tap @startButton 3/' "$work/ui/01-test-run.test" >"$work/malformed/01-test-run.test"
run --test malformed >"$work/malformed.txt" 2>&1
code=$?
[ "$code" -eq 2 ] || fail "the malformed test ended with $code, not 2"
grep -qF "malformed/01-test-run.test:4: tap @NAME takes nothing after the name" "$work/malformed.txt" ||
  fail "the malformed test does not name its line: $(cat "$work/malformed.txt")"

[ "$failures" -eq 0 ] && echo "ui suite ($edition): passed, a broken copy fails, a malformed one is rejected"
[ "$failures" -eq 0 ]

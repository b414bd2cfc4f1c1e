#!/usr/bin/env bash
# screen-emulator's own start options on the real program: --help lists them,
# each one reaches the screen (read from the widget tree), and a wrong value
# ends with one line on standard error and exit code 2.
set -u
program="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
unset DISPLAY WAYLAND_DISPLAY

"$program" --help >"$work/help.txt" 2>&1 || fail "--help exited with $?"
for option in --headless --screen --language --variant --diagnostics; do
  grep -q -- "$option" "$work/help.txt" || fail "--help does not list $option"
done

# Runs the program headless for a few ticks and keeps its widget tree.
tree() { "$program" --headless --ticks 3 --dump-tree "$@" >"$work/tree.jsonl" 2>"$work/err.txt" \
  || fail "$* exited with $?: $(cat "$work/err.txt")"; }

tree --screen help
grep -q '"name":"scrollArea"' "$work/tree.jsonl" || fail "--screen help does not start on the help screen"
tree --screen standby
grep -q '"name":"chargeGauge"' "$work/tree.jsonl" || fail "--screen standby does not start on the standby screen"
tree --variant wrd6
grep -q '"name":"variantTitleWrd6".*"visible":true' "$work/tree.jsonl" || fail "--variant wrd6 does not name WRD6"
tree --screen help --diagnostics
grep -q '"name":"diagnosticsButton".*"visible":true' "$work/tree.jsonl" || fail "--diagnostics leaves the mode off"
tree --screen help
grep -q '"name":"diagnosticsButton".*"visible":false' "$work/tree.jsonl" || fail "diagnostics mode on without --diagnostics"
tree --screen help --language de
grep -q 'HILFE - KURZANLEITUNG' "$work/tree.jsonl" || fail "--language de does not show German texts"
tree --language ru --screen help --variant qrt9 --diagnostics --headless
grep -q 'СПРАВКА' "$work/tree.jsonl" || fail "--language ru does not show Russian texts"

for bad in "--screen nowhere" "--screen" "--language xx" "--language" "--variant qrt10" "--variant"; do
  # shellcheck disable=SC2086
  "$program" --headless $bad >"$work/out.txt" 2>"$work/err.txt"
  rc=$?
  [ $rc -eq 2 ] || fail "'$bad' must end with exit code 2, not $rc"
  [ "$(wc -l <"$work/err.txt")" -eq 1 ] || fail "'$bad' must give one line: $(cat "$work/err.txt")"
  [ ! -s "$work/out.txt" ] || fail "'$bad' printed on standard output"
done
grep -q "nowhere" <("$program" --headless --screen nowhere 2>&1) || fail "the message does not name the wrong value"
echo "screen-emulator start options: ok"

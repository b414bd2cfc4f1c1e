#!/usr/bin/env bash
# The progress output in a real terminal (tmux) at several widths, with one
# port and with two in parallel: while the image goes out the screen holds
# exactly one live line per port, no line is wider than the terminal (so
# none wraps), and when the run ends no stale copy of a bar is left.
# usage: terminal_width_test.sh FLASHER SIM
set -u
flasher=$1 sim=$2
if ! command -v tmux >/dev/null; then
  echo "SKIP: tmux is not installed"
  exit 77
fi
dir=$(mktemp -d)
sock=
pids=()
cleanup() {
  [ -n "$sock" ] && tmux -S "$sock" kill-server 2>/dev/null
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  rm -rf "$dir"
}
trap cleanup EXIT
# A four-chunk application image: stack pointer in RAM, reset vector in the image.
printf '\x00\x00\x02\x20\x01\x81\x00\x08' >"$dir/fw.bin"
head -c $((4 * 16384 - 8)) /dev/urandom >>"$dir/fw.bin"

n=0
start_sim() {  # a new simulator; its terminal goes to $pty
  n=$((n + 1))
  "$sim" --line-rate --program-ms 120 --exit-after-reset >"$dir/sim$n.out" 2>/dev/null &
  pids+=($!)
  for _ in $(seq 50); do [ -s "$dir/sim$n.out" ] && break; sleep 0.1; done
  pty=$(head -n1 "$dir/sim$n.out")
}

fail=0 passed=0
for width in ${QRT9_WIDTHS:-30 40 80 120}; do
  for ports in 1 2; do
    name="${width} columns, $ports port(s)"
    args=(--image "$dir/fw.bin")
    for _ in $(seq "$ports"); do
      start_sim
      args+=(--port "$pty")
    done
    sock="$dir/tmux-$width-$ports.sock"
    tmux -S "$sock" new-session -d -c "$PWD" -x "$width" -y 40 \
      "$(printf '%q ' "$flasher" "${args[@]}") 2>&1; echo EXIT=\$?; sleep 30"
    seen=0 bad=""
    for _ in $(seq 200); do
      screen=$(tmux -S "$sock" capture-pane -p -J 2>/dev/null)
      # Live lines: a bar, or a plain percentage below 40 columns.
      lines=$(grep -E '\[[#.]+\]|^[^ ]*[ ]*[0-9]+% chunk|^[^ ]*[ ]*[0-9]+%$' <<<"$screen")
      live=$(grep -c . <<<"$lines")
      [ "$live" -gt "$seen" ] && seen=$live
      [ "$live" -gt "$ports" ] && bad="$live live lines for $ports port(s)"
      # A live line that filled the last column would wrap (-J joins it).
      long=$(awk -v w="$width" 'length($0) >= w' <<<"$lines")
      [ -n "$long" ] && bad="a live line of $width columns or more: $long"
      grep -q '^EXIT=' <<<"$screen" && break
      sleep 0.1
    done
    screen=$(tmux -S "$sock" capture-pane -p -J 2>/dev/null)
    if ! grep -q '^EXIT=0$' <<<"$screen"; then bad="the run did not end with exit code 0"; fi
    if [ "$seen" -ne "$ports" ]; then bad="${bad:-$seen live lines seen at most, not $ports}"; fi
    if grep -qE '\[[#.]+\]' <<<"$screen"; then bad="a bar was left on the screen"; fi
    tmux -S "$sock" kill-server 2>/dev/null
    if [ -n "$bad" ]; then
      echo "FAIL: $name: $bad"
      echo "$screen"
      fail=$((fail + 1))
    else
      passed=$((passed + 1))
      # The last screen of each case, for people to look at.
      [ -n "${QRT9_SCREENS:-}" ] && echo "$screen" >"$QRT9_SCREENS/terminal-${width}-${ports}.txt"
    fi
  done
done
echo "$passed passed, $fail failed"
[ "$fail" -eq 0 ]

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tavro.exe under wine on a virtual display: the time from its start to the
# station dialog, beside wine's own start-up (a console program that ends at
# once) as the floor, median of 5 each; and the resident size of the
# program's process, in an empty folder and with a 10,000-row log and a
# 100,000-line callbook, after one call was looked up in it.
# Usage: bench/windows_program.sh   (after scripts/build-windows.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
exe="$PWD/build-windows/dist/tavro.exe"
[ -f "$exe" ] || { echo "build it first: bash scripts/build-windows.sh" >&2; exit 1; }
export WINEPREFIX="$PWD/build-windows/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
work=$(mktemp -d)
Xvfb :$((500 + RANDOM % 400)) -screen 0 1280x1024x24 -nolisten tcp -displayfd 3 \
  3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'wineserver --kill 2>/dev/null || true; kill $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
wineserver --persistent=60

now() { date +%s.%N; }
median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
wait_window() {
  for _ in $(seq 300); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "no window $1" >&2
  exit 1
}
# The resident size of the program's process, in KiB.
program_rss() {
  pgrep -f 'tavro\.exe' | while read -r pid; do
    awk '/VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || true
  done | sort -n | tail -1
}
stop_program() {
  wineserver --kill
  wineserver --wait || true
  wineserver --persistent=60
}

floor=()
startup=()
for _ in 1 2 3 4 5; do
  start=$(now); wine cmd /c exit; floor+=("$(echo "$(now) - $start" | bc)")
  mkdir -p "$work/empty" && rm -f "$work/empty"/* && cp "$exe" "$work/empty/"
  start=$(now)
  (cd "$work/empty" && wine tavro.exe >/dev/null 2>&1 &)
  wait_window "Introducere date"
  startup+=("$(echo "$(now) - $start" | bc)")
  rss_empty=$(program_rss)
  stop_program
done
echo "start-up to the station dialog: $(printf '%s\n' "${startup[@]}" | median) s;" \
  "floor (wine starts and ends a console program): $(printf '%s\n' "${floor[@]}" | median) s"
echo "resident size in an empty folder at the station dialog: $((rss_empty / 1024)) MiB"

# The same contest-sized folder the keystroke benchmark uses.
full="$work/full"
mkdir -p "$full" && cp "$exe" "$full/"
awk 'function call(i,  c, n, k) { c = "YO" (i % 10); n = int(i / 10)
       for (k = 0; k < 3; k++) { c = c sprintf("%c", 65 + n % 26); n = int(n / 26) }
       return c }
     BEGIN { for (i = 0; i < 10000; i++)
       printf "3500 CW 2024-03-09 %d05 %-14s599 %-4sNT %-14s599 012 CJ \r\n",
              10 + i % 10, "YO8ABC", i + 1, call(i) > "'"$full"'/_Log_actual.txt"
       for (i = 0; i < 99999; i++)
         printf "%-9s CJ %-20s\r\n", call(i + 7), "Operator " i > "'"$full"'/_Index.txt"
       printf "%-9s NT Ultimul\r\n", "YO9ZZZ" > "'"$full"'/_Index.txt" }'
(cd "$full" && wine tavro.exe >/dev/null 2>&1 &)
wait_window "Introducere date"
sleep 1
xdotool type --delay 60 yo8abc
xdotool key --delay 60 Tab Tab Tab Tab space
wait_window "^YO8ABC\$"
sleep 1
xdotool type --delay 60 yo9zzz
sleep 2
rss_full=$(program_rss)
echo "resident size with a 10,000-row log and a 100,000-line callbook, one call looked up: $((rss_full / 1024)) MiB"

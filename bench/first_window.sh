#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a virtual display: the time from its start to its
# first window (the station dialog) with a working log of 100,000 and of
# 1,000,000 rows, beside the same program in an empty folder as the floor
# (Qt's own start and the first window), median of 3 each.
# Usage: bench/first_window.sh [program]   (default build-bench/app/tavro)
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build-bench/app/tavro}")
[ -x "$program" ] || { echo "build it first: cmake --build build-bench" >&2; exit 1; }
work=$(mktemp -d)
Xvfb :$((500 + RANDOM % 400)) -screen 0 1280x1024x24 -nolisten tcp -displayfd 3 \
  3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
program_pid=
trap '[ -n "$program_pid" ] && kill $program_pid 2>/dev/null; kill $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb

now() { date +%s.%N; }
median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

# Seconds from the program's start to its station dialog, in folder $1.
first_window() {
  rm -f "$1/tavro.ini" "$1/_Back_up.txt"
  cp "$program" "$1/tavro"
  local start
  start=$(now)
  "$1/tavro" >/dev/null 2>&1 &
  program_pid=$!
  for _ in $(seq 6000); do
    if xdotool search --onlyvisible --name "Introducere date" >/dev/null 2>&1; then
      echo "$(now) - $start" | bc
      kill $program_pid; wait $program_pid 2>/dev/null || true; program_pid=
      return
    fi
    sleep 0.01
  done
  echo "no window within 60 s" >&2
  exit 1
}

# A log of $2 rows in folder $1, the rows the Windows measurement uses.
make_log() {
  mkdir -p "$1"
  awk -v rows="$2" 'function call(i,  c, n, k) { c = "YO" (i % 10); n = int(i / 10)
       for (k = 0; k < 4; k++) { c = c sprintf("%c", 65 + n % 26); n = int(n / 26) }
       return c }
     BEGIN { for (i = 0; i < rows; i++)
       printf "3500 CW 2024-03-09 %d05 %-14s599 %-4sNT %-14s599 012 CJ \r\n",
              10 + i % 10, "YO8ABC", i + 1, call(i) }' > "$1/_Log_actual.txt"
}

mkdir -p "$work/empty"
for rows in 100000 1000000; do make_log "$work/log$rows" "$rows"; done
for folder in empty log100000 log1000000; do
  times=()
  for _ in 1 2 3; do times+=("$(first_window "$work/$folder")"); done
  echo "$folder: $(printf '%s\n' "${times[@]}" | median) s (runs: ${times[*]})"
done

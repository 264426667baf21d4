#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program as a screen reader meets it: started on a virtual display
# with Qt's AT-SPI bridge on, in a fresh folder whose log holds a contact of
# this hour, while read_duplicate.py reads it through the accessibility bus
# and drives it with real keys. Exits 77, skipped, with the reason, where
# the session bus, the accessibility bus or the display cannot start.
# Usage: run.sh TAVRO
# Needs dbus, at-spi2-core, python3-pyatspi, Xvfb and xdotool.
set -euo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)

skip() {
  echo "a11y: skipped: $*"
  exit 77
}

die() {
  echo "a11y: $*" >&2
  exit 1
}

# Debian's python3 carries pyatspi; a python3 first on the path may not.
python=""
for candidate in /usr/bin/python3 python3; do
  if "$candidate" -c "import pyatspi" >/dev/null 2>&1; then
    python=$candidate
    break
  fi
done
[ -n "$python" ] || skip "no python3 with pyatspi (python3-pyatspi)"
for tool in dbus-run-session dbus-send Xvfb xdotool; do
  command -v "$tool" >/dev/null 2>&1 || skip "no $tool"
done

# The rest runs again inside a session bus of its own.
if [ "${2:-}" != --in-session ]; then
  dbus-run-session -- true >/dev/null 2>&1 ||
    skip "the session bus (dbus-run-session) cannot start"
  exec dbus-run-session -- bash "$0" "$program" --in-session
fi

work=$(mktemp -d)
xvfb_pid=""
program_pid=""

. "$here/../virtual_display.sh"

cleanup() {
  stop_processes "$program_pid" "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT
start_virtual_display "$work" || skip "Xvfb did not start"

# The accessibility bus, and its registry that readers ask: asking the
# session bus for its address starts at-spi-bus-launcher, as the program's
# asking would; both end with the session bus.
bus_up=""
for _ in $(seq 100); do
  if dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
       org.a11y.Bus.GetAddress 2>/dev/null | grep -q 'string "..*"'; then
    bus_up=1
    break
  fi
  sleep 0.1
done
[ -n "$bus_up" ] || skip "the accessibility bus (at-spi-bus-launcher) cannot start"
"$python" -c "import pyatspi; pyatspi.Registry.getDesktop(0).childCount" \
  >/dev/null 2>&1 || skip "the accessibility registry does not answer"

# One run in a fresh folder: the log holds YO9XYZ in the hour the program's
# clock, the real UTC one, is in.
run() {
  local folder="$work/run$1"
  mkdir "$folder"
  cp "$program" "$folder/tavro"
  printf '[Setari]\r\nIndicativ=YO8TST\r\nJud=BC\r\nFrecventa=3500\r\n' \
    >"$folder/tavro.ini"
  printf '3500 PH %s %s00 %-14s59  %-4sBC %-14s59  %-4sAB \r\n' \
    "$(date -u +%F)" "$(date -u +%H)" YO8TST 001 YO9XYZ 123 \
    >"$folder/_Log_actual.txt"
  (cd "$folder" && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb \
     exec ./tavro) >"$folder.out" 2>&1 &
  program_pid=$!
  local status=0
  "$python" "$here/read_duplicate.py" "$program_pid" || status=$?
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=""
  if [ "$status" -ne 0 ]; then
    echo "a11y: what the program printed:" >&2
    cat "$folder.out" >&2
  fi
  return "$status"
}

# A run that crosses the hour finds no duplicate: it is made again.
for attempt in 1 2; do
  hour=$(date -u +%F-%H)
  status=0
  run "$attempt" || status=$?
  [ "$status" -eq 0 ] && exit 0
  [ "$(date -u +%F-%H)" = "$hour" ] && die "failed (status $status)"
done
die "failed twice, each run crossing an hour"

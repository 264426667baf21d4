#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window against the real fldigi: fldigi started on a virtual display of
# its own, with a throw-away configuration that takes it straight to its
# main window, its XML-RPC interface on a free loopback port; then the suite
# given runs with TAVRO_FLDIGI set to that address and TAVRO_FLDIGI_REMOTE
# to the script that sets up and reads fldigi by Python's own client.
# Exits 77, skipped, where fldigi is not installed, unless
# TAVRO_REQUIRE_FLDIGI=1 (the full test command) makes that a failure.
# Usage: run.sh SUITE
# Needs fldigi, python3, Xvfb and xdotool.
set -euo pipefail
suite=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
remote="$here/fldigi_remote.py"

die() {
  echo "fldigi: $*" >&2
  exit 1
}

if ! command -v fldigi >/dev/null 2>&1; then
  [ "${TAVRO_REQUIRE_FLDIGI:-0}" = 1 ] &&
    die "fldigi is not installed (Debian's fldigi package)"
  echo "fldigi: skipped: fldigi is not installed (Debian's fldigi package)"
  exit 77
fi
for tool in python3 Xvfb xdotool; do
  command -v "$tool" >/dev/null 2>&1 || die "no $tool"
done

work=$(mktemp -d)
xvfb_pid=""
fldigi_pid=""

. "$here/../virtual_display.sh"

cleanup() {
  stop_processes "$fldigi_pid" "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT
start_virtual_display "$work" || die "Xvfb did not start"

# With no fldigi_def.xml fldigi opens its first-run wizard before its main
# window, and starts its XML-RPC interface only after that; any
# configuration file, even one naming no setting, counts as "configured".
config="$work/config/"
mkdir -p "$config" "$work/home"
printf '<FLDIGI_DEFS>\n</FLDIGI_DEFS>\n' >"${config}fldigi_def.xml"

# A port free a moment ago: the one the system gives a socket bound to 0.
free_port() {
  python3 -c 'import socket
s = socket.socket()
s.bind(("127.0.0.1", 0))
print(s.getsockname()[1])'
}

# fldigi on a free port, taken as ours once it answers with our
# configuration folder; a port taken meanwhile by another program is left
# for the next.
address=""
for attempt in 1 2 3; do
  port=$(free_port)
  HOME="$work/home" fldigi --config-dir "$config" --home-dir "$work/home/" \
    --xmlrpc-server-address 127.0.0.1 --xmlrpc-server-port "$port" \
    >"$work/fldigi.log" 2>&1 &
  fldigi_pid=$!
  for _ in $(seq 300); do
    kill -0 "$fldigi_pid" 2>/dev/null || break
    if answer=$(python3 "$remote" "127.0.0.1:$port" fldigi.config_dir 2>/dev/null); then
      [ "$answer" = "$config" ] && address="127.0.0.1:$port"
      break
    fi
    sleep 0.1
  done
  [ -n "$address" ] && break
  kill "$fldigi_pid" 2>/dev/null || true
  wait "$fldigi_pid" 2>/dev/null || true
  fldigi_pid=""
done
if [ -z "$address" ]; then
  echo "fldigi: what fldigi printed:" >&2
  cat "$work/fldigi.log" >&2
  die "fldigi's XML-RPC interface did not answer"
fi
echo "fldigi: $(python3 "$remote" "$address" fldigi.name_version) at $address"

status=0
TAVRO_FLDIGI="$address" TAVRO_FLDIGI_REMOTE="$remote" QT_QPA_PLATFORM=offscreen \
  "$suite" || status=$?
if [ "$status" -ne 0 ]; then
  echo "fldigi: the end of what fldigi printed:" >&2
  tail -20 "$work/fldigi.log" >&2
fi
exit "$status"
